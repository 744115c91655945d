#pragma once
// What a terminal that cannot show a code page 437 glyph in its own character
// set shows in its place, in one cell: the line drawing of the terminal's
// alternate character set where that has the glyph or one close to it, and
// an ASCII character otherwise. The screen stays laid out cell for cell.
#include <cstdint>

namespace rizevevi {

struct StandIn {
  // The VT100 alternate-character-set letter of the line-drawing glyph (the
  // key of a terminal's acsc), or 0 where it has none close enough.
  char line_drawing;
  // A printable ASCII character, for a terminal without that glyph and for
  // text written outside the screen.
  char ascii;
};

StandIn code_page_437_stand_in(std::uint8_t code);

}  // namespace rizevevi
