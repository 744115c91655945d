#pragma once
// The PC's colour text screen as the program sees it: 80x25 cells of a
// character and an attribute, the hardware cursor and its shape. A cell
// holds a Unicode character with the combining marks that follow it; in the
// default encoding that is the glyph of a code page 437 code. A wide
// character takes two cells: its own and, to its right, a cell that says so.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace rizevevi {

struct Cell {
  // Marks beyond this room are not shown, and neither is a mark beyond
  // U+FFFF (the marks of living scripts are all below it); the text keeps
  // them all the same.
  static constexpr std::size_t mark_room = 2;

  // Eight bytes in all: the page loop fills and writes the document window's
  // cells for every page, and a cell of sixteen bytes made a run over 10 MB
  // of prose a fifth slower than one of two.
  char32_t character : 21 = U' ';
  // The right half of the wide character in the cell to its left; its own
  // character is then a blank.
  bool wide_right_half : 1 = false;
  std::uint8_t attribute : 8 = 0x07;        // background * 16 + foreground
  std::array<char16_t, mark_room> marks{};  // the first of them 0 when none

  constexpr Cell() = default;
  // Every Unicode code fits the character's 21 bits.
  constexpr Cell(char32_t shown, std::uint8_t colours, bool right_half = false)
      : character(shown & 0x1FFFFF), wide_right_half(right_half), attribute(colours) {}

  // Adds a combining mark; one beyond the room is dropped.
  void add_mark(char32_t mark) {
    if (mark > 0xFFFF) return;
    for (char16_t& place : marks) {
      if (place == 0) {
        place = static_cast<char16_t>(mark);
        return;
      }
    }
  }
  // Takes away the last of the cell's marks that is this one.
  void remove_mark(char32_t mark) {
    for (std::size_t place = marks.size(); place-- > 0;) {
      if (marks[place] == mark) {
        for (std::size_t next = place; next + 1 < marks.size(); ++next) marks[next] = marks[next + 1];
        marks.back() = 0;
        return;
      }
    }
  }
  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 8);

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
