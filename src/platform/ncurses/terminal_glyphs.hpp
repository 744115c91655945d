#pragma once
// What each code page 437 code is drawn with on this terminal, always one
// cell: its own glyph where the locale's character set has it, else the
// terminal's line drawing, else an ASCII stand-in.
#include <curses.h>

#include <array>

namespace rizevevi {

struct TerminalGlyph {
  wchar_t character;
  attr_t attributes;  // A_ALTCHARSET for line drawing
};

// Once curses is set up, which is when the terminal's line drawing is known.
// In a UTF-8 locale every code shows its own glyph.
std::array<TerminalGlyph, 256> terminal_glyphs(bool utf8);

// Whether the locale's character set has the character, and the terminal
// gives it as many columns as the screen gives it cells.
bool locale_shows(wchar_t character, int cells = 1);

}  // namespace rizevevi
