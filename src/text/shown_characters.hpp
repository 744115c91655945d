#pragma once
// What a screen cell shows for text: the character of each piece of the
// text in the run's encoding and the cells it takes. The console draws by
// it and the layout of the document counts by it, so both agree cell for
// cell.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/text_encoding.hpp"

namespace rizevevi {

// The character a cell holds for a code page 437 code: the glyph the PC
// showed, except that 0 stays U+0000 and 255 is the no-break space (both
// show blank), so that every code reads back as itself.
char32_t code_page_437_cell_character(std::uint8_t code);
// All 256 of them, by code, for a caller that turns many bytes.
const std::array<char32_t, 256>& code_page_437_cell_characters();
// The code of such a character; nothing for a character no code shows.
std::optional<std::uint8_t> code_page_437_cell_code(char32_t character);

struct ShownCharacter {
  char32_t character = U' ';
  std::uint8_t size = 1;   // the bytes of text it takes
  std::uint8_t cells = 1;  // 0: it joins the character before it; 1; or 2, a wide character
};

// The first character of `text` (not empty) as a cell shows it. In code
// page 437 each byte is its glyph in one cell. In UTF-8 a well-formed
// character is itself, with the cells character_cells gives it; a control
// code below 32 and DEL show their code page 437 glyphs, as do the bytes
// that are not UTF-8; a character a terminal must not get raw (a C1
// control, a line or paragraph separator, a code point Unicode leaves
// unassigned, a private-use or non-character) shows as U+FFFD.
ShownCharacter shown_character(std::string_view text, TextEncoding encoding);

// What a terminal that cannot show the character puts in each of its cells:
// the letter it is made from when that is ASCII (e for é), else '?'.
char ascii_stand_in(char32_t character);

}  // namespace rizevevi
