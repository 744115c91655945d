#pragma once
// The start-up screen: light grey with a green, framed title bar and its shadow.
#include <string_view>

#include "screen/console.hpp"

namespace rizevevi {

inline constexpr std::string_view title_text = "VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE";

// The half-block shadow of a box, one column right of it and half a row
// below it; cells in attribute 7.
void draw_shadow_box(Console& console, const Region& box);
// Corner cells, in the current colours; leaves the full screen selected.
void draw_frame(Console& console, int left, int top, int right, int bottom);
void draw_title_bar(Console& console);
void show_startup_screen(Console& console);

}  // namespace rizevevi
