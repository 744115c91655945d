// The start-up screen, cell by cell.
#include "screen/title_bar.hpp"

#include <gtest/gtest.h>

#include "support/scripted_terminal.hpp"
#include "support/screen_text.hpp"

namespace rizevevi {
namespace {

using testing::attribute_at;
using testing::text_at;

class StartupScreen : public ::testing::Test {
 protected:
  void SetUp() override { show_startup_screen(console); }
  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console{screen, terminal};
};

TEST_F(StartupScreen, TitleStandsInColumnsFourToFiftySixOfRowThree) {
  EXPECT_EQ(text_at(screen, 4, 3, 53), "VOCRA V3.1 (XMS) Speller             CORVANE SOFTWARE");
  EXPECT_EQ(text_at(screen, 3, 3, 1), " ");
  EXPECT_EQ(text_at(screen, 57, 3, 21), std::string(21, ' '));
  EXPECT_TRUE(testing::has_attribute(screen, 2, 3, 77, 0x20));
}

TEST_F(StartupScreen, FrameHasSeventyFiveLineCharactersBetweenItsCorners) {
  const std::string line(75, '\xC4');
  EXPECT_EQ(text_at(screen, 2, 2, 77), "\xDA" + line + "\xBF");
  EXPECT_EQ(text_at(screen, 2, 4, 77), "\xC0" + line + "\xD9");
  EXPECT_EQ(text_at(screen, 2, 3, 1), "\xB3");
  EXPECT_EQ(text_at(screen, 78, 3, 1), "\xB3");
  EXPECT_TRUE(testing::has_attribute(screen, 2, 2, 77, 0x20));
  EXPECT_TRUE(testing::has_attribute(screen, 2, 4, 77, 0x20));
}

TEST_F(StartupScreen, ShadowLiesOneColumnRightAndHalfARowBelow) {
  EXPECT_EQ(text_at(screen, 79, 2, 1), "\xDF");
  EXPECT_EQ(text_at(screen, 79, 3, 1), " ");
  EXPECT_EQ(text_at(screen, 79, 4, 1), " ");
  EXPECT_EQ(text_at(screen, 3, 5, 77), std::string(77, '\xDC'));
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(attribute_at(screen, 79, row), 0x07) << row;
  EXPECT_TRUE(testing::has_attribute(screen, 3, 5, 77, 0x07));
}

TEST_F(StartupScreen, EverythingElseIsBlankBlueOnLightGrey) {
  // Column 2 of row 5 and column 80 of every row are outside the shadow.
  EXPECT_EQ(attribute_at(screen, 2, 5), 0x71);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(attribute_at(screen, 80, row), 0x71) << row;
  EXPECT_TRUE(testing::has_attribute(screen, 1, 1, 80, 0x71));
  for (int row = 6; row <= 25; ++row) {
    EXPECT_EQ(testing::row_trimmed(screen, row), "") << row;
    EXPECT_TRUE(testing::has_attribute(screen, 1, row, 80, 0x71)) << row;
  }
  EXPECT_EQ(attribute_at(screen, 1, 3), 0x71);
}

TEST_F(StartupScreen, LeavesTheFullScreenSelectedInBlackOnLightGrey) {
  EXPECT_EQ(console.attribute(), 0x70);
  console.go_to(1, 25);
  EXPECT_EQ(console.row(), 25);
}

TEST(ShadowBox, HalfBlocksAndBlanksAroundAnyBox) {
  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console(screen, terminal);
  draw_shadow_box(console, Region{11, 6, 20, 9});
  EXPECT_EQ(text_at(screen, 21, 6, 1), "\xDF");
  for (int row = 7; row <= 9; ++row) EXPECT_EQ(text_at(screen, 21, row, 1), " ");
  EXPECT_EQ(text_at(screen, 12, 10, 10), std::string(10, '\xDC'));
  EXPECT_EQ(text_at(screen, 11, 10, 1), " ");
  EXPECT_EQ(text_at(screen, 22, 10, 1), " ");
}

}  // namespace
}  // namespace rizevevi
