// What is left on the terminal when the program gives it back: the last
// screen's text, then the cursor where the shell goes on.
#include "platform/exit_screen.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/case_names.hpp"
#include "support/screen_colours.hpp"
#include "text/shown_characters.hpp"

namespace rizevevi {
namespace {

// The character type of the C library for one test; the terminal runs under
// the user's.
class CharacterType {
 public:
  // With a null name setlocale only asks for the current locale. The answer is copied into a
  // string because a later setlocale call may overwrite the C library's own buffer.
  explicit CharacterType(const char* name) : old_(std::setlocale(LC_CTYPE, nullptr)) {
    // A locale the system lacks gives null and leaves the old one in force, so the tests check
    // ok() before they rely on it.
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  // A copy would restore the old locale a second time, perhaps while another object's choice
  // should still hold.
  CharacterType(const CharacterType&) = delete;
  CharacterType& operator=(const CharacterType&) = delete;
  ~CharacterType() { std::setlocale(LC_CTYPE, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

// Readable text in place of a control sequence shows that the bytes handed in come out first and
// unchanged.
constexpr std::string_view clear = "<clear>";

struct ExitCase {
  const char* name;
  // Rows of code page 437 codes from column 0, by row.
  std::vector<std::pair<int, std::string>> rows;
  // Both count from 0, like the rows above.
  int cursor_row, cursor_column;
  TerminalSize size;
  // What must follow the clear sequence.
  std::string bytes;
};

std::string line_ends(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  return text;
}

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// raw bytes.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// The rows in white on red, which the plain text leaves out.
Screen screen_of(const ExitCase& c) {
  Screen screen;
  for (const auto& [row, codes] : c.rows) {
    for (std::size_t column = 0; column < codes.size(); ++column) {
      screen.at(row, static_cast<int>(column)) =
          Cell{code_page_437_cell_character(static_cast<std::uint8_t>(codes[column])), testing::white_on_red};
    }
  }
  screen.cursor_row = c.cursor_row;
  screen.cursor_column = c.cursor_column;
  return screen;
}

class ExitScreen : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitScreen, WritesTheTextThenPlacesTheCursor) {
  // The glyphs are encoded through the C library's character type, so the locale must be set
  // before the bytes are made and last until they are compared.
  const CharacterType utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  const ExitCase& c = GetParam();
  EXPECT_EQ(exit_screen_bytes(screen_of(c), c.size, clear), std::string(clear) + c.bytes);
}

const TerminalSize full{80, 25};

// A cursor below the text is reached by line ends and blanks: text ending on row 2 and a cursor at
// row 5, column 3 give three line ends and three blanks. A cursor on or above the last row of text
// goes to the start of the row after it. On the terminal of 10 columns and 3 rows, row 0 is cut to
// 10 characters, row 4 is dropped and the cursor 20, 40 is held to 2, 9, hence two line ends and
// nine blanks.
INSTANTIATE_TEST_SUITE_P(
    Screens, ExitScreen,
    ::testing::Values(ExitCase{"a blank screen, the cursor at the top-left", {}, 0, 0, full, ""},
                      ExitCase{"a blank screen, the cursor lower down", {}, 2, 4, full, "\r\n\r\n    "},
                      ExitCase{"rows without their end blanks, the cursor below them",
                               {{0, "first  "}, {2, " third"}},
                               5,
                               3,
                               full,
                               "first\r\n\r\n third\r\n\r\n\r\n   "},
                      ExitCase{"the cursor above the end of the text goes below it",
                               {{0, "one"}, {3, "four"}},
                               1,
                               10,
                               full,
                               "one\r\n\r\n\r\nfour\r\n"},
                      ExitCase{"the cursor on the last row of text goes below it",
                               {{3, "four"}},
                               3,
                               2,
                               full,
                               "\r\n\r\n\r\nfour\r\n"},
                      ExitCase{"text on the last row, the cursor on it, goes below it",
                               {{24, "last"}},
                               24,
                               0,
                               full,
                               line_ends(24) + "last\r\n"},
                      ExitCase{"glyphs in UTF-8, codes 0 and 255 as blanks",
                               {{0, std::string("\xC4\x01\x94\x00\xFF"
                                                "a\x00\xFF",
                                                8)}},
                               1,
                               0,
                               full,
                               "─☺ö  a\r\n"},
                      ExitCase{"a smaller terminal keeps its rows and columns, and the cursor on it",
                               {{0, "0123456789ABC"}, {4, "hidden"}},
                               20,
                               40,
                               {10, 3},
                               "0123456789\r\n\r\n         "}),
    testing::NamedByCase{});

// Each glyph stays one column, so the text keeps its place on the screen.
TEST(ExitScreenOutsideUtf8, AGlyphTheLocaleCannotEncodeIsItsAsciiStandIn) {
  const CharacterType plain("C");
  ASSERT_TRUE(plain.ok());
  Screen screen;
  for (const auto& [column, code] : {std::pair{0, 'a'}, {1, '\x94'}, {2, '\xC4'}, {3, '\xDA'}, {4, 'b'}}) {
    screen.at(0, column) = Cell{code_page_437_cell_character(static_cast<std::uint8_t>(code)), 0x07};
  }
  screen.cursor_row = 1;
  EXPECT_EQ(exit_screen_bytes(screen, full, clear), std::string(clear) + "ao-+b\r\n");
}

// A row of --utf8 cells: a letter beyond the code page, a wide character
// over two cells, a letter with a mark, the replacement character.
Screen utf8_row() {
  Screen screen;
  screen.at(0, 0).character = U'ā';
  screen.at(0, 1).character = U'中';
  screen.at(0, 2).wide_right_half = true;
  screen.at(0, 3).character = U'e';
  screen.at(0, 3).add_mark(U'\u0301');
  screen.at(0, 4).character = U'\uFFFD';
  screen.at(0, 5).character = U'x';
  screen.cursor_row = 1;
  return screen;
}

TEST(ExitScreenOfCharacters, InUtf8EachCharacterGoesOutWithItsMarks) {
  const CharacterType utf8("C.UTF-8");
  ASSERT_TRUE(utf8.ok());
  EXPECT_EQ(exit_screen_bytes(utf8_row(), full, clear), std::string(clear) + "ā中e\u0301\uFFFDx\r\n");
}

// One stand-in a cell: the wide character two, the letters their base letters.
TEST(ExitScreenOfCharacters, OutsideUtf8EachCellIsOneStandIn) {
  const CharacterType plain("C");
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(exit_screen_bytes(utf8_row(), full, clear), std::string(clear) + "a??e?x\r\n");
}

}  // namespace
}  // namespace rizevevi
