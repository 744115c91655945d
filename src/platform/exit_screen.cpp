#include "platform/exit_screen.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <utility>
#include <vector>

#include "text/code_page_437.hpp"
#include "text/code_page_437_stand_ins.hpp"
#include "text/shown_characters.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {

bool blank(const Cell& cell) {
  return !cell.wide_right_half &&
         (cell.character == U' ' || cell.character == U'\0' || cell.character == U'\u00A0') &&
         cell.marks[0] == 0;
}

// The locale's bytes of a character; nothing when its character set lacks it.
bool append_in_locale(std::string& line, char32_t character, std::mbstate_t& state) {
  std::array<char, MB_LEN_MAX> bytes{};
  const std::size_t count = std::wcrtomb(bytes.data(), static_cast<wchar_t>(character), &state);
  if (count == static_cast<std::size_t>(-1)) return false;
  line.append(bytes.data(), count);
  return true;
}

// Whether the terminal gives the character the columns the screen gives it;
// a character it counts otherwise would move the rest of the row.
bool in_its_cells(char32_t character) {
  return ::wcwidth(static_cast<wchar_t>(character)) == character_cells(character);
}

// A cell as the locale writes it: a code page 437 glyph or its stand-in, and
// any other character with its marks or, where the locale lacks it, a
// stand-in for each of its cells.
void append_cell(std::string& line, const Screen& last, int row, int column, std::mbstate_t& state) {
  const Cell& cell = last.at(row, column);
  if (cell.wide_right_half) {
    // Nothing when the character to its left went out whole over both cells.
    const char32_t left = column > 0 ? last.at(row, column - 1).character : U' ';
    std::string unused;
    std::mbstate_t probe = state;
    if (character_cells(left) != 2) {
      line.push_back(' ');
    } else if (!in_its_cells(left) || !append_in_locale(unused, left, probe)) {
      line.push_back(ascii_stand_in(left));
    }
    return;
  }
  const std::optional<std::uint8_t> code = code_page_437_cell_code(cell.character);
  if (code && cell.marks[0] == 0) {
    const char32_t glyph = code_page_437_glyph(*code);
    if (!append_in_locale(line, glyph, state)) line.push_back(code_page_437_stand_in(*code).ascii);
    return;
  }
  std::string shown;
  std::mbstate_t shown_state = state;
  // A code's glyph carries the marks: NUL shows as a blank.
  bool whole = (code || in_its_cells(cell.character)) &&
               append_in_locale(shown, code ? code_page_437_glyph(*code) : cell.character, shown_state);
  // Only the combining marks among the characters of no width go out, as on the screen.
  for (const char32_t mark : cell.marks) {
    if (whole && mark != 0 && is_combining_mark(mark)) whole = append_in_locale(shown, mark, shown_state);
  }
  if (whole) {
    line += shown;
    state = shown_state;
  } else {
    line.push_back(code ? code_page_437_stand_in(*code).ascii : ascii_stand_in(cell.character));
  }
}

}  // namespace

std::string exit_screen_bytes(const Screen& last, TerminalSize size, std::string_view clear_screen) {
  const int rows = std::min(Screen::rows, size.rows);
  const int columns = std::min(Screen::columns, size.columns);
  std::vector<std::string> lines;
  int last_text_row = -1;
  for (int row = 0; row < rows; ++row) {
    int length = 0;
    for (int column = 0; column < columns; ++column) {
      if (!blank(last.at(row, column))) length = column + 1;
    }
    std::string line;
    std::mbstate_t state{};
    for (int column = 0; column < length; ++column) append_cell(line, last, row, column, state);
    if (length > 0) last_text_row = row;
    lines.push_back(std::move(line));
  }

  std::string text(clear_screen);
  for (int row = 0; row <= last_text_row; ++row) {
    if (row > 0) text += "\r\n";
    text += lines[static_cast<std::size_t>(row)];
  }
  const int cursor_row = std::clamp(last.cursor_row, 0, rows - 1);
  const int target_row = std::max(cursor_row, last_text_row + 1);
  for (int row = std::max(last_text_row, 0); row < target_row; ++row) text += "\r\n";
  if (target_row == cursor_row) {
    text.append(static_cast<std::size_t>(std::clamp(last.cursor_column, 0, columns - 1)), ' ');
  }
  return text;
}

}  // namespace rizevevi
