// Cutting a page into runs: what becomes a word, what is stripped from its
// end and what separates it from the next.
#include "check/word_scanner.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace rizevevi {
namespace {

struct Run {
  std::string word;
  std::size_t strip = 0;
  std::optional<char> separator;
  friend bool operator==(const Run&, const Run&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Run& run) {
    out << '[' << run.word << "] strip " << run.strip << " separator ";
    if (run.separator) return out << static_cast<int>(static_cast<unsigned char>(*run.separator));
    return out << "none";
  }
};

// Every run of the page, scanning on from where each one ended, as the word
// loop does; also checks that the runs cover the page exactly, in order.
std::vector<Run> runs_of(std::string_view page) {
  std::vector<Run> runs;
  std::size_t position = 0;
  while (position < page.size()) {
    const ScannedRun run = scan_run(page, position);
    EXPECT_EQ(run.start, position);
    EXPECT_EQ(page.substr(run.start, run.word.size()), run.word);
    EXPECT_GT(run.end(), position) << "a run must consume something";
    std::optional<char> separator;
    if (run.has_separator) separator = page[run.end() - 1];
    runs.push_back({run.word, run.strip, separator});
    position = run.end();
  }
  EXPECT_EQ(position, page.size());
  return runs;
}

struct ScanCase {
  const char* name;
  std::string page;
  std::vector<Run> runs;
};

void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

const std::string letters_85 = std::string(40, 'a') + std::string(40, 'b') + "ccccc";

const ScanCase scan_cases[] = {
    {"apostrophe inside a word", "don't", {{"don't", 0, {}}}},
    {"leading apostrophe is a separator", "'tis", {{"", 0, '\''}, {"tis", 0, {}}}},
    {"trailing apostrophe is stripped", "students' ", {{"students", 1, ' '}}},
    {"apostrophes in a row inside a word", "a''b", {{"a''b", 0, {}}}},
    {"single hyphen joins", "well-known.", {{"well-known", 0, '.'}}},
    {"double hyphen: first separates, second starts a run",
     "well--known",
     {{"well", 0, '-'}, {"-known", 0, {}}}},
    {"hyphen at a line end is stripped", "well-\nnext", {{"well", 1, '\n'}, {"next", 0, {}}}},
    {"hyphen at the end of the page is a word character", "a-", {{"a", 1, {}}}},
    {"hyphen and apostrophe stripped together", "ab-' x", {{"ab", 2, ' '}, {"x", 0, {}}}},
    {"lone hyphen is stripped to an empty word", "- x", {{"", 1, ' '}, {"x", 0, {}}}},
    {"digits separate one by one",
     "abc123def",
     {{"abc", 0, '1'}, {"", 0, '2'}, {"", 0, '3'}, {"def", 0, {}}}},
    {"a code above 127 is no letter", "caf\x82s", {{"caf", 0, '\x82'}, {"s", 0, {}}}},
    {"NUL is a separator like any other", std::string("ab\0cd", 5), {{"ab", 0, '\0'}, {"cd", 0, {}}}},
    {"TAB and line feed separate", "a\tb\n", {{"a", 0, '\t'}, {"b", 0, '\n'}}},
    {"85 letters: 80, then 5", letters_85, {{letters_85.substr(0, 80), 0, {}}, {"ccccc", 0, {}}}},
    {"80th character a hyphen: stripped, no separator",
     std::string(79, 'a') + "-bc",
     {{std::string(79, 'a'), 1, {}}, {"bc", 0, {}}}},
    {"run of exactly 80 letters then a blank",
     std::string(80, 'z') + " y",
     {{std::string(80, 'z'), 0, {}}, {"", 0, ' '}, {"y", 0, {}}}},
};

class ScanRuns : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanRuns, CutsThePageIntoTheseRuns) { EXPECT_EQ(runs_of(GetParam().page), GetParam().runs); }

INSTANTIATE_TEST_SUITE_P(Cases, ScanRuns, ::testing::ValuesIn(scan_cases), testing::NamedByCase{});

TEST(ScanRun, StartsFromTheGivenPosition) {
  const ScannedRun run = scan_run("ab cd-ef gh", 3);
  EXPECT_EQ(run.start, 3u);
  EXPECT_EQ(run.word, "cd-ef");
  EXPECT_TRUE(run.has_separator);
  EXPECT_EQ(run.end(), 9u);
}

// Letters are tested eight bytes at a time, and a word is upper-cased so:
// every byte ends a word or runs it on as it is a letter or not, at every
// place of such a group, and the word is looked up as upper_cased gives it.
TEST(ScanRun, EveryByteAtEveryPlaceOfAGroupOfEight) {
  const std::string letters = "AbCdEfGhIjKlMnOpQ";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    if (c == '-' || c == '\'') continue;
    for (std::size_t size = 0; size < letters.size(); ++size) {
      for (const std::string& before : {std::string(), std::string("ab ")}) {
        const std::string page = before + letters.substr(0, size) + c + "yZ.";
        const std::string word = page.substr(before.size(), is_letter(c) ? size + 3 : size);
        const RunExtent run = scan_extent(page, before.size());
        ASSERT_EQ(page.substr(run.start, run.word_size), word) << code << " after " << size;
        ASSERT_EQ(LookupWord(page, run).view(), upper_cased(word)) << code << " after " << size;
      }
    }
  }
}

// Separators are passed eight bytes at a time: a stretch of them, whatever
// they are, ends at the first letter or hyphen, whatever place of such a
// group it stands at, or at the end of the page.
TEST(NextWordStart, EveryByteAtEveryPlaceOfAGroupOfEight) {
  const std::string separators = std::string(" ,.\t\n\0'!\x82\xff[`{@", 14) + "\r";
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    for (std::size_t size = 0; size <= separators.size(); ++size) {
      const std::string page = separators.substr(0, size) + c + ". -";
      ASSERT_EQ(next_word_start(page, 0), word ? size : size + 3) << code << " after " << size;
      ASSERT_EQ(next_word_start(page.substr(0, size + 2), 0), word ? size : size + 2)
          << code << " after " << size;
    }
  }
}

TEST(UpperCased, ChangesOnlyAToZ) {
  EXPECT_EQ(upper_cased("don't"), "DON'T");
  EXPECT_EQ(upper_cased("Well-Known"), "WELL-KNOWN");
  EXPECT_EQ(upper_cased("`az{\x82\xe1"), "`AZ{\x82\xe1");
}

TEST(IsLookedUp, OnlyWordsThatBeginWithALetter) {
  EXPECT_TRUE(is_looked_up("A"));
  EXPECT_TRUE(is_looked_up("DON'T"));
  EXPECT_FALSE(is_looked_up(""));
  EXPECT_FALSE(is_looked_up("-KNOWN"));
  EXPECT_FALSE(
      is_looked_up("\x82"
                   "A"));
}

}  // namespace
}  // namespace rizevevi
