// The console's line rules, windows and key reading, seen in the screen cells.
#include "screen/console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

using testing::attribute_at;
using testing::ScriptedTerminal;
using testing::text_at;

class ConsoleTest : public ::testing::Test {
 protected:
  // The screen and the terminal must be declared before the console, which is built from both:
  // members are initialised in the order of their declaration.
  Screen screen;
  ScriptedTerminal terminal;
  Console console{screen, terminal};
};

// Window places count from 1 and the screen's cursor from 0, so screen row 22 is cursor_row 21.
// Row 2 of the window is screen row 22 + 2 - 1 = 23, and seven letters from column 28 leave the
// cursor in column 35.
TEST_F(ConsoleTest, WindowPutsTheCursorAtItsTopLeftAndPositionsAreRelative) {
  console.window(1, 22, 80, 24);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(screen.cursor_row, 21);
  console.go_to(28, 2);
  console.write("Reading");
  EXPECT_EQ(text_at(screen, 28, 23, 7), "Reading");
  EXPECT_EQ(console.column(), 35);
}

// The window is 80 columns by 3 rows, so column 81, row 4 and column 0 each lie one step outside.
// Such a move is dropped whole, not clamped to the edge, and the cursor stays at 5, 2.
TEST_F(ConsoleTest, PlaceOutsideTheWindowIsIgnored) {
  console.window(1, 22, 80, 24);
  console.go_to(5, 2);
  console.go_to(81, 1);
  console.go_to(1, 4);
  console.go_to(0, 1);
  EXPECT_EQ(console.column(), 5);
  EXPECT_EQ(console.row(), 2);
}

// Two opposite corners of the window must change, while the cells just beyond its left, right and
// lower edges must not.
TEST_F(ConsoleTest, ClearFillsOnlyTheWindowInTheCurrentColours) {
  console.window(2, 2, 78, 4);
  console.text_colour(colour::black);
  console.background(colour::green);
  console.clear();
  EXPECT_EQ(attribute_at(screen, 2, 2), testing::black_on_green);
  EXPECT_EQ(attribute_at(screen, 78, 4), testing::black_on_green);
  EXPECT_EQ(attribute_at(screen, 1, 2), testing::light_grey_on_black);
  EXPECT_EQ(attribute_at(screen, 79, 3), testing::light_grey_on_black);
  EXPECT_EQ(attribute_at(screen, 2, 5), testing::light_grey_on_black);
  EXPECT_EQ(console.column(), 1);
  EXPECT_EQ(console.row(), 1);
}

// White is 15, and its low three bits give 7, light grey. As a text colour white keeps its fourth
// bit, which the second half shows.
TEST_F(ConsoleTest, BackgroundKeepsOnlyItsLowThreeBits) {
  console.text_colour(colour::black);
  console.background(colour::white);
  EXPECT_EQ(console.attribute(), testing::black_on_light_grey);
  console.text_colour(colour::white);
  console.background(colour::red);
  EXPECT_EQ(console.attribute(), testing::white_on_red);
}

TEST_F(ConsoleTest, CarriageReturnLineFeedAndBackspace) {
  console.window(11, 5, 30, 8);
  // The return goes to the window's first column, screen column 11, so X covers the a, and b and c
  // stay.
  console.write("abc\rX");
  EXPECT_EQ(text_at(screen, 11, 5, 3), "Xbc");
  console.write("\nY");
  // A line feed keeps the column.
  EXPECT_EQ(text_at(screen, 12, 6, 1), "Y");
  // After Y the cursor is in column 3: two of the four backspaces move it and the other two do
  // nothing.
  console.write("\b\b\b\bZ");
  // Backspace stops at the first column and erases nothing.
  EXPECT_EQ(text_at(screen, 11, 6, 2), "ZY");
}

// The bell takes no cell and the tab takes one, so the cursor ends in column 2.
TEST_F(ConsoleTest, BellBeepsAndTabIsAGlyph) {
  console.write("\a\t");
  EXPECT_EQ(terminal.beeps(), 1);
  EXPECT_EQ(screen.at(0, 0).character, U'○');
  EXPECT_EQ(console.column(), 2);
}

TEST_F(ConsoleTest, WritingPastTheRightEdgeWrapsToTheNextRow) {
  console.window(1, 1, 80, 20);
  console.go_to(79, 1);
  console.write("abc");
  EXPECT_EQ(text_at(screen, 79, 1, 2), "ab");
  EXPECT_EQ(text_at(screen, 1, 2, 1), "c");
  EXPECT_EQ(console.column(), 2);
  EXPECT_EQ(console.row(), 2);
}

TEST_F(ConsoleTest, PassingTheBottomScrollsOnlyTheWindow) {
  console.write("outside");
  console.window(1, 2, 80, 4);
  console.text_colour(colour::black);
  console.background(colour::white);
  // Four lines in a window of three rows scroll it once: "one" is lost, and "outside" on the row
  // above stays.
  console.write("one\r\ntwo\r\nthree\r\nfour");
  EXPECT_EQ(text_at(screen, 1, 1, 7), "outside");
  EXPECT_EQ(text_at(screen, 1, 2, 3), "two");
  EXPECT_EQ(text_at(screen, 1, 3, 5), "three");
  EXPECT_EQ(text_at(screen, 1, 4, 4), "four");
  // The new bottom row is blank in the current colours.
  EXPECT_EQ(attribute_at(screen, 80, 4), testing::black_on_light_grey);
  EXPECT_EQ(attribute_at(screen, 1, 5), testing::light_grey_on_black);
  EXPECT_EQ(console.row(), 3);
}

// Runs of glyphs go in whole rows at a time: each text must land as its
// characters written one at a time do, wrapping, scrolling and starting
// with the cursor left or right of the window or past the screen's edge.
TEST(ConsoleWrite, LandsAsItsCharactersOneAtATime) {
  // The window below has 20 columns and 4 rows, 80 cells in all, so 150 letters both wrap and
  // scroll it.
  const std::string long_line(150, 'w');
  struct Case {
    int cursor_row, cursor_column;  // 0-based, as the BIOS sets them
    std::string text;
  };
  // The first two cases start at the window's top left and bottom right. The others start outside
  // it: to the left, to the right, in the screen's last cell, past its 80 columns and below its 25
  // rows.
  for (const Case& c : {Case{4, 10, "word after word\r\nand" + long_line + "\b\bend"},
                        Case{7, 29, "xy" + long_line + "\n" + long_line + long_line + "\a!"},
                        Case{5, 2, "left of the window" + long_line}, Case{6, 60, "right of it" + long_line},
                        Case{24, 79, "bottom right" + long_line}, Case{3, 85, "off the screen"},
                        Case{30, 12, "below the screen"}}) {
    Screen whole, piecewise;
    ScriptedTerminal terminal;
    Console by_write{whole, terminal}, by_char{piecewise, terminal};
    for (Console* console : {&by_write, &by_char}) {
      console->window(11, 5, 30, 8);
      console->text_colour(colour::white);
      console->background(colour::blue);
      // Has to follow window(), which moves the cursor to the window's top left. go_to would
      // ignore the places outside the window that these cases need.
      console->screen_set_cursor_0based(c.cursor_row, c.cursor_column);
    }
    by_write.write(c.text);
    // The cast keeps a byte from 128 up from turning negative where char is signed.
    for (const char character : c.text) by_char.put_char(static_cast<std::uint8_t>(character));
    EXPECT_TRUE(whole == piecewise) << c.text;
  }
}

TEST_F(ConsoleTest, ExtendedKeyArrivesAsZeroThenItsScanCode) {
  terminal.press_extended(scan_code::up);
  terminal.press('a');
  EXPECT_EQ(console.read_key(), 0);
  // The scan code is still owed after the zero, so a key must count as waiting, and it must come
  // before the 'a'.
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.read_key(), scan_code::up);
  EXPECT_EQ(console.read_key(), 'a');
}

// Were the scan code left behind, the next read_key would return it instead of 'x'.
TEST_F(ConsoleTest, WaitKeyConsumesAnExtendedKeyWhole) {
  terminal.press_extended(scan_code::f1);
  terminal.press('x');
  console.wait_key();
  EXPECT_EQ(console.read_key(), 'x');
}

// Writing changes the cells alone; the terminal gets to see them when read_key is about to wait,
// and it keeps a copy for each wait.
TEST_F(ConsoleTest, TheScreenIsShownAtEveryKeyWait) {
  console.write("shown");
  terminal.press('x');
  console.read_key();
  ASSERT_EQ(terminal.screens_at_key_waits().size(), 1u);
  EXPECT_EQ(text_at(terminal.screens_at_key_waits()[0], 1, 1, 5), "shown");
}

struct LineInputCase {
  const char* name;
  std::vector<testing::ScriptKey> keys;
  std::string text;
  std::string echo;  // what stands on the row afterwards
};

class ReadLine : public ::testing::TestWithParam<LineInputCase> {};

// Ten columns are compared, two for the prompt and eight for the echo. The expected echoes are
// therefore padded with blanks to eight, and a character that an erase left on the screen would
// show.
TEST_P(ReadLine, KeepsEchoesAndErases) {
  Screen screen;
  ScriptedTerminal terminal(GetParam().keys);
  Console console(screen, terminal);
  console.write("> ");
  // A capacity of 6 keeps 5 characters: of the keys 1 to 6 the last is dropped, without echo or
  // beep.
  EXPECT_EQ(console.read_line(6), GetParam().text);
  // An erase never reaches back into the prompt.
  EXPECT_EQ(text_at(screen, 1, 1, 10), "> " + GetParam().echo);
  EXPECT_EQ(terminal.beeps(), 0);
}

using testing::enter;
using testing::extended_key;
using testing::key;

// The last case keeps Escape and Tab as the bytes 27 and 9 in the text, though the row shows their
// glyphs ← and ○.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLine,
    ::testing::Values(
        LineInputCase{"Plain", {key('a'), key('b'), key(enter)}, "ab", "ab      "},
        LineInputCase{"CapacityLessOne",
                      {key('1'), key('2'), key('3'), key('4'), key('5'), key('6'), key(enter)},
                      "12345",
                      "12345   "},
        LineInputCase{"Backspace", {key('a'), key('b'), key(8), key('c'), key(enter)}, "ac", "ac      "},
        LineInputCase{"LeftArrowErases",
                      {key('a'), key('b'), extended_key(scan_code::left), key(enter)},
                      "a",
                      "a       "},
        LineInputCase{"OtherExtendedKeysIgnored",
                      {key('a'), extended_key(scan_code::right), extended_key(scan_code::del), key(enter)},
                      "a",
                      "a       "},
        LineInputCase{
            "BackspaceOnEmptyLineEchoesNothing", {key(8), key(8), key('z'), key(enter)}, "z", "z       "},
        LineInputCase{"EscapeAndTabAreCharacters", {key(27), key(9), key(enter)}, "\x1b\t", "←○      "}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Here a line feed also returns to the first column, unlike in write: B stands in column 1 of row
// 3. The window on rows 22 to 24 plays no part.
TEST(StandardOutputPrint, WritesOverTheWholeScreenAtTheCursorWhateverTheWindow) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.window(1, 22, 80, 24);
  console.screen_set_cursor_0based(0, 0);
  console.standard_output_print("A\n\nB\n");
  EXPECT_EQ(text_at(screen, 1, 1, 1), "A");
  EXPECT_EQ(text_at(screen, 1, 3, 1), "B");
  EXPECT_EQ(screen.cursor_row, 3);
  EXPECT_EQ(screen.cursor_column, 0);
}

// Cursor 4, 2 counted from 0 is column 3 of row 5 counted from 1. Three cells are filled, the
// fourth stays blank, and the cursor does not advance.
TEST(ScreenWriteCells, WritesAtTheCursorWithoutMovingIt) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.screen_set_cursor_0based(4, 2);
  console.screen_write_cells(220, testing::light_grey_on_black, 3);
  EXPECT_EQ(text_at(screen, 3, 5, 3), "▄▄▄");
  EXPECT_EQ(text_at(screen, 6, 5, 1), " ");
  EXPECT_EQ(screen.cursor_row, 4);
  EXPECT_EQ(screen.cursor_column, 2);
}

}  // namespace
}  // namespace rizevevi
