#pragma once
// What terminfo says of the terminal on standard output.
#include <optional>
#include <string>

namespace rizevevi {

// Whether the terminal of type TERM can place the cursor (cursor
// addressing), asked before ncurses sends it anything; nothing when
// terminfo does not know the type.
std::optional<bool> terminal_places_cursor();

// TERM, or nothing when it is not set.
std::string terminal_type();

// A terminfo string capability of the terminal curses has set up, without
// its padding; empty when the terminal lacks it.
std::string capability(const char* name);

// What sets the blinking underline cursor of the PC, where the terminal
// takes it; empty where it does not.
std::string underline_cursor_sequence();

}  // namespace rizevevi
