// Whole runs that show how a page is read and cut into words: which words
// are asked about, where they stand highlighted, and what comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"
#include "support/dos_text.hpp"

namespace rizevevi::testing {
namespace {

constexpr std::uint8_t normal = 0x70, highlight = 0x4F;
const std::string prompt_start = "Unknown word ";
const std::string choices = " [A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip";

// The word a prompt asks about, read off the status window's rows.
std::string prompted_word(const Screen& screen) {
  const std::string text = row_text(screen, 22) + row_text(screen, 23) + row_text(screen, 24);
  if (text.rfind(prompt_start, 0) != 0) return "(no prompt) " + text;
  const std::size_t end = text.find(choices);
  if (end == std::string::npos) return "(no choices) " + text;
  return text.substr(prompt_start.size(), end - prompt_start.size());
}

// Runs the document, skipping every unknown word; the script holds one S for
// each expected prompt, so a prompt too many ends the run with ScriptExhausted.
struct SkippingRun : ProgramRun {
  SkippingRun(const std::string& document, const std::vector<std::string>& words,
              std::size_t prompts) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
    for (std::size_t i = 0; i < prompts; ++i) terminal.type("S");
  }
  std::vector<std::string> prompted() const {
    std::vector<std::string> words;
    for (const Screen& screen : screens_at_key_waits()) words.push_back(prompted_word(screen));
    return words;
  }
};

struct Highlight {
  int column, row, length;
};

struct ScanCase {
  const char* name;
  std::string document;
  std::vector<std::string> dictionary;
  std::vector<std::string> prompted;
  Highlight first;  // where the first prompted word stands highlighted
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

const std::string run_of_85 = std::string(40, 'k') + std::string(40, 'm') + "zzzzz";

const ScanCase scan_cases[] = {
    {"apostrophe inside: DON'T is one word", "don't\n", {"DON'T"}, {}, {}},
    {"apostrophe inside: not split in two", "don't\n", {"DON", "T"}, {"don't"}, {1, 1, 5}},
    {"leading apostrophe", "'tis\n", {}, {"tis"}, {2, 1, 3}},
    {"leading apostrophe: TIS known", "'tis\n", {"TIS"}, {}, {}},
    {"trailing apostrophe stays out of the word", "students' work\n", {"WORK"}, {"students"},
     {1, 1, 8}},
    {"trailing apostrophe: STUDENTS known", "students' work\n", {"STUDENTS", "WORK"}, {}, {}},
    {"hyphenated word is one word", "well-known\n", {"WELL", "KNOWN"}, {"well-known"}, {1, 1, 10}},
    {"hyphenated word known whole", "well-known\n", {"WELL-KNOWN"}, {}, {}},
    {"dash: -known is never looked up", "well--known\n", {"WELL"}, {}, {}},
    {"dash: the word before it", "well--known\n", {}, {"well"}, {1, 1, 4}},
    {"hyphen at a line end is stripped", "well-\nknown\n", {"KNOWN", "WELL"}, {}, {}},
    {"digits split a word", "abc123def\n", {}, {"abc", "def"}, {1, 1, 3}},
    {"code above 127 splits a word", "caf\x82s\n", {"S"}, {"caf"}, {1, 1, 3}},
    {"85 letters: 80, then 5", run_of_85 + "\n", {}, {run_of_85.substr(0, 80), "zzzzz"},
     {1, 1, 80}},
    {"last word without a line feed", "the endd", {"THE"}, {"endd"}, {5, 1, 4}},
    {"TAB as eight blanks", "ab\tqx\n", {"AB"}, {"qx"}, {11, 1, 2}},
    {"NUL is a separator", std::string("ab\0cd zzz\n", 10), {"AB", "CD"}, {"zzz"}, {7, 1, 3}},
};

class Scanning : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Scanning, AsksAboutTheseWordsAndGivesTheDocumentBack) {
  const ScanCase& c = GetParam();
  SkippingRun program(c.document, c.dictionary, c.prompted.size());
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), c.prompted);
  if (!c.prompted.empty()) {
    const Screen& screen = program.screens_at_key_waits().front();
    EXPECT_EQ(text_at(screen, c.first.column, c.first.row, c.first.length), c.prompted.front())
        << dump(screen);
    EXPECT_TRUE(has_attribute(screen, c.first.column, c.first.row, c.first.length, highlight));
    const int after = c.first.column + c.first.length;
    if (after <= 80) {
      EXPECT_EQ(attribute_at(screen, after, c.first.row), normal);
    }
  }
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(c.document));
}

INSTANTIATE_TEST_SUITE_P(Cases, Scanning, ::testing::ValuesIn(scan_cases),
                         [](const auto& case_info) {
                           std::string name;
                           for (char ch : std::string(case_info.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           }
                           return name;
                         });

TEST(Showing, TabIsEightBlankCellsAndNulItsOwnGlyph) {
  SkippingRun program(std::string("ab\tqx \0.\n", 9), {"AB"}, 1);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  const Screen& screen = program.screens_at_key_waits().front();
  EXPECT_EQ(text_at(screen, 1, 1, 12), "ab        qx");
  EXPECT_TRUE(has_attribute(screen, 3, 1, 8, normal));
  EXPECT_EQ(screen.at(0, 13).character, 0);
  EXPECT_EQ(text_at(screen, 15, 1, 1), ".");
}

std::string lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

const Screen* screen_writing_back(const ProgramRun& program) {
  for (const Screen& screen : program.terminal.screens_shown()) {
    if (text_at(screen, 27, 23, 24) == "Writing Updated File....") return &screen;
  }
  return nullptr;
}

// Sixteen reads that all gave text may leave more to read: a page follows,
// empty, and the document window is cleared for it. Fifteen lines leave the
// sixteenth read empty, and the first page is the last.
TEST(Pages, SixteenLinesAreFollowedByAnEmptyPage) {
  for (const int count : {15, 16}) {
    SkippingRun program(lines(count, "x\n"), {"X"}, 0);
    ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
    const Screen* writing = screen_writing_back(program);
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(row_trimmed(*writing, 1), count == 16 ? "" : "x") << count;
    EXPECT_TRUE(has_attribute(*writing, 1, 1, 80, normal));
    EXPECT_EQ(program.dir.read("doc.txt"), crlf(lines(count, "x\n")));
  }
}

// A line of 450 characters is read as 199, 199 and 52; a word across a cut
// is still one word.
TEST(Pages, LongLineIsJoinedFromItsPieces) {
  const std::string line = std::string(195, ' ') + "abcdefgh" + std::string(247, ' ') + "\n";
  SkippingRun program(line, {}, 1);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"abcdefgh"}));
  const Screen& screen = program.screens_at_key_waits().front();
  EXPECT_EQ(text_at(screen, 36, 3, 8), "abcdefgh");
  EXPECT_TRUE(has_attribute(screen, 36, 3, 8, highlight));
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(line));
}

// When the sixteenth read ends the page inside a word, the word's two parts
// are on two pages and are looked up one by one.
TEST(Pages, WordCutByTheEndOfAPageIsLookedUpInTwoParts) {
  const std::string line = std::string(195, ' ') + "abcdefgh" + std::string(50, ' ') + "\n";
  SkippingRun program(lines(15, "x\n") + line, {"X"}, 2);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_TRUE(has_attribute(program.screens_at_key_waits().at(0), 36, 18, 4, highlight));
  const Screen& second_page = program.screens_at_key_waits().at(1);
  EXPECT_EQ(text_at(second_page, 1, 1, 4), "efgh") << dump(second_page);
  EXPECT_TRUE(has_attribute(second_page, 1, 1, 4, highlight));
  EXPECT_EQ(row_trimmed(second_page, 2), "");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(lines(15, "x\n") + line));
}

// A line of 159 characters takes two rows, so the ninth line brings the
// cursor to row 19 and ends the page.
TEST(Pages, WrappingLinesEndThePageEarly) {
  const auto line = [](const std::string& word) {
    return word + std::string(159 - word.size(), ' ') + "\n";
  };
  const std::string document =
      lines(8, line("x")) + line("ninee") + line("tenn") + lines(2, line("x"));
  SkippingRun program(document, {"X"}, 2);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"ninee", "tenn"}));
  const Screen& first_page = program.screens_at_key_waits().at(0);
  EXPECT_TRUE(has_attribute(first_page, 1, 17, 5, highlight)) << dump(first_page);
  EXPECT_EQ(row_trimmed(first_page, 19), "");
  const Screen& second_page = program.screens_at_key_waits().at(1);
  EXPECT_TRUE(has_attribute(second_page, 1, 1, 4, highlight)) << dump(second_page);
  EXPECT_EQ(row_trimmed(second_page, 3), "x");
  EXPECT_EQ(row_trimmed(second_page, 7), "");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

TEST(Document, LineFeedsAloneComeBackAsCrLfAndCtrlZEndsIt) {
  SkippingRun program("one\ntwo\r\nthree\x1a\x1a", {"ONE", "THREE", "TWO"}, 0);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), "one\r\ntwo\r\nthree");
}

TEST(Document, EmptyDocumentIsRewrittenEmpty) {
  SkippingRun program("", {"X"}, 0);
  program.dir.write("vocra.$$$", "left from an earlier run\r\n");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), "");
  EXPECT_FALSE(program.dir.exists("vocra.$$$"));
}

}  // namespace
}  // namespace rizevevi::testing
