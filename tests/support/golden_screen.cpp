/*
 * Compares a screen with one stored as text, or stores it when asked to. The text holds one line
 * of characters for each row, then one line of attribute letters for each row;
 * parse_golden_screen() and golden_screen_text() convert between it and cells, sharing one letter
 * table and one sign for code 0. expect_screen() leaves the work to mismatch(), which either
 * writes the file or reads and compares it, and whatever message comes back becomes a test failure
 * at the caller's line.
 */
#include "support/golden_screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

#include "support/screen_colours.hpp"
#include "text/utf8.hpp"

namespace rizevevi::testing {
namespace {

// The attribute letters: mostly the colour the eye sees as the cell's
// background, in capitals where the text is white.
struct AttributeLetter {
  char letter;
  std::uint8_t attribute;
};
// Searched in both directions, so letters and attributes must both stay unique: of two equal
// entries the first would win, and a screen would not read back as written.
constexpr std::array<AttributeLetter, 6> attribute_letters = {{
    {'k', light_grey_on_black},
    {'K', white_on_black},
    {'g', black_on_green},
    {'R', white_on_red},
    {'l', black_on_light_grey},
    {'b', blue_on_light_grey},
}};

// Nothing for an attribute outside the table: golden_screen_text() then refuses the screen, while
// attribute_row() shows '?'.
std::optional<char> letter_of(std::uint8_t attribute) {
  for (const auto& [letter, value] : attribute_letters) {
    if (value == attribute) return letter;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> attribute_of(char letter) {
  for (const auto& [known, value] : attribute_letters) {
    if (known == letter) return value;
  }
  return std::nullopt;
}

// A cell's character as the file writes it: itself, except that code 0,
// which shows blank, is written as a symbol of its own so that it reads back.
constexpr char32_t written_nul = U'\u2400';

void append_written(std::string& text, char32_t character) {
  append_utf8(text, character == U'\0' ? written_nul : character);
}

// A row's cells from its line: each character a cell, a wide one two (the
// second its right half), a mark or other character of no width joining the
// cell before it. Nothing when the line is no UTF-8 or too long.
std::optional<std::array<Cell, Screen::columns>> cells_of(std::string_view line) {
  // Cells past the end of a short line keep Cell's default value; they take the place of the
  // trailing blanks that golden_screen_text() trims.
  std::array<Cell, Screen::columns> cells{};
  std::size_t column = 0;
  while (!line.empty()) {
    const Utf8Character read = decode_utf8(line);
    if (!read.well_formed) return std::nullopt;
    line.remove_prefix(read.size);
    const char32_t character = read.code == written_nul ? U'\0' : read.code;
    // The sign for code 0 takes one cell, whatever width character_cells() has for code 0 itself.
    const int width = read.code == written_nul ? 1 : character_cells(character);
    if (width == 0 && column > 0) {
      std::size_t before = column - 1;
      // After a wide character the cell before is its right half, so step back once more: the mark
      // belongs to the left half, the one text_row() writes out.
      if (cells[before].wide_right_half) --before;
      cells[before].add_mark(character);
      continue;
    }
    // A mark at the start of a line has no cell to join, so it counts as 1 wide and gets its own.
    // In a row of 80, a wide character at column 79 would need 79 + 2 = 81 cells and is refused.
    if (column + static_cast<std::size_t>(std::max(width, 1)) > cells.size()) return std::nullopt;
    cells[column] = Cell{character, cells[column].attribute};
    ++column;
    // column has already moved past the character, so the flag lands on the cell to its right and
    // the next character starts after both.
    if (width == 2) cells[column++].wide_right_half = true;
  }
  return cells;
}

// A final line feed adds no empty line, and a last line without one still counts: "a\nb" and
// "a\nb\n" both give two lines, and empty text gives none.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// RIZEVEVI_FIXTURES must be defined when this is compiled, as the directory that holds screens/.
std::string fixture_path(std::string_view name) {
  return std::string(RIZEVEVI_FIXTURES) + "/screens/" + std::string(name) + ".screen";
}

// A row's characters as the file writes them, trailing blanks included.
std::string text_row(const Screen& screen, int row) {
  std::string text;
  for (int column = 0; column < Screen::columns; ++column) {
    const Cell& cell = screen.at(row, column);
    // The left half has already written the wide character; cells_of() makes the right half again
    // from its width.
    if (cell.wide_right_half) continue;
    append_written(text, cell.character);
    for (const char32_t mark : cell.marks) {
      // A mark of 0 is an unused slot.
      if (mark != 0) append_utf8(text, mark);
    }
  }
  return text;
}

std::string attribute_row(const Screen& screen, int row) {
  std::string letters;
  for (int column = 0; column < Screen::columns; ++column) {
    letters += letter_of(screen.at(row, column).attribute).value_or('?');
  }
  return letters;
}

std::string trimmed(std::string text) {
  // Spaces alone are trimmed. A row of nothing else becomes an empty line, since npos + 1 is 0.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string hex(std::uint8_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  // The high four bits, then the low four: 31 gives 31 >> 4 = 1 and 31 & 15 = 15, so "0x1F".
  return std::string("0x") + digits[value >> 4] + digits[value & 0xF];
}

// A cell's character and marks as code points, U+0041 and so on; a wide
// character's right half as "right half".
std::string cell_code(const Cell& cell) {
  if (cell.wide_right_half) return "right half";
  const auto code_point = [](char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
        << static_cast<std::uint32_t>(c);
    return out.str();
  };
  std::string text = code_point(cell.character);
  for (const char32_t mark : cell.marks) {
    if (mark != 0) text += " " + code_point(mark);
  }
  return text;
}

// Expected | actual, row by row, the rows that differ marked with '>'.
std::string side_by_side(const Screen& expected, const Screen& actual) {
  std::ostringstream out;
  // Writes one table: row_of gives the text of a row from either screen, and differs decides its
  // mark. Rows are numbered from 1, and row < 9 pads the numbers 1 to 9 to two places.
  const auto block = [&](const char* title, auto row_of, auto differs) {
    out << title << " (expected | actual)\n";
    for (int row = 0; row < Screen::rows; ++row) {
      out << (differs(row) ? '>' : ' ') << (row < 9 ? " " : "") << row + 1 << ' ' << row_of(expected, row)
          << " | " << row_of(actual, row) << '\n';
    }
  };
  // Leaves attributes out, so a change of colour alone marks rows in the second table and not in
  // this one.
  block("characters", text_row, [&](int row) {
    for (int column = 0; column < Screen::columns; ++column) {
      const Cell& want = expected.at(row, column);
      const Cell& got = actual.at(row, column);
      if (want.character != got.character || want.marks != got.marks ||
          want.wide_right_half != got.wide_right_half) {
        return true;
      }
    }
    return false;
  });
  block("attributes", attribute_row, [&](int row) {
    for (int column = 0; column < Screen::columns; ++column) {
      if (expected.at(row, column).attribute != actual.at(row, column).attribute) return true;
    }
    return false;
  });
  // Spells out the first eight differing cells in reading order; both loops stop at that number,
  // so a wholly different screen still gives a short message.
  constexpr int cells_listed = 8;
  int listed = 0;
  for (int row = 0; row < Screen::rows && listed < cells_listed; ++row) {
    for (int column = 0; column < Screen::columns && listed < cells_listed; ++column) {
      const Cell& want = expected.at(row, column);
      const Cell& got = actual.at(row, column);
      if (want == got) continue;
      out << "column " << column + 1 << ", row " << row + 1 << ": expected " << cell_code(want) << ' '
          << hex(want.attribute) << ", actual " << cell_code(got) << ' ' << hex(got.attribute) << '\n';
      ++listed;
    }
  }
  return out.str();
}

// Just the exact value "1" turns writing on; unset, empty or "0" means compare.
bool updating() {
  const char* update = std::getenv("RIZEVEVI_UPDATE_SCREENS");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

// Fills why_not when it returns nothing. Its wording continues a sentence that mismatch() starts
// with the path.
std::optional<Screen> parse_golden_screen(std::string_view text, std::string& why_not) {
  const std::vector<std::string> lines = lines_of(text);
  if (lines.size() != 2 * Screen::rows) {
    why_not = "has " + std::to_string(lines.size()) + " lines, not " + std::to_string(2 * Screen::rows);
    return std::nullopt;
  }
  Screen screen;
  for (int row = 0; row < Screen::rows; ++row) {
    const std::string where = "row " + std::to_string(row + 1);
    const auto cells = cells_of(lines[static_cast<std::size_t>(row)]);
    if (!cells) {
      why_not = where + ": not up to 80 cells of UTF-8";
      return std::nullopt;
    }
    // Counting from 0, row r has its characters on line r and its letters on line Screen::rows +
    // r. Letter lines are not trimmed, so a short one is an error.
    const std::string& letters = lines[static_cast<std::size_t>(Screen::rows + row)];
    if (letters.size() != Screen::columns) {
      why_not = where + ": the attributes are not 80 letters";
      return std::nullopt;
    }
    for (int column = 0; column < Screen::columns; ++column) {
      const auto c = static_cast<std::size_t>(column);
      const auto attribute = attribute_of(letters[c]);
      if (!attribute) {
        why_not = where + ", column " + std::to_string(column + 1) + ": no attribute has the letter";
        return std::nullopt;
      }
      // The whole cell is copied first: it carries the default attribute from cells_of(), which
      // would overwrite one set earlier.
      screen.at(row, column) = (*cells)[c];
      screen.at(row, column).attribute = *attribute;
    }
  }
  return screen;
}

std::optional<std::string> golden_screen_text(const Screen& screen, std::string& why_not) {
  std::string text;
  for (int row = 0; row < Screen::rows; ++row) text += trimmed(text_row(screen, row)) + '\n';
  for (int row = 0; row < Screen::rows; ++row) {
    for (int column = 0; column < Screen::columns; ++column) {
      // Blank cells need a letter too, since the attribute lines cover the full width.
      const std::uint8_t attribute = screen.at(row, column).attribute;
      const auto letter = letter_of(attribute);
      if (!letter) {
        why_not = "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1) +
                  ": attribute " + hex(attribute) + " has no letter";
        return std::nullopt;
      }
      text += *letter;
    }
    text += '\n';
  }
  return text;
}

namespace {

// What is wrong with the screen, or with its golden screen; nothing when
// every cell is as the golden screen has it.
std::optional<std::string> mismatch(const Screen& screen, std::string_view name) {
  const std::string path = fixture_path(name);
  std::string why_not;
  if (updating()) {
    // The text is complete before the file is opened, so a screen that cannot be written leaves
    // the old file as it was. A successful write is also returned as a message, so the test fails
    // and an updating run cannot pass for a comparison.
    const auto text = golden_screen_text(screen, why_not);
    if (!text) return "golden screen " + std::string(name) + " not written: " + why_not;
    std::ofstream(path, std::ios::binary) << *text;
    return "golden screen " + std::string(name) + " written to " + path +
           "; read it through before committing it";
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return "no golden screen " + path;
  std::ostringstream text;
  text << file.rdbuf();
  const auto expected = parse_golden_screen(text.str(), why_not);
  if (!expected) return "golden screen " + path + " " + why_not;
  for (int row = 0; row < Screen::rows; ++row) {
    for (int column = 0; column < Screen::columns; ++column) {
      // The first differing cell settles it; side_by_side() goes over both screens again to
      // collect the differences.
      if (!(expected->at(row, column) == screen.at(row, column))) {
        return "the screen is not golden screen " + std::string(name) + "\n" +
               side_by_side(*expected, screen);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void expect_screen(const Screen& screen, std::string_view name, std::source_location caller) {
  if (const auto failure = mismatch(screen, name)) {
    // A non-fatal failure: the test goes on after it, so one test can report several screens.
    ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line())) << *failure;
  }
}

}  // namespace rizevevi::testing
