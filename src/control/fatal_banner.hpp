#pragma once
#include <string_view>

#include "screen/console.hpp"

namespace rizevevi {

// The fatal-error screen: the banner from the top-left cell of a cleared,
// black screen in light grey, and the underline cursor back.
void show_fatal_banner(Console& console, std::string_view message);

}  // namespace rizevevi
