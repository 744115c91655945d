#pragma once
// The size of the terminal the screen is shown on, and whether the whole
// 80x25 screen fits on it.
#include "platform/video_memory.hpp"

namespace rizevevi {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// Only a terminal that holds every cell shows the screen; on a smaller one
// the size notice stands in its place.
constexpr bool screen_fits(TerminalSize size) {
  return size.columns >= Screen::columns && size.rows >= Screen::rows;
}

}  // namespace rizevevi
