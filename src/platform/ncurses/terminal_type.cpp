#include "platform/ncurses/terminal_type.hpp"

#include <unistd.h>

// term.h defines a macro for every capability; it is kept to this file.
#include <curses.h>
#include <term.h>

namespace rizevevi {

std::optional<bool> terminal_places_cursor() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  const char* cup = tigetstr("cup");
  const bool places = cup != nullptr && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  return places;
}

}  // namespace rizevevi
