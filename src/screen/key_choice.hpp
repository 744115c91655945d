#pragma once
#include <string_view>

#include "screen/console.hpp"

namespace rizevevi {

// Reads keys until one, upper-cased (a to z only), is among `choices`, and
// gives it. Every other key is ignored, an extended key whole, so that its
// scan code never counts as a letter.
char read_choice(Console& console, std::string_view choices);

}  // namespace rizevevi
