/*
 * Maps bytes of text to what a cell shows, and a cell's character back to its code. Both
 * directions rest on one table of 256 characters; the way back searches a sorted copy of it.
 * shown_character chooses between that table and the decoded UTF-8 character, and ascii_stand_in
 * reduces a character to one ASCII character.
 */
#include "text/shown_characters.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <utility>

#include "text/code_page_437.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

constexpr char32_t no_break_space = U'\u00A0';
constexpr char32_t replacement_character = U'\uFFFD';

constexpr std::array<char32_t, 256> cell_characters_of_codes() {
  std::array<char32_t, 256> characters{};
  for (std::size_t code = 0; code < characters.size(); ++code) {
    characters[code] = code_page_437_glyph(static_cast<std::uint8_t>(code));
  }
  characters[0] = U'\0';
  characters[255] = no_break_space;
  return characters;
}

// The codes in the order of their characters, for the way back.
const std::array<std::pair<char32_t, std::uint8_t>, 256>& codes_by_character() {
  // A local static, built on the first call, that gets the forward table through its function, so
  // neither depends on the order of static initialisation.
  static const auto codes = [] {
    std::array<std::pair<char32_t, std::uint8_t>, 256> sorted{};
    for (std::size_t code = 0; code < sorted.size(); ++code) {
      sorted[code] = {code_page_437_cell_characters()[code], static_cast<std::uint8_t>(code)};
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  return codes;
}

bool reaches_terminal_raw(char32_t code) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(code))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      return true;
  }
}

}  // namespace

const std::array<char32_t, 256>& code_page_437_cell_characters() {
  static const std::array<char32_t, 256> characters = cell_characters_of_codes();
  return characters;
}

char32_t code_page_437_cell_character(std::uint8_t code) { return code_page_437_cell_characters()[code]; }

std::optional<std::uint8_t> code_page_437_cell_code(char32_t character) {
  if (character >= U' ' && character < 0x7F) return static_cast<std::uint8_t>(character);
  const auto& codes = codes_by_character();
  // Pairs sort by character and then by code, so with 0, the lowest code, the search lands on the
  // first pair of that character or, if there is none, on a greater one or the end.
  const auto found =
      std::lower_bound(codes.begin(), codes.end(), std::pair<char32_t, std::uint8_t>{character, 0});
  if (found == codes.end() || found->first != character) return std::nullopt;
  return found->second;
}

ShownCharacter shown_character(std::string_view text, TextEncoding encoding) {
  const auto first = static_cast<std::uint8_t>(text.front());
  if (encoding == TextEncoding::code_page_437 || first < 0x80)
    return {code_page_437_cell_character(first), 1, 1};
  const Utf8Character read = decode_utf8(text);
  if (!read.well_formed) return {code_page_437_cell_character(first), 1, 1};
  // The whole sequence is consumed for one cell: U+0085, the bytes C2 85, gives size 2 and cells
  // 1.
  if (!reaches_terminal_raw(read.code)) return {replacement_character, read.size, 1};
  return {read.code, read.size, static_cast<std::uint8_t>(character_cells(read.code))};
}

char ascii_stand_in(char32_t character) {
  std::array<utf8proc_int32_t, 4> parts{};
  int boundary = 0;
  const utf8proc_ssize_t count = utf8proc_decompose_char(
      static_cast<utf8proc_int32_t>(character), parts.data(), parts.size(), UTF8PROC_DECOMPOSE, &boundary);
  // The count is negative on an error and can exceed the buffer, so both ends are checked before
  // parts[0] is used. é decomposes to e and U+0301, which gives e.
  if (count >= 1 && count <= static_cast<utf8proc_ssize_t>(parts.size()) && parts[0] > 0x20 &&
      parts[0] < 0x7F) {
    return static_cast<char>(parts[0]);
  }
  return '?';
}

}  // namespace rizevevi
