#include "check/web_address.hpp"

#include <array>
#include <cstdint>

#include "text/letters.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view enclosing = "'\"`()<>[]{}|";
constexpr std::string_view trailing_marks = ".,;:!?*_~";

// What a byte is to an address. Every word of a text is tested under
// --skip-urls, each of its bytes, so the test is one look into a table.
enum class ByteKind : std::uint8_t { plain, stretch_end, trailing_mark, slash_or_at };

constexpr std::array<ByteKind, 256> byte_kinds = [] {
  std::array<ByteKind, 256> kinds{};
  for (std::size_t byte = 0; byte <= ' '; ++byte) kinds[byte] = ByteKind::stretch_end;
  kinds[0x7f] = ByteKind::stretch_end;
  for (const char c : enclosing) kinds[static_cast<unsigned char>(c)] = ByteKind::stretch_end;
  for (const char c : trailing_marks) kinds[static_cast<unsigned char>(c)] = ByteKind::trailing_mark;
  kinds['/'] = kinds['@'] = ByteKind::slash_or_at;
  return kinds;
}();

ByteKind kind_of(char c) { return byte_kinds[static_cast<unsigned char>(c)]; }
bool ends_stretch(char c) { return kind_of(c) == ByteKind::stretch_end; }

bool is_letter_or_digit(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }

bool holds_inner_slash(std::string_view stretch) {
  const std::size_t slash = stretch.find('/');
  return slash != std::string_view::npos && slash + 1 < stretch.size();
}

// Marks before it (*www.example.org*) are passed.
bool begins_with_www(std::string_view stretch) {
  while (!stretch.empty() && !is_letter_or_digit(stretch.front())) stretch.remove_prefix(1);
  if (stretch.size() <= 4 || stretch[3] != '.') return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (to_upper_letter(stretch[i]) != 'W') return false;
  }
  return true;
}

bool is_mail_address(std::string_view stretch) {
  const std::size_t at = stretch.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view domain = stretch.substr(at + 1);
  for (std::size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', dot + 1)) {
    if (dot > 0 && dot + 1 < domain.size() && is_letter_or_digit(domain[dot - 1]) &&
        is_letter_or_digit(domain[dot + 1])) {
      return true;
    }
  }
  return false;
}

// The stretch, its trailing marks left out, by the three rules; most words
// hold neither a slash nor an @, and only www. can make them one.
bool is_address(std::string_view stretch, bool holds_slash_or_at) {
  if (!holds_slash_or_at) return begins_with_www(stretch);
  return holds_inner_slash(stretch) || begins_with_www(stretch) || is_mail_address(stretch);
}

// The stretch without the marks that end it, its first `keep` bytes kept.
std::string_view without_trailing_marks(std::string_view stretch, std::size_t keep) {
  while (stretch.size() > keep && kind_of(stretch.back()) == ByteKind::trailing_mark) {
    stretch.remove_suffix(1);
  }
  return stretch;
}

}  // namespace

std::optional<std::size_t> address_end(std::string_view page, std::size_t position, bool page_starts_inside) {
  bool holds_slash_or_at = false;
  const auto take = [&holds_slash_or_at](char c) {
    const ByteKind kind = kind_of(c);
    holds_slash_or_at = holds_slash_or_at || kind == ByteKind::slash_or_at;
    return kind != ByteKind::stretch_end;
  };
  std::size_t start = position;
  while (start > 0 && take(page[start - 1])) --start;
  std::size_t end = position;
  while (end < page.size() && take(page[end])) ++end;
  const std::string_view stretch = without_trailing_marks(page.substr(start, end - start), position - start);
  end = start + stretch.size();
  if (end <= position) return std::nullopt;
  if ((page_starts_inside && start == 0) || is_address(stretch, holds_slash_or_at)) return end;
  return std::nullopt;
}

bool ends_inside_address(std::string_view page, bool page_starts_inside) {
  std::size_t start = page.size();
  bool holds_slash_or_at = false;
  for (; start > 0 && !ends_stretch(page[start - 1]); --start) {
    holds_slash_or_at = holds_slash_or_at || kind_of(page[start - 1]) == ByteKind::slash_or_at;
  }
  if (start == page.size()) return false;
  return (page_starts_inside && start == 0) ||
         is_address(without_trailing_marks(page.substr(start), 0), holds_slash_or_at);
}

}  // namespace rizevevi
