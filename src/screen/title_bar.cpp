/*
 * Paints the start-up screen from back to front: the grey ground, the green box, its shadow, its
 * frame, then the title. Shadow cells are placed from 0 and carry their own attribute, while the
 * frame and title count from 1 and take the colours set beforehand.
 */
#include "screen/title_bar.hpp"

#include <string>

namespace rizevevi {

namespace {
constexpr std::uint8_t top_left = 218, top_right = 191, bottom_left = 192, bottom_right = 217,
                       horizontal = 196, vertical = 179, upper_half = 223, lower_half = 220;
constexpr std::uint8_t shadow_attribute = 0x07;

std::string frame_line(std::uint8_t first, int inner, std::uint8_t last) {
  std::string line(1, static_cast<char>(first));
  // A negative width would turn into a huge size_t, so it counts as 0.
  line.append(static_cast<std::size_t>(inner > 0 ? inner : 0), static_cast<char>(horizontal));
  line.push_back(static_cast<char>(last));
  return line;
}
}  // namespace

void draw_shadow_box(Console& console, const Region& box) {
  // The BIOS counts from 0: the box's first column and row, the column just
  // right of it and the row just below it.
  const int left = box.left - 1, top = box.top - 1, right = box.right, bottom = box.bottom;
  console.screen_set_cursor_0based(top, right);
  // Grey upper half over black: the shadow starts half a row below the box's top.
  console.screen_write_cells(upper_half, shadow_attribute, 1);
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console.screen_set_cursor_0based(row, right);
    console.screen_write_cells(' ', shadow_attribute, 1);
  }
  console.screen_set_cursor_0based(bottom, left + 1);
  // For columns 2 to 78, right - left is 78 - 1 = 77 cells, from screen column 3 to 79.
  console.screen_write_cells(lower_half, shadow_attribute, static_cast<std::uint16_t>(right - left));
}

void draw_frame(Console& console, int left, int top, int right, int bottom) {
  const int inner = right - left - 1;
  console.window(full_screen);
  console.go_to(left, top);
  console.write_code_page_437(frame_line(top_left, inner, top_right));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    console.go_to(left, row);
    console.put_char(vertical);
    console.go_to(right, row);
    console.put_char(vertical);
  }
  console.go_to(left, bottom);
  console.write_code_page_437(frame_line(bottom_left, inner, bottom_right));
}

void draw_title_bar(Console& console) {
  console.window(title_bar_box);
  console.text_colour(colour::black);
  console.background(colour::green);
  console.clear();
  draw_shadow_box(console, title_bar_box);
  draw_frame(console, title_bar_box.left, title_bar_box.top, title_bar_box.right, title_bar_box.bottom);
  // Full-screen coordinates, since draw_frame has left that window selected: row 3 is the middle
  // of the box's rows 2 to 4.
  console.go_to(4, 3);
  console.write(title_text);
}

void show_startup_screen(Console& console) {
  console.text_colour(colour::blue);
  console.background(colour::light_grey_background);
  console.clear();
  draw_title_bar(console);
  // The title bar leaves green as the background, so the colours are set again for what is written
  // next.
  console.text_colour(colour::black);
  console.background(colour::light_grey_background);
}

}  // namespace rizevevi
