/*
 * Turns parts of a Screen into UTF-8 text or checks their attributes. Callers count rows and
 * columns from 1 while Screen::at counts from 0, so the shift is made in text_at and attribute_at,
 * and the other readers go through these two.
 */
#include "support/screen_text.hpp"

#include "text/shown_characters.hpp"
#include "text/utf8.hpp"

namespace rizevevi::testing {

int cells_of(std::string_view text) {
  int cells = 0;
  while (!text.empty()) {
    const ShownCharacter shown = shown_character(text, TextEncoding::utf8);
    cells += shown.cells;
    // Bytes are removed but cells are counted; the two differ for characters beyond ASCII.
    text.remove_prefix(shown.size);
  }
  return cells;
}

std::string row_text(const Screen& screen, int row) { return text_at(screen, 1, row, Screen::columns); }

std::string row_trimmed(const Screen& screen, int row) {
  std::string text = row_text(screen, row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string text_at(const Screen& screen, int column, int row, int length) {
  std::string text;
  // A length that runs past the last column is cut there, so the text may be shorter than asked.
  for (int c = column; c < column + length && c <= Screen::columns; ++c) {
    const Cell& cell = screen.at(row - 1, c - 1);
    if (cell.wide_right_half) continue;
    append_utf8(text, cell.character);
    for (const char32_t mark : cell.marks) {
      if (mark != 0) append_utf8(text, mark);
    }
  }
  return text;
}

std::uint8_t attribute_at(const Screen& screen, int column, int row) {
  return screen.at(row - 1, column - 1).attribute;
}

bool has_attribute(const Screen& screen, int column, int row, int length, std::uint8_t attribute) {
  // Nothing is cut at the row's end here, so the caller keeps the whole stretch inside the row.
  for (int c = column; c < column + length; ++c) {
    if (attribute_at(screen, c, row) != attribute) return false;
  }
  return true;
}

std::string dump(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= Screen::rows; ++row) text += row_trimmed(screen, row) + "\n";
  return text;
}

}  // namespace rizevevi::testing
