#pragma once
// What terminfo says of the terminal on standard output, asked before
// ncurses sends it anything.
#include <optional>

namespace rizevevi {

// Whether the terminal of type TERM can place the cursor (cursor
// addressing); nothing when terminfo does not know the type.
std::optional<bool> terminal_places_cursor();

}  // namespace rizevevi
