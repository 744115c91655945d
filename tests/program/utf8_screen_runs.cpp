// Whole runs with --utf8 seen on the screen: a page of UTF-8 laid out cell
// for cell (a wide character, a mark, bytes that are not UTF-8), beside the
// same bytes in the default, which shows each byte as its own glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/golden_screen.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

// The unknown word, then known words to column 79 and a wide full stop that
// does not fit in the 80th; a digit with an enclosing mark; a no-break space
// byte and a lone continuation byte, neither of them UTF-8. The page is
// shown as it is read, before any echo.
std::string page() {
  std::string first = "wrod ";
  for (int word = 0; word < 18; ++word) first += "the ";
  return first + "at\u3002 1\u20DD cat.\n\xFF\x82 end\n";
}

struct PageRun : ProgramRun {
  PageRun() {
    dir.write("doc.txt", page());
    dir.write("vocra.dic", dictionary_file({"AT", "CAT", "END", "THE"}));
    terminal.type("S");
  }
};

TEST(Utf8Page, AWideCharacterWrapsWholeAndAMarkKeepsItsCell) {
  PageRun program;
  ASSERT_EQ(program.run({"--utf8", "doc.txt"}), exit_completed);
  ASSERT_FALSE(program.screens_at_key_waits().empty());
  const Screen& prompt = program.screens_at_key_waits().front();
  expect_screen(prompt, "utf8_page_at_its_first_prompt");
  // The cell the wide character skipped is a blank of the page.
  EXPECT_EQ(prompt.at(0, 79), (Cell{U' ', black_on_light_grey}));
  EXPECT_EQ(prompt.at(1, 0), (Cell{U'\u3002', black_on_light_grey}));
  EXPECT_EQ(prompt.at(1, 1), (Cell{U' ', black_on_light_grey, true}));
  Cell digit{U'1', black_on_light_grey};
  digit.add_mark(U'\u20DD');
  EXPECT_EQ(prompt.at(1, 3), digit);
  EXPECT_TRUE(has_attribute(prompt, 1, 1, 4, white_on_red));
  EXPECT_EQ(row_trimmed(prompt, 3), "\u00A0\u00E9 end");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(page()));
}

TEST(DefaultPage, TheSameBytesAreEachTheirOwnGlyph) {
  PageRun program;
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_FALSE(program.screens_at_key_waits().empty());
  const Screen& prompt = program.screens_at_key_waits().front();
  EXPECT_EQ(text_at(prompt, 80, 1, 1), "π");
  EXPECT_EQ(row_trimmed(prompt, 2), "Çé 1Γâ¥ cat.");
  EXPECT_TRUE(has_attribute(prompt, 1, 1, 4, white_on_red));
  EXPECT_EQ(row_trimmed(prompt, 3), "\u00A0é end");
}

// The correction line takes é and a wide character as one character each,
// and Backspace erases each whole: the wide one its two cells.
TEST(Utf8CorrectionLine, TypedCharactersAreEchoedAndErasedWhole) {
  ProgramRun program;
  program.dir.write("doc.txt", "wrod is here\n");
  program.dir.write("vocra.dic", dictionary_file({"HERE", "IS"}));
  program.terminal.type("Mwé中");
  program.terminal.press(backspace);
  program.terminal.type("rd\r");
  ASSERT_EQ(program.run({"--utf8", "doc.txt"}), exit_completed);
  const std::vector<Screen>& waits = program.screens_at_key_waits();
  ASSERT_GE(waits.size(), 7U);
  const Screen& typed = waits[4];  // at the wait for Backspace
  EXPECT_EQ(row_trimmed(typed, 23), "Enter correction: wé中");
  EXPECT_TRUE(typed.at(22, 21).wide_right_half);
  const Screen& erased = waits[5];  // at the wait for r
  EXPECT_EQ(row_trimmed(erased, 23), "Enter correction: wé");
  EXPECT_EQ(erased.at(22, 20), (Cell{U' ', black_on_light_grey}));
  EXPECT_EQ(erased.at(22, 21), (Cell{U' ', black_on_light_grey}));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf("wérd is here\n"));
}

}  // namespace
}  // namespace rizevevi::testing
