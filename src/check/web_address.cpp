#include "check/web_address.hpp"

#include <array>
#include <cstdint>

#include "text/letters.hpp"
#include "text/unicode_categories.hpp"
#include "text/utf8.hpp"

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

bool is_letter_or_digit(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }

// With UTF-8 a stretch is read by characters: Unicode's spaces, quotation
// marks and brackets end it as the ASCII ones do, and its letters and digits
// are Unicode's. A byte that is not UTF-8 is plain, as every byte from 128
// up is without UTF-8. Each rule below is made for either reading.
struct CharacterKind {
  ByteKind kind;
  std::size_t size;
};

template <bool utf8>
CharacterKind kind_at(std::string_view text, std::size_t at) {
  if constexpr (utf8) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) {
      const Utf8Character c = decode_utf8(text.substr(at));
      const bool ends = c.well_formed && (is_unicode_space(c.code) || is_unicode_quote_or_bracket(c.code));
      return {ends ? ByteKind::stretch_end : ByteKind::plain, c.size};
    }
  }
  return {kind_of(text[at]), 1};
}

// Where the character that ends at `at` (above 0, between two characters) begins.
template <bool utf8>
std::size_t character_before(std::string_view text, std::size_t at) {
  if constexpr (utf8) {
    if (static_cast<unsigned char>(text[at - 1]) >= 0x80) return utf8_boundary_before(text, at - 1);
  }
  return at - 1;
}

template <bool utf8>
bool is_letter_or_digit_at(std::string_view text, std::size_t at) {
  if constexpr (utf8) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) {
      const Utf8Character c = decode_utf8(text.substr(at));
      return c.well_formed && (is_unicode_letter(c.code) || is_unicode_digit(c.code));
    }
  }
  return is_letter_or_digit(text[at]);
}

bool holds_inner_slash(std::string_view stretch) {
  const std::size_t slash = stretch.find('/');
  return slash != std::string_view::npos && slash + 1 < stretch.size();
}

// Marks before it (*www.example.org*) are passed.
template <bool utf8>
bool begins_with_www(std::string_view stretch) {
  while (!stretch.empty() && !is_letter_or_digit_at<utf8>(stretch, 0)) {
    stretch.remove_prefix(kind_at<utf8>(stretch, 0).size);
  }
  if (stretch.size() <= 4 || stretch[3] != '.') return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (to_upper_letter(stretch[i]) != 'W') return false;
  }
  return true;
}

template <bool utf8>
bool is_mail_address(std::string_view stretch) {
  const std::size_t at = stretch.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view domain = stretch.substr(at + 1);
  for (std::size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', dot + 1)) {
    if (dot > 0 && dot + 1 < domain.size() &&
        is_letter_or_digit_at<utf8>(domain, character_before<utf8>(domain, dot)) &&
        is_letter_or_digit_at<utf8>(domain, dot + 1)) {
      return true;
    }
  }
  return false;
}

// The stretch, its trailing marks left out, by the three rules; most words
// hold neither a slash nor an @, and only www. can make them one.
template <bool utf8>
bool is_address(std::string_view stretch, bool holds_slash_or_at) {
  if (!holds_slash_or_at) return begins_with_www<utf8>(stretch);
  return holds_inner_slash(stretch) || begins_with_www<utf8>(stretch) || is_mail_address<utf8>(stretch);
}

// The stretch without the marks that end it, its first `keep` bytes kept.
std::string_view without_trailing_marks(std::string_view stretch, std::size_t keep) {
  while (stretch.size() > keep && kind_of(stretch.back()) == ByteKind::trailing_mark) {
    stretch.remove_suffix(1);
  }
  return stretch;
}

template <bool utf8>
std::optional<std::size_t> address_end_in(std::string_view page, std::size_t position,
                                          bool page_starts_inside) {
  bool holds_slash_or_at = false;
  const auto take = [&holds_slash_or_at](ByteKind kind) {
    holds_slash_or_at = holds_slash_or_at || kind == ByteKind::slash_or_at;
    return kind != ByteKind::stretch_end;
  };
  std::size_t start = position;
  while (start > 0) {
    const std::size_t before = character_before<utf8>(page, start);
    if (!take(kind_at<utf8>(page, before).kind)) break;
    start = before;
  }
  std::size_t end = position;
  while (end < page.size()) {
    const CharacterKind c = kind_at<utf8>(page, end);
    if (!take(c.kind)) break;
    end += c.size;
  }
  const std::string_view stretch = without_trailing_marks(page.substr(start, end - start), position - start);
  end = start + stretch.size();
  if (end <= position) return std::nullopt;
  if ((page_starts_inside && start == 0) || is_address<utf8>(stretch, holds_slash_or_at)) return end;
  return std::nullopt;
}

template <bool utf8>
bool ends_inside_address_in(std::string_view page, bool page_starts_inside) {
  std::size_t start = page.size();
  bool holds_slash_or_at = false;
  while (start > 0) {
    const std::size_t before = character_before<utf8>(page, start);
    const ByteKind kind = kind_at<utf8>(page, before).kind;
    if (kind == ByteKind::stretch_end) break;
    holds_slash_or_at = holds_slash_or_at || kind == ByteKind::slash_or_at;
    start = before;
  }
  if (start == page.size()) return false;
  return (page_starts_inside && start == 0) ||
         is_address<utf8>(without_trailing_marks(page.substr(start), 0), holds_slash_or_at);
}

}  // namespace

std::optional<std::size_t> address_end(std::string_view page, std::size_t position, bool page_starts_inside,
                                       TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return address_end_in<true>(page, position, page_starts_inside);
  return address_end_in<false>(page, position, page_starts_inside);
}

bool ends_inside_address(std::string_view page, bool page_starts_inside, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return ends_inside_address_in<true>(page, page_starts_inside);
  return ends_inside_address_in<false>(page, page_starts_inside);
}

}  // namespace rizevevi
