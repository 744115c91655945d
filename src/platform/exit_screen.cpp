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

namespace rizevevi {

std::string exit_screen_bytes(const Screen& last, TerminalSize size, std::string_view clear_screen) {
  const int rows = std::min(Screen::rows, size.rows);
  const int columns = std::min(Screen::columns, size.columns);
  std::vector<std::string> lines;
  int last_text_row = -1;
  for (int row = 0; row < rows; ++row) {
    int length = 0;
    for (int column = 0; column < columns; ++column) {
      if (code_page_437_glyph(last.at(row, column).character) != U' ') length = column + 1;
    }
    std::string line;
    std::mbstate_t state{};
    for (int column = 0; column < length; ++column) {
      std::array<char, MB_LEN_MAX> bytes{};
      const auto glyph = static_cast<wchar_t>(code_page_437_glyph(last.at(row, column).character));
      const std::size_t count = std::wcrtomb(bytes.data(), glyph, &state);
      if (count == static_cast<std::size_t>(-1)) {
        line.push_back(code_page_437_stand_in(last.at(row, column).character).ascii);
      } else {
        line.append(bytes.data(), count);
      }
    }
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
