// The start-up screen, cell by cell, and the shadow of any box.
#include "screen/title_bar.hpp"

#include <gtest/gtest.h>

#include "support/golden_screen.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

using testing::text_at;

class StartupScreen : public ::testing::Test {
 protected:
  void SetUp() override { show_startup_screen(console); }
  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console{screen, terminal};
};

// The title bar, black on green, framed, its shadow one column right and half
// a row below, on a blank screen of blue on light grey.
TEST_F(StartupScreen, IsTheTitleBarWithItsShadowOnBlueAndLightGrey) {
  testing::expect_screen(screen, "startup");
}

// The program's own line drawing is code page 437 whatever the document's encoding.
TEST(StartupScreenInUtf8, IsTheSameScreen) {
  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console{screen, terminal};
  console.set_encoding(TextEncoding::utf8);
  show_startup_screen(console);
  testing::expect_screen(screen, "startup");
}

TEST_F(StartupScreen, LeavesTheFullScreenSelectedInBlackOnLightGrey) {
  EXPECT_EQ(console.attribute(), testing::black_on_light_grey);
  console.go_to(1, 25);
  EXPECT_EQ(console.row(), 25);
}

TEST(ShadowBox, HalfBlocksAndBlanksAroundAnyBox) {
  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console(screen, terminal);
  draw_shadow_box(console, Region{11, 6, 20, 9});
  EXPECT_EQ(text_at(screen, 21, 6, 1), "▀");
  for (int row = 7; row <= 9; ++row) EXPECT_EQ(text_at(screen, 21, row, 1), " ");
  EXPECT_EQ(text_at(screen, 12, 10, 10), "▄▄▄▄▄▄▄▄▄▄");
  EXPECT_EQ(text_at(screen, 11, 10, 1), " ");
  EXPECT_EQ(text_at(screen, 22, 10, 1), " ");
}

}  // namespace
}  // namespace rizevevi
