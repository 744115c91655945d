#pragma once
// The start-up screen: light grey with a green, framed title bar and its shadow.
#include <string_view>

#include "screen/console.hpp"

namespace rizevevi {

inline constexpr std::string_view title_text =
    "VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE";

// 0-based: left and top are the box's first column and row, right the column
// just right of it, bottom the row just below it. Cells in attribute 7.
void draw_shadow_box(Console& console, int left, int top, int right, int bottom);
// 1-based corner cells, in the current colours; leaves the full screen selected.
void draw_frame(Console& console, int left, int top, int right, int bottom);
void draw_title_bar(Console& console);
void show_startup_screen(Console& console);

}  // namespace rizevevi
