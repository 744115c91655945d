// Whole runs through the unknown-word prompt: the answers, the splice of a
// correction into the page and where the echo goes on afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/golden_screen.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/status_rows.hpp"

namespace rizevevi::testing {
namespace {

struct Checking : ProgramRun {
  Checking(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  const Screen& wait(std::size_t index) const {
    EXPECT_LT(index, screens_at_key_waits().size());
    return screens_at_key_waits().at(index);
  }
};

TEST(RoadOfOneWord, RecieveCorrectedFromTheDictionary) {
  Checking program("I recieve it\r\n", {"I", "IT", "RECEIVE", "RECEPTION", "ZEBRA"});
  program.terminal.type("Cy");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);

  // The word highlighted in the page, and asked about in blue.
  expect_screen(program.wait(0), "first_prompt");
  // The dictionary word offered in the case of the unknown word.
  expect_screen(program.wait(1), "offer");

  EXPECT_EQ(program.dir.read("doc.txt"), "I receive it\r\n");
  EXPECT_EQ(program.dir.read("doc.!S!"), "I recieve it\r\n");
  EXPECT_FALSE(program.dir.exists("vocra.$$$"));
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

struct RowCorrection {
  std::string document;
  std::string typed;
  std::string corrected;
  int next_column;  // where the next unknown word, "catt", is highlighted
  int next_row;
};

void PrintTo(const RowCorrection& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.document) << " corrected by " << c.typed;
}

class CorrectionThenNextWord : public ::testing::TestWithParam<RowCorrection> {};

// After a manual correction the page is shown again and the echo goes on
// behind the new text: the next unknown word is highlighted where it now stands.
TEST_P(CorrectionThenNextWord, EchoGoesOnBehindTheNewText) {
  const RowCorrection& c = GetParam();
  Checking program(c.document, {"THE", "ON"});
  program.terminal.type("M" + c.typed + "\rS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 3u + c.typed.size());
  const Screen& next = program.screens_at_key_waits().back();
  EXPECT_EQ(row_trimmed(next, 22), prompt_row("catt")) << dump(next);
  EXPECT_EQ(text_at(next, c.next_column, c.next_row, 4), "catt") << dump(next);
  EXPECT_TRUE(has_attribute(next, c.next_column, c.next_row, 4, white_on_red));
  EXPECT_EQ(attribute_at(next, c.next_column + 4, c.next_row), black_on_light_grey);
  if (c.next_column > 1) {
    EXPECT_EQ(attribute_at(next, c.next_column - 1, c.next_row), black_on_light_grey);
  }
  // The corrected word carries no highlight any more.
  EXPECT_TRUE(has_attribute(next, 1, 1, c.next_row == 1 ? c.next_column - 1 : 80, black_on_light_grey));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(c.corrected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorrectionThenNextWord,
    ::testing::Values(RowCorrection{"Thhe catt on\n", "the", "The catt on\n", 5, 1},
                      RowCorrection{"Te catt on\n", "the", "The catt on\n", 5, 1},
                      RowCorrection{"on Thhhhe catt\n", "THE", "on The catt\n", 8, 1},
                      RowCorrection{"on recieve\ncatt on\n", "recv", "on recv\ncatt on\n", 1, 2},
                      RowCorrection{"on recieve\ncatt on\n", "receiveth", "on receiveth\ncatt on\n", 1, 2}));

TEST(Correction, TrailingHyphenStaysBehindTheCorrectedWord) {
  Checking program("goood-\nbye\n", {"BYE", "GOOD"});
  program.terminal.type("Mgood\r");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  const Screen& prompt = program.wait(0);
  EXPECT_EQ(row_trimmed(prompt, 22), prompt_row("goood"));
  EXPECT_TRUE(has_attribute(prompt, 1, 1, 5, white_on_red));
  EXPECT_EQ(text_at(prompt, 6, 1, 1), "-");
  EXPECT_EQ(attribute_at(prompt, 6, 1), black_on_light_grey);
  const Screen& input = program.wait(1);
  EXPECT_EQ(row_trimmed(input, 23), "Enter correction:");
  // The typed word echoed after the prompt, the page as it was above.
  expect_screen(program.wait(5), "correction_line");
  EXPECT_EQ(program.dir.read("doc.txt"), "good-\r\nbye\r\n");
}

TEST(Correction, NothingTypedLeavesThePageAsItWasWithoutHighlights) {
  Checking program("Thhe catt\n", {"THE"});
  program.terminal.type("M\rS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  const Screen& next = program.wait(2);
  EXPECT_EQ(row_trimmed(next, 1), "Thhe catt");
  EXPECT_TRUE(has_attribute(next, 1, 1, 5, black_on_light_grey));
  EXPECT_TRUE(has_attribute(next, 6, 1, 4, white_on_red));
  EXPECT_EQ(program.dir.read("doc.txt"), "Thhe catt\r\n");
}

TEST(Correction, NoAlternativeFoundLeavesTheWord) {
  Checking program("qzx\n", {"ABC"});
  program.terminal.type("Cx");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  expect_screen(program.wait(1), "none_found");
  EXPECT_EQ(program.dir.read("doc.txt"), "qzx\r\n");
}

// The page text grows with its corrections well past the 1,249 characters the
// program's page buffer once held, and nothing of it is lost.
TEST(Correction, LengtheningCorrectionsLoseNothing) {
  const std::string filler = [] {
    std::string text;
    for (int i = 0; i < 33; ++i) text += "ok ";
    return text;
  }();
  const std::string replacement = "quiteaverylongword";
  std::string line, expected;
  for (int i = 0; i < 12; ++i) {
    line += "qq " + filler;
    expected += replacement + " " + filler;
  }
  line += "end\n";
  expected += "end\n";
  ASSERT_LT(line.size(), 1249u);
  ASSERT_GT(expected.size(), 1249u);
  Checking program(line, {"END", "OK"});
  for (int i = 0; i < 12; ++i) program.terminal.type("M" + replacement + "\r");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(expected));
}

// Lines from `from` to `to`, each with its own unknown word after a known one.
std::string lines_of_unknown_words(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line qq" + std::string(1, static_cast<char>('a' + i % 26)) + "\n";
  return text;
}

// A run ended at its first prompt gives the document back line for line,
// every later unknown word unasked (the script has no key for them).
TEST(Quit, AsTheFirstAnswerKeepsEveryLine) {
  for (const char quit : {'Q', 'q', escape}) {
    SCOPED_TRACE(quit == escape ? std::string("Escape") : std::string(1, quit));
    const std::string document = "Thhe first\n" + lines_of_unknown_words(2, 40) + "last line without end";
    Checking program(document, {"FIRST", "LINE", "THE"});
    program.terminal.press(static_cast<std::uint8_t>(quit));
    ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(program.screens_at_key_waits().size(), 1u);
    EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
    EXPECT_FALSE(program.dir.exists("vocra.$$$"));
  }
}

TEST(Quit, InTheMiddleOfAPageKeepsTheCorrectionsMadeBefore) {
  const std::string rest = lines_of_unknown_words(4, 40);
  Checking program("Thhe first\nsecond badd\nthird worsee\n" + rest,
                   {"FIRST", "LINE", "SECOND", "THE", "THIRD"});
  program.terminal.type("Mthe\rQ");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  const Screen& at_quit = program.screens_at_key_waits().back();
  EXPECT_EQ(row_trimmed(at_quit, 22), prompt_row("badd"));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf("The first\nsecond badd\nthird worsee\n" + rest));
}

TEST(Add, WordJoinsTheUserDictionaryAndIsKnownFromThenOn) {
  Checking program("zork and zork blip\n", {"AND"});
  program.terminal.type("aS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);
  const Screen& next = program.wait(1);
  EXPECT_EQ(row_trimmed(next, 22), prompt_row("blip"));
  // The added word went back to the normal colours, and its second
  // occurrence was not highlighted.
  EXPECT_TRUE(has_attribute(next, 1, 1, 14, black_on_light_grey));
  EXPECT_EQ(program.dir.read("user.dic"), "ZORK\r\n");
  EXPECT_EQ(program.dir.read("doc.txt"), "zork and zork blip\r\n");
}

TEST(Skip, AsksAgainAtTheNextOccurrence) {
  Checking program("zork and zork\n", {"AND"});
  program.terminal.type("SS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);
  const Screen& second = program.wait(1);
  EXPECT_TRUE(has_attribute(second, 1, 1, 4, black_on_light_grey));
  EXPECT_TRUE(has_attribute(second, 10, 1, 4, white_on_red));
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

TEST(Prompt, OtherKeysAreIgnoredAndAnExtendedKeyWhole) {
  Checking program("zork\n", {"AND"});
  program.terminal.press(13);
  program.terminal.press(' ');
  program.terminal.press('x');
  program.terminal.press(tab);
  program.terminal.press_extended('A');  // F7's scan code is the code of A
  program.terminal.press_extended('S');  // Delete's scan code is the code of S
  program.terminal.press('s');
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_EQ(program.screens_at_key_waits().size(), 7u);
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

std::string word_number(int i) {
  return std::string("q") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
}

TEST(Ignore, FullIgnoreListShowsTheNoMemoryNoticeAndAsksAgainLater) {
  std::string document;
  for (int i = 0; i <= 100; ++i) document += word_number(i) + (i % 10 == 9 ? "\n" : " ");
  document += "\n" + word_number(100) + " " + word_number(0) + "\n";
  Checking program(document, {"AND"});
  for (int i = 0; i <= 100; ++i) program.terminal.type("I");
  program.terminal.type("xS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 103u);
  const Screen& notice = program.wait(101);
  EXPECT_EQ(row_trimmed(notice, 22), "No available memory for new words!") << dump(notice);
  EXPECT_EQ(row_trimmed(notice, 23), "Press A key....");
  EXPECT_EQ(row_trimmed(program.wait(102), 22), prompt_row(word_number(100)));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

std::string tabs(int count) { return std::string(static_cast<std::size_t>(count), '\t'); }

// The page runs past the window's 20 rows; after the correction on its first
// row, that row would scroll away if the page were shown whole. The page is
// shown from the scan position's row, and the echo goes on over the text.
TEST(LongPage, EchoAfterACorrectionGoesOnOverTheTextItRetraces) {
  const std::string second_line = tabs(180) + "wrongg" + tabs(13);
  Checking program("ab Thhe x\n" + second_line + "\n", {"AB", "THE", "X"});
  program.terminal.type("Mthe\rS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 6u);
  // The first echo starts at the top of the scrolled first showing all the same.
  EXPECT_EQ(row_trimmed(program.wait(0), 1), "ab Thhe") << dump(program.wait(0));
  EXPECT_TRUE(has_attribute(program.wait(0), 4, 1, 4, white_on_red));

  const Screen& next = program.wait(5);
  EXPECT_EQ(row_trimmed(next, 22), prompt_row("wrongg")) << dump(next);
  EXPECT_EQ(row_trimmed(next, 1), "ab The x");
  EXPECT_TRUE(has_attribute(next, 1, 1, 80, black_on_light_grey));
  for (int row = 2; row <= 19; ++row) {
    EXPECT_EQ(row_trimmed(next, row), "") << row;
    EXPECT_TRUE(has_attribute(next, 1, row, 80, black_on_light_grey)) << row;
  }
  EXPECT_EQ(text_at(next, 1, 20, 6), "wrongg");
  EXPECT_TRUE(has_attribute(next, 1, 20, 6, white_on_red));
  EXPECT_TRUE(has_attribute(next, 7, 20, 74, black_on_light_grey));
  EXPECT_TRUE(has_attribute(next, 1, 21, 80, white_on_black));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf("ab The x\n" + second_line + "\n"));
}

// The separator after the word scrolls the window, taking the word up a row;
// the answer takes the highlight off the word where it now stands.
TEST(LongPage, WordMovedUpByTheEchoLosesItsHighlightWhereItStands) {
  std::string document;
  for (int i = 0; i < 15; ++i) document += "x\n";
  document += tabs(49) + "zork\twrongg\n";
  Checking program(document, {"X"});
  program.terminal.type("SS");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);
  EXPECT_EQ(text_at(program.wait(0), 73, 19, 4), "zork") << dump(program.wait(0));
  EXPECT_TRUE(has_attribute(program.wait(0), 73, 19, 4, white_on_red));

  // The line feed after the second word scrolled the window once more.
  const Screen& next = program.wait(1);
  EXPECT_EQ(text_at(next, 73, 18, 4), "zork") << dump(next);
  EXPECT_TRUE(has_attribute(next, 73, 18, 8, black_on_light_grey));
  EXPECT_EQ(row_trimmed(next, 19), "    wrongg");
  EXPECT_TRUE(has_attribute(next, 1, 19, 4, black_on_light_grey));
  EXPECT_TRUE(has_attribute(next, 5, 19, 6, white_on_red));
  EXPECT_EQ(row_trimmed(next, 20), "");
  EXPECT_TRUE(has_attribute(next, 1, 20, 80, black_on_light_grey));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

// The echo writes every character once more as it was shown: text that later
// backspaces wrote over stands again as the echo reaches the unknown word,
// and a bell rings as often as it is shown.
TEST(Echo, WritesAgainWhatTheFirstShowingWroteOverAndRingsAgain) {
  const struct {
    const char* label;
    std::string document;
    int beeps;
  } cases[] = {
      {"backspaces", "cat dgo\b\b\b\b\b\bho\n", 0},
      {"a bell", "cat\a dgo\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Checking program(c.document, {"CAT", "HO"});
    program.terminal.type("S");
    ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
    ASSERT_EQ(program.screens_at_key_waits().size(), 1u);
    const Screen& prompt = program.wait(0);
    EXPECT_EQ(row_trimmed(prompt, 1), "cat dgo") << dump(prompt);
    EXPECT_TRUE(has_attribute(prompt, 5, 1, 3, white_on_red));
    EXPECT_EQ(program.terminal.beeps(), c.beeps);
    EXPECT_EQ(program.dir.read("doc.txt"), crlf(c.document));
  }
}

// Where the window does not hold the page as an echo would write it (a bell
// or backspaces in the page, a first showing that scrolled, a page too long
// for the window shown again after a correction), the echo writes the known runs
// once more: after it the page stands as it was shown, the words it passed in
// the normal colours and the next unknown word highlighted. Several known
// words come between the two unknown words, so the echo writes several runs
// as one piece.
struct EchoCase {
  const char* screen;
  std::string document;
  std::string typed;
};

void PrintTo(const EchoCase& c, std::ostream* out) { *out << c.screen; }

class EchoOverKnownRuns : public ::testing::TestWithParam<EchoCase> {};

TEST_P(EchoOverKnownRuns, LeavesThePageAsItWasShown) {
  const EchoCase& c = GetParam();
  Checking program(c.document, {"A", "AND", "ANOTHER", "HERE", "IS", "KNOWN", "LINE", "THE"});
  program.terminal.type(c.typed + "S");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  ASSERT_FALSE(program.screens_at_key_waits().empty());
  expect_screen(program.screens_at_key_waits().back(), c.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EchoOverKnownRuns,
    ::testing::Values(
        EchoCase{"echo_over_a_bell", "Thsi is\ta known line\nand another line\a here wrod\n", "S"},
        EchoCase{"echo_over_backspaces", "Thsi is\ta known line\b\b\b\bline\nand another line here wrod\n",
                 "S"},
        EchoCase{"echo_on_a_scrolled_page",
                 "Thsi is\ta known line\n" + tabs(150) + "\n" + tabs(20) + "and\tanother line here wrod\n",
                 "S"},
        EchoCase{
            "echo_after_a_correction_on_a_long_page",
            "a Thhe is a known line\n" + tabs(150) + "\n" + tabs(20) + "and another wrod" + tabs(13) + "\n",
            "Mthe\r"}),
    [](const auto& test) { return std::string(test.param.screen); });

// Lines ending in a carriage return alone, or in carriage returns doubled
// before their line feed as some tools write them, are read as lines, each
// once, in the document and in the dictionary alike: every word of the page
// is known but the one, no empty line comes between, and each goes back as
// a CR LF line. The backup keeps the bytes.
TEST(RoadOfOneWord, LinesEndedByCarriageReturnsAreLinesOnce) {
  const struct {
    const char* label;
    std::string document;
    std::string dictionary;
  } cases[] = {
      {"alone", "cat\rdgo\rcat\r", "CAT\r\nDOG\r\n"},
      {"before a line feed", "cat\r\r\ndgo\r\r\r\ncat\r\r\n", "CAT\r\r\nDOG\r\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Checking program(c.document, {});
    program.dir.write("vocra.dic", c.dictionary);
    program.terminal.type("S");
    ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
    ASSERT_EQ(program.screens_at_key_waits().size(), 1u);
    const Screen& prompt = program.wait(0);
    EXPECT_EQ(row_trimmed(prompt, 1), "cat") << dump(prompt);
    EXPECT_EQ(row_trimmed(prompt, 2), "dgo");
    EXPECT_TRUE(has_attribute(prompt, 1, 2, 3, white_on_red));
    EXPECT_EQ(row_trimmed(prompt, 3), "cat");
    EXPECT_EQ(program.dir.read("doc.!S!"), c.document);
    EXPECT_EQ(program.dir.read("doc.txt"), "cat\r\ndgo\r\ncat\r\n");
  }
}

}  // namespace
}  // namespace rizevevi::testing
