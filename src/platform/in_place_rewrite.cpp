#include "platform/in_place_rewrite.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <vector>

namespace rizevevi {

namespace {

constexpr std::string_view mark_start = "\nRIZEVEVI OLD TEXT ";
constexpr std::size_t hex_digits = 16;
// The start, the state, two numbers each after a blank, the final line feed.
constexpr std::size_t mark_size = mark_start.size() + 1 + 2 * (1 + hex_digits) + 1;
constexpr char copying = 'P';
constexpr char copied = 'C';
constexpr std::size_t block_bytes = 64 * 1024;

std::string hex(std::uint64_t value) {
  std::string text(hex_digits, '0');
  for (std::size_t i = hex_digits; i-- > 0; value >>= 4) text[i] = "0123456789abcdef"[value & 15];
  return text;
}

std::string mark(char state, std::uint64_t room, std::uint64_t old_size) {
  return std::string(mark_start) + state + ' ' + hex(room) + ' ' + hex(old_size) + '\n';
}

struct Mark {
  char state;
  std::uint64_t room;
  std::uint64_t old_size;
};

std::optional<std::uint64_t> hex_value(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Mark> parse_mark(std::string_view text, std::uint64_t file_size) {
  if (text.size() != mark_size || !text.starts_with(mark_start) || text.back() != '\n') return std::nullopt;
  std::string_view rest = text.substr(mark_start.size());
  const char state = rest[0];
  if ((state != copying && state != copied) || rest[1] != ' ' || rest[2 + hex_digits] != ' ') {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> room = hex_value(rest.substr(2, hex_digits));
  const std::optional<std::uint64_t> old_size = hex_value(rest.substr(3 + hex_digits, hex_digits));
  if (!room || !old_size || *room < *old_size || *room + *old_size + mark_size != file_size) {
    return std::nullopt;
  }
  return Mark{state, *room, *old_size};
}

struct MarkRead {
  bool told = false;  // whether the file could be read to tell
  std::optional<Mark> mark;
};

// The mark at the file's end, where it is one and its numbers fit the
// file's size: nothing else is ever taken for one.
MarkRead read_mark(FileHandle& file) {
  const std::optional<FileStatus> status = file.status();
  if (!status) return {};
  if (status->size < mark_size) return {true, std::nullopt};
  std::array<char, mark_size> bytes{};
  const std::optional<std::size_t> got = file.read_at(status->size - mark_size, bytes);
  if (!got) return {};
  return {true, parse_mark(std::string_view(bytes.data(), *got), status->size)};
}
// Copies `size` bytes from `from` to `to` within the file.
bool copy_within(FileHandle& file, std::uint64_t from, std::uint64_t to, std::uint64_t size) {
  const auto block = std::make_unique<std::array<char, block_bytes>>();
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(block_bytes, size - done));
    const std::optional<std::size_t> got = file.read_at(from + done, std::span(block->data(), want));
    if (!got || *got != want) return false;
    if (!file.write_at(to + done, std::string_view(block->data(), want))) return false;
    done += want;
  }
  return true;
}

// The old text from behind the room back to the start, then the file cut to
// it. Done again from the start if cut short: the copy behind stays until
// the last step.
bool restore(FileHandle& file, std::uint64_t room, std::uint64_t old_size) {
  return copy_within(file, room, 0, old_size) && file.sync() && file.cut_at(old_size) && file.sync();
}

}  // namespace

std::optional<bool> holds_old_text(FileHandle& file) {
  const MarkRead read = read_mark(file);
  if (!read.told) return std::nullopt;
  return read.mark.has_value();
}

Recovery recover_old_text(FileHandle& file) {
  const MarkRead read = read_mark(file);
  if (!read.told) return Recovery::failed;
  const std::optional<Mark>& found = read.mark;
  if (!found) return Recovery::nothing_to_do;
  // While the copy was under way the start is still the old text.
  const bool recovered = found->state == copying ? file.cut_at(found->old_size) && file.sync()
                                                 : restore(file, found->room, found->old_size);
  return recovered ? Recovery::recovered : Recovery::failed;
}

// The room is reserved before anything is written, so that a full disk or
// a file-size limit refuses the rewrite with the file as it was. The mark
// goes first of all, as it makes the file its whole size at once: every
// state the file passes through from then on is one the mark tells.
std::optional<InPlaceRewrite> InPlaceRewrite::begin(FileHandle& file, std::uint64_t new_size) {
  const std::optional<FileStatus> status = file.status();
  if (!status) return std::nullopt;
  const std::uint64_t old_size = status->size;
  const std::uint64_t room = std::max(old_size, new_size);
  if (!file.reserve(room + old_size + mark_size)) return std::nullopt;
  const std::uint64_t mark_at = room + old_size;
  if (!file.write_at(mark_at, mark(copying, room, old_size)) || !copy_within(file, 0, room, old_size) ||
      !file.sync() || !file.write_at(mark_at + mark_start.size(), std::string(1, copied)) || !file.sync()) {
    // The start of the file is the old text still.
    file.cut_at(old_size);
    file.sync();
    return std::nullopt;
  }
  return InPlaceRewrite(file, room, old_size, new_size);
}

bool InPlaceRewrite::write(std::string_view bytes) {
  if (written_ + pending_.size() + bytes.size() > new_size_) return false;
  pending_.append(bytes);
  if (pending_.size() < block_bytes) return true;
  const bool written = file_->write_at(written_, pending_);
  written_ += pending_.size();
  pending_.clear();
  return written;
}

bool InPlaceRewrite::finish() {
  if (!pending_.empty()) {
    if (!file_->write_at(written_, pending_)) return false;
    written_ += pending_.size();
    pending_.clear();
  }
  return written_ == new_size_ && file_->sync() && file_->cut_at(new_size_) && file_->sync();
}

bool InPlaceRewrite::give_back() { return restore(*file_, room_, old_size_); }

}  // namespace rizevevi
