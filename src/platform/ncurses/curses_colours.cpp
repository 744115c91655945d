#include "platform/ncurses/curses_colours.hpp"

namespace rizevevi {

namespace {

// PC colour order (blue is 1, red is 4) to curses order (red is 1, blue is 4).
constexpr std::array<short, 8> curses_colour_of{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

void CursesColours::set_up(bool monochrome) {
  if (!monochrome && has_colors() && start_color() == OK && COLORS >= 8) {
    colour_ = true;
    bright_colours_ = COLORS >= 16;
  }
}

attr_t CursesColours::attributes_of(std::uint8_t attribute, short& pair) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  pair = 0;
  if (!colour_) {
    // Monochrome: a lit background as reverse video, bright as bold.
    attr_t attributes = background != 0 ? A_REVERSE : A_NORMAL;
    if (foreground >= 8) attributes |= A_BOLD;
    return attributes;
  }
  attr_t attributes = A_NORMAL;
  short curses_foreground = curses_colour_of[foreground & 7];
  if (foreground >= 8) {
    if (bright_colours_) {
      curses_foreground = static_cast<short>(curses_foreground + 8);
    } else {
      attributes |= A_BOLD;
    }
  }
  const short curses_background = curses_colour_of[background];
  short& made = pair_of_[static_cast<std::size_t>(curses_foreground * 8 + curses_background)];
  if (made == 0 && next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, curses_foreground, curses_background) == OK) {
    made = next_pair_++;
  }
  // Past the terminal's last pair the cell keeps the default colours.
  pair = made;
  return attributes;
}

}  // namespace rizevevi
