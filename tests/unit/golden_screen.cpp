// Golden screen files read back as the screens they were written from, and
// files that are no screen are refused.
#include "support/golden_screen.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rizevevi::testing {
namespace {

TEST(GoldenScreen, EveryCodeAndEveryLetteredAttributeReadsBackAsItself) {
  Screen screen;
  constexpr std::uint8_t attributes[] = {0x07, 0x0F, 0x20, 0x4F, 0x70, 0x71};
  for (int i = 0; i < Screen::rows * Screen::columns; ++i) {
    // Codes run through all 256 values and attributes through the six listed, so neighbouring
    // cells differ in both and a shifted or swapped cell shows up. Cell 300, for example, is row
    // 3, column 60, with code 300 % 256 = 44 and attribute index 300 % 6 = 0, which is 0x07.
    screen.at(i / Screen::columns, i % Screen::columns) =
        Cell{static_cast<std::uint8_t>(i % 256), attributes[i % 6]};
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
      // Cells are addressed from 0, while the message counts from 1 as the refusal texts do.
      ASSERT_EQ(read->at(row, column), screen.at(row, column))
          << "column " << column + 1 << ", row " << row + 1;
    }
  }
}

TEST(GoldenScreen, AttributeWithoutALetterIsNotWritten) {
  Screen screen;
  screen.at(3, 9).attribute = 0x1E;
  std::string why_not;
  EXPECT_FALSE(golden_screen_text(screen, why_not));
  EXPECT_EQ(why_not, "column 10, row 4: attribute 0x1E has no letter");
}

TEST(GoldenScreen, FilesThatAreNoScreenAreRefused) {
  std::string valid;
  // The glyph rows come first, here 25 empty lines, then 25 lines of 80 attribute letters. Offset
  // 25 is therefore the first attribute letter, which the cases below remove or replace, and
  // dropping offset 0 leaves 49 lines.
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
      {"81 characters", std::string(81, 'x') + valid, "row 1: not up to 80 characters of UTF-8"},
      {"79 attribute letters", valid.substr(0, 25) + valid.substr(26),
       "row 1: the attributes are not 80 letters"},
      {"unknown letter", valid.substr(0, 25) + "z" + valid.substr(26),
       "row 1, column 1: no attribute has the letter"},
      {"glyph of no code", "\xE2\x82\xAC" + valid, "row 1, column 1: no code has the glyph"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse_golden_screen(c.text, why_not));
    // The same string serves all the cases, so a refusal must replace the earlier reason rather
    // than add to it.
    EXPECT_EQ(why_not, c.why_not);
  }
}

}  // namespace
}  // namespace rizevevi::testing
