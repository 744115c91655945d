#pragma once
// The PC's colour text screen as the program sees it: 80x25 cells of a
// code page 437 character and an attribute, the hardware cursor and its shape.
#include <array>
#include <compare>
#include <cstdint>

namespace rizevevi {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // background * 16 + foreground
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;

  // 0-based row and column; callers keep them on the screen.
  Cell& at(int row, int column) { return cells_[index(row, column)]; }
  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }

  // The hardware cursor, 0-based.
  int cursor_row = 0;
  int cursor_column = 0;
  // The cursor's start scan line; bit 5 set hides it. The end line is always 7.
  std::uint8_t cursor_start_line = 6;
  bool cursor_visible() const { return (cursor_start_line & 0x20) == 0; }

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  static constexpr std::size_t index(int row, int column) {
    return static_cast<std::size_t>(row * columns + column);
  }
  std::array<Cell, columns * rows> cells_{};
};

}  // namespace rizevevi
