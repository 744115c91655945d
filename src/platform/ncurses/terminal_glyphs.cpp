#include "platform/ncurses/terminal_glyphs.hpp"

#include <climits>
#include <cwchar>

#include "text/code_page_437.hpp"
#include "text/code_page_437_stand_ins.hpp"

namespace rizevevi {
namespace {

TerminalGlyph terminal_glyph(std::uint8_t code, bool utf8) {
  const auto glyph = static_cast<wchar_t>(code_page_437_glyph(code));
  if (utf8 || locale_shows(glyph)) return {glyph, A_NORMAL};
  const StandIn stand_in = code_page_437_stand_in(code);
  if (stand_in.line_drawing != 0) {
    // curses fills the letters the terminal's line drawing lacks with ASCII
    // of its own, without A_ALTCHARSET: the table's stand-in serves there.
    const chtype drawn = NCURSES_ACS(stand_in.line_drawing);
    if ((drawn & A_ALTCHARSET) != 0) return {static_cast<wchar_t>(drawn & A_CHARTEXT), A_ALTCHARSET};
  }
  return {static_cast<wchar_t>(stand_in.ascii), A_NORMAL};
}

}  // namespace

// A glyph of more columns or fewer would shift the rest of its row.
bool locale_shows(wchar_t character, int cells) {
  std::array<char, MB_LEN_MAX> bytes{};
  std::mbstate_t state{};
  return std::wcrtomb(bytes.data(), character, &state) != static_cast<std::size_t>(-1) &&
         ::wcwidth(character) == cells;
}

std::array<TerminalGlyph, 256> terminal_glyphs(bool utf8) {
  std::array<TerminalGlyph, 256> glyphs{};
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    glyphs[code] = terminal_glyph(static_cast<std::uint8_t>(code), utf8);
  }
  return glyphs;
}

}  // namespace rizevevi
