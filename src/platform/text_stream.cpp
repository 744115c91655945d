#include "platform/text_stream.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "text/byte_runs.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {

constexpr char line_feed = '\n';
constexpr char carriage_return = '\r';
constexpr char ctrl_z = '\x1a';
constexpr std::size_t read_buffer_size = 64 * 1024;
// A UTF-8 character is at most four bytes: at most three of it are on
// either side of a cut.
constexpr std::size_t longest_character_end = 3;

}  // namespace

// A stream serves either reading or writing, never both at once: the input
// buffer runs ahead of the file position.
//
// A run of carriage returns followed by a line feed is dropped, so CR LF and
// CR CR LF end a line as a line feed does, as DOS's text mode read them; a
// carriage return that no line feed follows (before anything else, or at the
// end of the file) is itself a line end and is given out as a line feed, each
// of a run one line. A run of carriage returns is held back as a count until
// the byte behind it shows which, so it may straddle any number of reads.
// Either way a run of Ctrl-Z before it is data. A run of Ctrl-Z is held back
// as a count until the next byte shows whether it is the end of the file or
// data; a byte that decides it is left in the buffer, so a run cut by the
// limit is given out over several calls, in order. A failed read ends the
// stream: what was read before the failure is still given out, also over
// later calls when a look ahead failed, and nothing is read after it.
bool TextStream::read_line_onto(std::string& text, std::size_t limit) {
  // Below a limit of 2 there is no room for a character; nothing is read.
  if (!file_ || limit < 2) return false;
  const std::size_t room = limit - 1;
  if (const std::optional<std::string_view> whole = take_whole_line(room)) {
    text.append(*whole);
    return true;
  }
  const std::size_t start = text.size();
  const auto piece_size = [&] { return text.size() - start; };
  // A limit too small for the character held gives it out in parts.
  const std::size_t held = std::min(held_.size(), room);
  text.append(held_, 0, held);
  held_.erase(0, held);
  while (piece_size() < room) {
    // At the end a pending run of Ctrl-Z is never given out: it ended the
    // file; each carriage return pending is a line end.
    if (in_pos_ == in_end_ && !fill()) {
      if (pending_carriage_returns_ == 0) {
        if (noting_ && at_end_) noted_.final_ctrl_z = pending_ctrl_z_;
        break;
      }
      --pending_carriage_returns_;
      note(LineEnds::lone_carriage_return);
      text += line_feed;
      return true;
    }
    const char c = in_[in_pos_];
    if (pending_carriage_returns_ > 0) {
      if (c == carriage_return) {
        ++pending_carriage_returns_;
        ++in_pos_;
      } else if (c == line_feed) {
        dropped_carriage_returns_ = pending_carriage_returns_;
        pending_carriage_returns_ = 0;
      } else {
        --pending_carriage_returns_;
        note(LineEnds::lone_carriage_return);
        text += line_feed;
        return true;
      }
      continue;
    }
    if (c == ctrl_z) {
      ++pending_ctrl_z_;
      ++in_pos_;
      continue;
    }
    if (pending_ctrl_z_ > 0) {
      const std::size_t given = std::min(pending_ctrl_z_, room - piece_size());
      text.append(given, ctrl_z);
      pending_ctrl_z_ -= given;
      continue;
    }
    if (c == carriage_return) {
      ++pending_carriage_returns_;
      ++in_pos_;
      continue;
    }
    const char* const from = in_.data() + in_pos_;
    const std::size_t span = std::min(in_end_ - in_pos_, room - piece_size());
    std::size_t taken = 0;
    while (taken < span) {
      taken += run_from(std::string_view(from + taken, span - taken), plain_least);
      if (taken == span) break;
      const char b = from[taken];
      if (b == carriage_return || b == ctrl_z) break;
      ++taken;
      if (b == line_feed) {
        note(static_cast<std::uint32_t>(std::exchange(dropped_carriage_returns_, 0)));
        text.append(from, taken);
        in_pos_ += taken;
        return true;
      }
    }
    text.append(from, taken);
    in_pos_ += taken;
  }
  if (whole_characters_ && piece_size() == room) hold_cut_character(text, start);
  return piece_size() > 0;
}

// A character cut by the limit begins in the piece's last three bytes, the
// piece's first byte excepted, so that no piece is ever all held back; what
// follows it decides where its last boundary is.
void TextStream::hold_cut_character(std::string& text, std::size_t start) {
  const std::string_view piece = std::string_view(text).substr(start);
  if (static_cast<unsigned char>(piece.back()) < 0x80) return;
  const std::size_t tail = std::min(longest_character_end, piece.size() - 1);
  std::string around(piece.substr(piece.size() - tail));
  around += continuation_ahead();
  const std::size_t kept = utf8_boundary_before(around, tail);
  held_.assign(around, kept, tail - kept);
  text.resize(text.size() - held_.size());
}

// A carriage return or a Ctrl-Z pending is no continuation byte; the bytes
// looked at stay in the buffer, which a fill keeps.
std::string TextStream::continuation_ahead() {
  std::string ahead;
  if (pending_ctrl_z_ != 0 || pending_carriage_returns_ != 0) return ahead;
  while (ahead.size() < longest_character_end) {
    if (in_pos_ + ahead.size() == in_end_ && !fill()) break;
    const char byte = in_[in_pos_ + ahead.size()];
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) break;
    ahead += byte;
  }
  return ahead;
}

std::optional<std::string> TextStream::read_line(std::size_t limit) {
  std::string line;
  if (!read_line_onto(line, limit)) return std::nullopt;
  return line;
}

// Only line ends the reader noted are asked for: each line feed of the
// checked text stands for one of the document's, as no correction holds a
// line feed (the keyboard gives Enter for it).
std::string LineEnds::bytes_of(std::size_t n) const {
  assert(n < ends.size());
  if (ends[n] == lone_carriage_return) return "\r";
  return std::string(ends[n], carriage_return).append(1, line_feed);
}

void TextStream::note(std::uint32_t end) {
  if (noting_) noted_.ends.push_back(end);
}

bool TextStream::write_bytes(std::string_view bytes) {
  if (!file_ || write_failed_) return false;
  if (!file_->write(bytes)) write_failed_ = true;
  return !write_failed_;
}

bool TextStream::fill() {
  if (at_end_ || read_failed_) return false;
  // Room for a whole read behind the bytes a look ahead keeps: at most the
  // end of a character.
  if (in_.empty()) in_.resize(read_buffer_size + longest_character_end);
  const std::size_t kept = in_end_ - in_pos_;
  std::copy(in_.begin() + static_cast<std::ptrdiff_t>(in_pos_),
            in_.begin() + static_cast<std::ptrdiff_t>(in_end_), in_.begin());
  in_pos_ = 0;
  in_end_ = kept;
  const std::optional<std::size_t> got = file_->read(std::span(in_).subspan(kept, read_buffer_size));
  if (got && *got > 0) {
    in_end_ += *got;
    return true;
  }
  if (got) {
    at_end_ = true;
  } else {
    read_failed_ = true;
  }
  return false;
}

// After a failed write nothing more reaches the file and every later write and
// the close report failure, so a caller can never take a cut-short file for a
// whole one. Text written before a failing write still goes out.
bool TextStream::write(std::string_view text) {
  if (!file_ || write_failed_) return false;
  // Room for every byte a line feed.
  out_.resize(2 * text.size());
  char* const start = out_.data();
  char* to = start;
  for (;;) {
    const void* const found = std::memchr(text.data(), line_feed, text.size());
    const std::size_t end =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    std::memcpy(to, text.data(), end);
    to += end;
    if (!found) break;
    *to++ = carriage_return;
    *to++ = line_feed;
    text.remove_prefix(end + 1);
  }
  out_.resize(static_cast<std::size_t>(to - start));
  if (!file_->write(out_)) write_failed_ = true;
  return !write_failed_;
}

// A line feed alone, CR LF and every byte that needs no look of its own
// come out of the buffer as they will be written, up to a carriage return
// that no line feed follows in the buffer or a Ctrl-Z; read_line_onto takes
// those, whose runs may straddle reads.
bool TextStream::copy_text_to(TextStream& to) {
  std::string piece;
  for (;;) {
    // A character a piece cut, here or in the reading before the copy, goes
    // out before the buffer's bytes that follow it.
    if (!held_.empty() && !to.write_bytes(std::exchange(held_, {}))) return false;
    if (pending_ctrl_z_ == 0 && pending_carriage_returns_ == 0 && !copy_buffered_text_to(to)) return false;
    piece.clear();
    if (!read_line_onto(piece, read_buffer_size)) return true;
    if (!to.write(piece)) return false;
  }
}

bool TextStream::copy_buffered_text_to(TextStream& to) {
  const std::string_view ahead(in_.data() + in_pos_, in_end_ - in_pos_);
  std::size_t written = 0;
  std::size_t at = 0;
  while (at < ahead.size()) {
    at += run_from(ahead.substr(at), plain_least);
    if (at == ahead.size()) break;
    const char b = ahead[at];
    if (b == line_feed) {
      note(0);
      if (at > written && !to.write_bytes(ahead.substr(written, at - written))) return false;
      if (!to.write_bytes("\r\n")) return false;
      written = ++at;
    } else if (b == carriage_return && at + 1 < ahead.size() && ahead[at + 1] == line_feed) {
      note(1);
      at += 2;
    } else if (b == carriage_return || b == ctrl_z) {
      break;
    } else {
      ++at;
    }
  }
  in_pos_ += at;
  return at == written || to.write_bytes(ahead.substr(written, at - written));
}

bool TextStream::close() {
  if (!file_) return false;
  bool ok = !write_failed_ && file_->flush();
  if (!file_->close()) ok = false;
  file_.reset();
  return ok;
}

bool TextStream::sync() { return file_ && !write_failed_ && file_->sync(); }

bool TextStream::start_writeback() {
  if (!file_ || write_failed_) return false;
  if (!file_->start_writeback()) write_failed_ = true;
  return !write_failed_;
}

bool TextStream::rewind() {
  if (!file_ || write_failed_ || !file_->rewind()) return false;
  in_pos_ = in_end_ = 0;
  pending_ctrl_z_ = 0;
  pending_carriage_returns_ = 0;
  dropped_carriage_returns_ = 0;
  held_.clear();
  at_end_ = false;
  read_failed_ = false;
  return true;
}

}  // namespace rizevevi
