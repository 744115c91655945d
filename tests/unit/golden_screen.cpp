// Golden screen files read back as the screens they were written from, and
// files that are no screen are refused.
#include "support/golden_screen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "text/shown_characters.hpp"

namespace rizevevi::testing {
namespace {

TEST(GoldenScreen, EveryCodeAndEveryLetteredAttributeReadsBackAsItself) {
  Screen screen;
  // The screen has 2000 cells, so each of the 256 codes comes up at least seven times. Both cycles
  // are even, so a code meets three of the six attributes: code 1 falls on cells 1, 257 and 513,
  // with 0x0F, 0x71 and 0x4F.
  constexpr std::uint8_t attributes[] = {0x07, 0x0F, 0x20, 0x4F, 0x70, 0x71};
  for (int i = 0; i < Screen::rows * Screen::columns; ++i) {
    screen.at(i / Screen::columns, i % Screen::columns) =
        Cell{code_page_437_cell_character(static_cast<std::uint8_t>(i % 256)), attributes[i % 6]};
  }
  // Blanks at the end of a row are left off in the file.
  for (int column = 40; column < Screen::columns; ++column) screen.at(24, column).character = ' ';
  std::string why_not;
  const auto text = golden_screen_text(screen, why_not);
  ASSERT_TRUE(text) << why_not;
  const auto read = parse_golden_screen(*text, why_not);
  ASSERT_TRUE(read) << why_not;
  for (int row = 0; row < Screen::rows; ++row) {
    for (int column = 0; column < Screen::columns; ++column) {
      ASSERT_EQ(read->at(row, column), screen.at(row, column))
          << "column " << column + 1 << ", row " << row + 1;
    }
  }
}

// Characters beyond the code page: one with two marks (a third is beyond
// the cell's room), a wide one over two cells, a blank with a mark of its own.
TEST(GoldenScreen, CharactersMarksAndWideCharactersReadBackAsThemselves) {
  Screen screen;
  screen.at(2, 0).character = U'é';
  screen.at(2, 1).character = U'e';
  screen.at(2, 1).add_mark(U'\u0301');
  screen.at(2, 1).add_mark(U'\u0323');
  screen.at(2, 1).add_mark(U'\u0302');
  screen.at(2, 2).character = U'中';
  // The right half is a cell of its own and has to be flagged by hand. It adds nothing to the
  // text, as the expected row below shows.
  screen.at(2, 3).wide_right_half = true;
  screen.at(2, 4).add_mark(U'\u0301');
  // Columns 78 and 79 are the last two, so this one ends exactly at the edge.
  screen.at(2, 78).character = U'字';
  screen.at(2, 79).wide_right_half = true;
  std::string why_not;
  const auto text = golden_screen_text(screen, why_not);
  ASSERT_TRUE(text) << why_not;
  // Rows 1 and 2 are blank and give one line end each, so the search from offset 2 finds the end
  // of row 3. The 73 spaces are columns 5 to 77, kept because a character follows them.
  EXPECT_EQ(text->substr(0, text->find('\n', 2) + 1),
            "\n\née\u0301\u0323中 \u0301" + std::string(73, ' ') + "字\n");
  const auto read = parse_golden_screen(*text, why_not);
  ASSERT_TRUE(read) << why_not;
  EXPECT_EQ(*read, screen);
}

TEST(GoldenScreen, AttributeWithoutALetterIsNotWritten) {
  Screen screen;
  // Indexes count from 0 and the message from 1: at(3, 9) is reported as column 10, row 4.
  screen.at(3, 9).attribute = 0x1E;
  std::string why_not;
  EXPECT_FALSE(golden_screen_text(screen, why_not));
  EXPECT_EQ(why_not, "column 10, row 4: attribute 0x1E has no letter");
}

TEST(GoldenScreen, FilesThatAreNoScreenAreRefused) {
  // 25 empty character lines, then 25 lines of 80 attribute letters. Text put in front therefore
  // lands in row 1, and offset 25 is the first attribute letter.
  std::string valid;
  for (int row = 0; row < Screen::rows; ++row) valid += "\n";
  for (int row = 0; row < Screen::rows; ++row) valid += std::string(80, 'k') + "\n";
  std::string why_not;
  ASSERT_TRUE(parse_golden_screen(valid, why_not)) << why_not;
  const struct {
    const char* name;
    std::string text;
    std::string why_not;
  } cases[] = {
      {"a line short", valid.substr(1), "has 49 lines, not 50"},
      {"81 characters", std::string(81, 'x') + valid, "row 1: not up to 80 cells of UTF-8"},
      {"a wide character past the last column", std::string(79, 'x') + "中" + valid,
       "row 1: not up to 80 cells of UTF-8"},
      {"no UTF-8", "\xFF" + valid, "row 1: not up to 80 cells of UTF-8"},
      {"79 attribute letters", valid.substr(0, 25) + valid.substr(26),
       "row 1: the attributes are not 80 letters"},
      {"unknown letter", valid.substr(0, 25) + "z" + valid.substr(26),
       "row 1, column 1: no attribute has the letter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse_golden_screen(c.text, why_not));
    EXPECT_EQ(why_not, c.why_not);
  }
}

}  // namespace
}  // namespace rizevevi::testing
