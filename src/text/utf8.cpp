#include "text/utf8.hpp"

#include <utf8proc.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace rizevevi {

namespace {

const utf8proc_property_t& property_of(char32_t code) {
  return *utf8proc_get_property(static_cast<utf8proc_int32_t>(code));
}

utf8proc_category_t category_of(char32_t code) {
  return static_cast<utf8proc_category_t>(property_of(code).category);
}

}  // namespace

Utf8Character decode_utf8_slowly(std::string_view text) {
  utf8proc_int32_t code = -1;
  // utf8proc refuses overlong forms, surrogates and codes past U+10FFFF.
  const utf8proc_ssize_t size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                 static_cast<utf8proc_ssize_t>(text.size()), &code);
  if (size <= 0 || code < 0) return {static_cast<std::uint8_t>(text.front()), 1, false};
  return {static_cast<char32_t>(code), static_cast<std::uint8_t>(size), true};
}

void append_utf8(std::string& text, char32_t code) {
  std::array<utf8proc_uint8_t, 4> bytes{};
  const utf8proc_ssize_t size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), bytes.data());
  text.append(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(size));
}

std::string utf8_of(char32_t code) {
  std::string text;
  append_utf8(text, code);
  return text;
}

bool is_well_formed_utf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character c = decode_utf8(text);
    if (!c.well_formed) return false;
    text.remove_prefix(c.size);
  }
  return true;
}

bool holds_utf8_beyond_ascii(std::string_view text) {
  bool beyond = false;
  while (!text.empty()) {
    const Utf8Character c = decode_utf8(text);
    if (!c.well_formed) return false;
    beyond = beyond || c.code >= 0x80;
    text.remove_prefix(c.size);
  }
  return beyond;
}

std::size_t utf8_length(std::string_view text) {
  std::size_t characters = 0;
  for (; !text.empty(); ++characters) text.remove_prefix(decode_utf8(text).size);
  return characters;
}

std::size_t utf8_prefix_size(std::string_view text, std::size_t characters) {
  std::size_t at = 0;
  for (; characters > 0 && at < text.size(); --characters) at += decode_utf8(text.substr(at)).size;
  return at;
}

std::size_t utf8_boundary_before(std::string_view text, std::size_t limit) {
  if (limit >= text.size()) return text.size();
  // A character is at most four bytes: the last boundary at or before the
  // limit is the start of one of the four characters that may cover it.
  std::size_t at = limit > 3 ? limit - 3 : 0;
  // Stepping from a place that may be inside a character: its continuation
  // bytes decode as bytes of their own, each a boundary, so only a lead byte
  // whose sequence is whole can step past the limit.
  std::size_t boundary = at;
  while (at <= limit) {
    boundary = at;
    at += decode_utf8(text.substr(at)).size;
  }
  return boundary;
}

bool is_unicode_letter(char32_t code) {
  switch (category_of(code)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool is_combining_mark(char32_t code) {
  switch (category_of(code)) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
      return true;
    default:
      return false;
  }
}

bool is_unicode_upper_case(char32_t code) {
  const utf8proc_category_t category = category_of(code);
  return category == UTF8PROC_CATEGORY_LU || category == UTF8PROC_CATEGORY_LT;
}

char32_t simple_upper_case(char32_t code) {
  // Unicode gives ß no simple upper case; utf8proc maps it to ẞ all the
  // same, which would make STRASSE's spelling in capitals a word of its own.
  if (code == U'\u00df') return code;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code)));
}

char32_t simple_lower_case(char32_t code) {
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(code)));
}

std::string utf8_upper_cased(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character c = decode_utf8(text);
    if (!c.well_formed) {
      upper.push_back(text.front());
    } else if (c.code < 0x80) {
      upper.push_back(c.code >= 'a' && c.code <= 'z' ? static_cast<char>(c.code - 'a' + 'A')
                                                     : static_cast<char>(c.code));
    } else {
      append_utf8(upper, simple_upper_case(c.code));
    }
    text.remove_prefix(c.size);
  }
  return upper;
}

std::string utf8_composed(std::string_view text) {
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t size = utf8proc_map(
      reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
      &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
  if (size < 0) return std::string(text);
  return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(size));
}

int character_cells(char32_t code) {
  if (code < 0x7F) return 1;
  const int width = utf8proc_charwidth(static_cast<utf8proc_int32_t>(code));
  if (width >= 2) return 2;
  if (width == 0 && (is_combining_mark(code) || category_of(code) == UTF8PROC_CATEGORY_CF)) return 0;
  return 1;
}

}  // namespace rizevevi
