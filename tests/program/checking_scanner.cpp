// Whole runs that show how a page is read and cut into words: which words
// are asked about, where they stand highlighted, and what comes back. The
// cases of fixtures/scanner/ run here, one test each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/status_rows.hpp"
#include "support/text_lines.hpp"
#include "text/shown_characters.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi::testing {
namespace {

// The word a prompt asks about, or what the status window shows instead.
std::string prompted_word_or_rows(const Screen& screen) {
  return prompted_word(screen).value_or("(no prompt) " + row_text(screen, 22) + row_text(screen, 23) +
                                        row_text(screen, 24));
}

// Runs the document, skipping every unknown word; the script holds one S for
// each expected prompt, so a prompt too many ends the run with ScriptExhausted.
struct SkippingRun : ProgramRun {
  SkippingRun(const std::string& document, const std::vector<std::string>& words, std::size_t prompts) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
    for (std::size_t i = 0; i < prompts; ++i) terminal.type("S");
  }
  std::vector<std::string> prompted() const {
    std::vector<std::string> words;
    for (const Screen& screen : screens_at_key_waits()) words.push_back(prompted_word_or_rows(screen));
    return words;
  }
};

// A case of fixtures/scanner/: a document, the main dictionary and the
// prompts expected, as its README describes them.
const std::string scanner_cases = std::string(RIZEVEVI_FIXTURES) + "/scanner/";

std::string case_file(const std::string& name, const char* extension) {
  std::ifstream file(scanner_cases + name + extension, std::ios::binary);
  EXPECT_TRUE(file) << "no " << name << extension;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The options of a case, a line each; none when it has no .options file.
std::string case_options(const std::string& name) {
  const std::string path = scanner_cases + name + ".options";
  return std::filesystem::exists(path) ? case_file(name, ".options") : "";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The cells a word takes on the screen.
int cells_of(std::string_view word, TextEncoding encoding) {
  int cells = 0;
  while (!word.empty()) {
    const ShownCharacter shown = shown_character(word, encoding);
    cells += shown.cells;
    word.remove_prefix(shown.size);
  }
  return cells;
}

struct Prompt {
  int column{}, row{};
  std::string word;
};

std::vector<Prompt> expected_prompts(const std::string& name) {
  std::vector<Prompt> prompts;
  for (const std::string& line : lines_of(case_file(name, ".prompts"))) {
    std::istringstream fields(line);
    Prompt prompt;
    EXPECT_TRUE(fields >> prompt.column >> prompt.row >> prompt.word) << name << ".prompts: " << line;
    prompts.push_back(prompt);
  }
  return prompts;
}

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scanner_cases)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ScannerCase : public ::testing::TestWithParam<std::string> {};

TEST_P(ScannerCase, AsksAboutTheseWordsWhereTheyStandAndGivesTheDocumentBack) {
  const std::string& name = GetParam();
  const std::string document = case_file(name, ".txt");
  const std::vector<Prompt> prompts = expected_prompts(name);
  SkippingRun program(document, lines_of(case_file(name, ".dic")), prompts.size());
  std::vector<std::string> arguments = lines_of(case_options(name));
  const TextEncoding encoding = std::find(arguments.begin(), arguments.end(), "--utf8") != arguments.end()
                                    ? TextEncoding::utf8
                                    : TextEncoding::code_page_437;
  arguments.push_back("doc.txt");
  ASSERT_EQ(program.run(arguments), exit_completed);
  std::vector<std::string> words;
  words.reserve(prompts.size());
  for (const Prompt& prompt : prompts) words.push_back(prompt.word);
  ASSERT_EQ(program.prompted(), words);
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    const auto& [column, row, word] = prompts[i];
    SCOPED_TRACE("prompt for " + word);
    const Screen& screen = program.screens_at_key_waits().at(i);
    const int length = cells_of(word, encoding);
    EXPECT_EQ(text_at(screen, column, row, length), word) << dump(screen);
    EXPECT_TRUE(has_attribute(screen, column, row, length, white_on_red));
    if (column + length <= Screen::columns) {
      EXPECT_EQ(attribute_at(screen, column + length, row), black_on_light_grey);
    }
  }
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScannerCase, ::testing::ValuesIn(case_names()),
                         [](const auto& case_info) { return case_info.param; });

TEST(Showing, TabIsEightBlankCellsAndNulItsOwnGlyph) {
  SkippingRun program(std::string("ab\tqx \0.\n", 9), {"AB"}, 1);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  const Screen& screen = program.screens_at_key_waits().front();
  EXPECT_EQ(text_at(screen, 1, 1, 12), "ab        qx");
  EXPECT_TRUE(has_attribute(screen, 3, 1, 8, black_on_light_grey));
  EXPECT_EQ(screen.at(0, 13).character, 0);
  EXPECT_EQ(text_at(screen, 15, 1, 1), ".");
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
    SCOPED_TRACE(std::to_string(count) + " lines");
    SkippingRun program(repeated("x\n", count), {"X"}, 0);
    ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
    const Screen* writing = screen_writing_back(program);
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(row_trimmed(*writing, 1), count == 16 ? "" : "x");
    EXPECT_TRUE(has_attribute(*writing, 1, 1, 80, black_on_light_grey));
    EXPECT_EQ(program.dir.read("doc.txt"), crlf(repeated("x\n", count)));
  }
}

// When the sixteenth read ends the page inside a word, the word's two parts
// are on two pages and are looked up one by one.
TEST(Pages, WordCutByTheEndOfAPageIsLookedUpInTwoParts) {
  const std::string line = std::string(195, ' ') + "abcdefgh" + std::string(50, ' ') + "\n";
  SkippingRun program(repeated("x\n", 15) + line, {"X"}, 2);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_TRUE(has_attribute(program.screens_at_key_waits().at(0), 36, 18, 4, white_on_red));
  const Screen& second_page = program.screens_at_key_waits().at(1);
  EXPECT_EQ(text_at(second_page, 1, 1, 4), "efgh") << dump(second_page);
  EXPECT_TRUE(has_attribute(second_page, 1, 1, 4, white_on_red));
  EXPECT_EQ(row_trimmed(second_page, 2), "");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(repeated("x\n", 15) + line));
}

// A line of 159 characters takes two rows, so the ninth line brings the
// cursor to row 19 and ends the page.
TEST(Pages, WrappingLinesEndThePageEarly) {
  const auto line = [](const std::string& word) { return word + std::string(159 - word.size(), ' ') + "\n"; };
  const std::string document = repeated(line("x"), 8) + line("ninee") + line("tenn") + repeated(line("x"), 2);
  SkippingRun program(document, {"X"}, 2);
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"ninee", "tenn"}));
  const Screen& first_page = program.screens_at_key_waits().at(0);
  EXPECT_TRUE(has_attribute(first_page, 1, 17, 5, white_on_red)) << dump(first_page);
  EXPECT_EQ(row_trimmed(first_page, 19), "");
  const Screen& second_page = program.screens_at_key_waits().at(1);
  EXPECT_TRUE(has_attribute(second_page, 1, 1, 4, white_on_red)) << dump(second_page);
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
