#pragma once
// The size of the terminal the screen is shown on, and whether the screen
// fits on it.
#include <algorithm>

#include "platform/video_memory.hpp"

namespace rizevevi {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// The screen's last row never holds a character: rows 21 and 25 stay black
// while checking, and the start-up screen leaves row 25 blank. So the 80x24
// that most terminals open at shows everything a user needs.
inline constexpr TerminalSize smallest_terminal{Screen::columns, Screen::rows - 1};

// On a smaller terminal the size notice stands in the screen's place.
constexpr bool screen_fits(TerminalSize size) {
  return size.columns >= smallest_terminal.columns && size.rows >= smallest_terminal.rows;
}

// The screen's rows the terminal shows, from the top.
constexpr int rows_shown(TerminalSize size) { return std::clamp(size.rows, 0, Screen::rows); }

}  // namespace rizevevi
