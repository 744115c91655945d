#pragma once
// The screen's attributes as curses shows them: the PC's 16 foregrounds and
// 8 backgrounds as colour pairs, made as cells first need them; bright
// foregrounds as bold where the terminal has only 8 colours; reverse video
// and bold on a terminal without colour.
#include <curses.h>

#include <array>
#include <cstdint>

namespace rizevevi {

class CursesColours {
 public:
  // Asks the terminal for colours, once curses is set up; with `monochrome`
  // none are asked for, and the screen is drawn as on a terminal without.
  void set_up(bool monochrome);
  // The video attributes of a cell's attribute byte, and its colour pair.
  attr_t attributes_of(std::uint8_t attribute, short& pair);

 private:
  bool colour_ = false;
  bool bright_colours_ = false;
  std::array<short, 16 * 8> pair_of_{};  // curses foreground * 8 + background; 0 not made yet
  short next_pair_ = 1;
};

}  // namespace rizevevi
