// Turning a word list into vocra.dic: which words are kept and why the others
// are dropped, line ends, order, the limits, and that what comes out loads
// back as exactly the words that were kept.
#include "dictionary/dictionary_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "check/word_scanner.hpp"
#include "dictionary/dictionary_files.hpp"
#include "dictionary/word_lookup.hpp"
#include "support/case_names.hpp"
#include "support/dictionary_setup.hpp"
#include "support/scripted_terminal.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {

// Beside PassedLimit, where the test's printing finds it.
void PrintTo(const PassedLimit& passed, std::ostream* out) {
  *out << describe(passed.limit) << ", \"" << passed.word << "\" on line " << passed.line;
}

namespace {

// What became of one input word: kept (as this upper-case word) or dropped.
struct Fate {
  std::optional<std::string> kept;
  std::optional<DropReason> dropped;
};

Fate fate_of(std::string_view word) {
  const BuiltDictionary built = build_dictionary(word);
  Fate fate;
  if (!built.words.empty()) fate.kept = built.words.front();
  for (std::size_t reason = 0; reason < drop_reason_count; ++reason) {
    if (built.dropped[reason].count > 0) fate.dropped = static_cast<DropReason>(reason);
  }
  return fate;
}

struct WordCase {
  const char* name;
  std::string input;
  std::optional<std::string> kept;    // the word written, when it is kept
  std::optional<DropReason> dropped;  // the reason, when it is dropped
};

void PrintTo(const WordCase& c, std::ostream* out) { *out << c.name; }

const std::string longest = std::string(max_dictionary_word_length - 1, 'a') + "z";

const WordCase word_cases[] = {
    {"lower case is upper-cased", "hello", "HELLO", {}},
    {"mixed case is upper-cased", "McDonald", "MCDONALD", {}},
    {"one letter", "a", "A", {}},
    {"apostrophe inside", "can't", "CAN'T", {}},
    {"hyphen inside", "co-op", "CO-OP", {}},
    {"hyphen and apostrophe together", "rock-'n'-roll", "ROCK-'N'-ROLL", {}},
    {"blanks and tabs around are ignored", " \t word\t ", "WORD", {}},
    {"the longest line a dictionary holds",
     longest,
     std::string(max_dictionary_word_length - 1, 'A') + "Z",
     {}},
    {"one character too long", longest + "a", {}, DropReason::too_long},
    {"two hyphens in a row", "ab--cd", {}, DropReason::not_a_word},
    {"leading hyphen", "-ab", {}, DropReason::not_a_word},
    {"trailing hyphen", "ab-", {}, DropReason::not_a_word},
    {"leading apostrophe", "'tis", {}, DropReason::not_a_word},
    {"trailing apostrophe", "students'", {}, DropReason::not_a_word},
    {"a hyphen alone", "-", {}, DropReason::not_a_word},
    {"digit", "mp3", {}, DropReason::not_a_word},
    {"blank inside", "ice cream", {}, DropReason::not_a_word},
    {"full stop", "e.g", {}, DropReason::not_a_word},
    {"UTF-8 letter", "na\xc3\xafve", {}, DropReason::not_a_word},
    {"Latin-1 letter", "caf\xe9", {}, DropReason::not_a_word},
    {"NUL inside", std::string("ab\0cd", 5), {}, DropReason::not_a_word},
    {"Ctrl-Z inside",
     "ab\x1a"
     "cd",
     {},
     DropReason::not_a_word},
    {"form feed before it", "\fword", {}, DropReason::not_a_word},
};

class WordFate : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordFate, IsKeptUpperCasedOrDroppedWithItsReason) {
  const WordCase& c = GetParam();
  const Fate fate = fate_of(c.input);
  EXPECT_EQ(fate.kept, c.kept);
  EXPECT_EQ(fate.dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(DictionaryBuilder, WordFate, ::testing::ValuesIn(word_cases),
                         testing::NamedByCase{});

// Whether the word loop would look this text up as one word when it stands
// alone on a page: one run that takes all of it, beginning with a letter.
bool scanner_gives(const std::string& text) {
  const ScannedRun run = scan_run(text, 0);
  return run.word == text && is_looked_up(upper_cased(run.word));
}

// Every string of up to five characters over letters of both cases, the
// apostrophe, the hyphen and a byte the scanner takes for no letter.
TEST(DictionaryBuilder, KeepsExactlyTheWordsTheScannerLooksUp) {
  const std::string alphabet = "aZ'-\xe9";
  std::vector<std::string> level{""};
  for (int length = 1; length <= 5; ++length) {
    std::vector<std::string> next;
    for (const std::string& stem : level) {
      for (char c : alphabet) next.push_back(stem + c);
    }
    for (const std::string& text : next) {
      EXPECT_EQ(is_scanner_word(text), scanner_gives(text)) << '"' << text << '"';
    }
    level = std::move(next);
  }
}

// Read as UTF-8, the letters are Unicode's and a combining mark goes with
// the character before it: it may stand wherever a letter may, but first.
// Each row is a text and whether it is a word the scan of --utf8 gives.
struct Utf8WordCase {
  const char* text;
  bool is_word;
};

const Utf8WordCase utf8_word_cases[] = {
    {"café", true},        // é precomposed
    {"cafe\u0301", true},  // e and a combining acute: a mark last
    {"élan", true},        // a letter beyond ASCII first
    {"Σοφία", true},       // another script
    {"\u0301ab", false},   // a mark first
    {"a-\u0301b", true},   // a mark after a hyphen is inside the word
    {"ab-\u0301", true},   // and ends it as a letter would
    {"don’t", true},       // ’ is an apostrophe
    {"’tis", false},       // which cannot begin a word
    {"fiancés’", false},   // nor end one
    {"ab‘cd", false},      // ‘ is no apostrophe
    {"é-'-a", true},       // hyphens and apostrophes as in ASCII
    {"é--a", false},       // two hyphens in a row
    {"caf\xe9", false},    // a Latin-1 byte is no UTF-8
    {"a\u00a0b", false},   // a no-break space
    {"€uro", false},       // a symbol
    {"café2", false},      // a digit
    {"", false},           // nothing
};

TEST(DictionaryBuilder, Utf8WordsAreThoseOfUnicodeLetters) {
  for (const Utf8WordCase& c : utf8_word_cases) {
    EXPECT_EQ(is_scanner_word(c.text, TextEncoding::utf8), c.is_word) << '"' << c.text << '"';
  }
}

struct LineEndCase {
  const char* name;
  std::string input;
  std::size_t lines;
};

void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, EndAWordWhicheverIsUsed) {
  const LineEndCase& c = GetParam();
  const BuiltDictionary built = build_dictionary(c.input);
  EXPECT_EQ(built.words, (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
  EXPECT_EQ(built.lines_read, c.lines);
  for (const DroppedWords& dropped : built.dropped) EXPECT_EQ(dropped.count, 0u);
}

INSTANTIATE_TEST_SUITE_P(DictionaryBuilder, LineEnds,
                         ::testing::Values(LineEndCase{"lf", "alpha\nbeta\ngamma\n", 3},
                                           LineEndCase{"cr_lf", "alpha\r\nbeta\r\ngamma\r\n", 3},
                                           LineEndCase{"cr", "alpha\rbeta\rgamma\r", 3},
                                           LineEndCase{"mixed_without_final_end", "alpha\rbeta\r\ngamma", 3},
                                           LineEndCase{"lf_cr_is_two_line_ends", "alpha\n\rbeta\n\rgamma", 5},
                                           LineEndCase{"blank_lines",
                                                       "\n\nalpha\r\n\r\n \t\nbeta\r\rgamma\n\n", 9}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(DictionaryBuilder, EmptyListGivesAnEmptyDictionary) {
  const BuiltDictionary built = build_dictionary("");
  EXPECT_TRUE(built.words.empty());
  EXPECT_EQ(built.lines_read, 0u);
  EXPECT_EQ(dictionary_file_text(built.words), "");
}

TEST(DictionaryBuilder, DuplicatesInAnyCaseKeepOneWordAndReportTheRest) {
  const BuiltDictionary built = build_dictionary("Polish\npolish\nPOLISH\n  polish\t\nshoe\n");
  EXPECT_EQ(built.words, (std::vector<std::string>{"POLISH", "SHOE"}));
  const DroppedWords& duplicates = built.dropped_for(DropReason::duplicate);
  EXPECT_EQ(duplicates.count, 3u);
  EXPECT_EQ(duplicates.examples, (std::vector<std::string>{"polish", "POLISH", "polish"}));
  EXPECT_EQ(built.text_bytes, std::string("POLISH").size() + 1 + std::string("SHOE").size() + 1);
}

// Apostrophe (39) and hyphen (45) sort before every letter; a word comes
// before the longer words it begins.
TEST(DictionaryBuilder, SortsByByteValues) {
  const BuiltDictionary built = build_dictionary("b\nab\na-b\nAbc\na'b\na\nz\nAz\n");
  EXPECT_EQ(built.words, (std::vector<std::string>{"A", "A'B", "A-B", "AB", "ABC", "AZ", "B", "Z"}));
}

TEST(DictionaryBuilder, ReportsTheFirstFewExamplesAndCountsAll) {
  std::string input;
  std::vector<std::string> bad;
  for (std::size_t i = 0; i < max_drop_examples + 3; ++i) {
    bad.push_back("bad" + std::to_string(i));
    input += bad.back() + "\n";
  }
  const BuiltDictionary built = build_dictionary(input);
  const DroppedWords& dropped = built.dropped_for(DropReason::not_a_word);
  EXPECT_EQ(dropped.count, bad.size());
  EXPECT_EQ(dropped.examples, std::vector<std::string>(bad.begin(), bad.begin() + max_drop_examples));
}

TEST(DictionaryBuilder, DictionaryTextIsOneWordALineInCrLf) {
  EXPECT_EQ(dictionary_file_text({"A", "B'C", "D-E"}), "A\r\nB'C\r\nD-E\r\n");
}

// A distinct word of letters for every number, `length` letters long.
std::string numbered_word(std::size_t number, std::size_t length) {
  std::string word(length, 'A');
  for (std::size_t place = length; number > 0 && place > 0; number /= 26) {
    word[--place] = static_cast<char>('A' + number % 26);
  }
  return word;
}

std::string lines_of(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\n";
  return text;
}

// Loads a dictionary file as the checker does, in a directory of its own.
class LoadedBack : public testing::DictionarySetup {
 protected:
  std::vector<std::string> load(const std::string& file_text) {
    dir.write("vocra.dic", file_text);
    DictionarySetup::load();
    return main_words();
  }
};

// `count` distinct words of `length` letters in falling order, so that the
// first word past a limit is neither the smallest word nor the largest.
std::vector<std::string> falling_words(std::size_t count, std::size_t length) {
  std::vector<std::string> words;
  for (std::size_t i = count; i-- > 0;) words.push_back(numbered_word(i + 1, length));
  return words;
}

struct LimitCase {
  const char* name;
  std::string input;
  std::size_t kept;                   // the words before it, or all of them
  std::optional<PassedLimit> passed;  // none: the whole list fits
};

// Lists just at each limit and just past it. 23,076 words of 77 letters take
// 1,799,928 bytes with their terminators, leaving 72 for a word of 71 letters.
TEST_F(LoadedBack, AListOverALimitMakesNoDictionaryAndNamesTheFirstWordLeftOut) {
  const std::string most_words = lines_of(falling_words(max_dictionary_words, 4));
  const std::string long_words = lines_of(falling_words(23'076, 77));
  const std::string letters_71(71, 'q'), letters_72(72, 'q');
  const LimitCase cases[] = {
      {"150,000 words", most_words, 150'000, {}},
      {"150,000 words, a duplicate and a non-word", most_words + "aaab\nmp3\n", 150'000, {}},
      {"150,001 words", most_words + "zzzz\nzzzy\n", 150'000,
       PassedLimit{DictionaryLimit::words, "zzzz", 150'001}},
      {"150,001 words after blank lines", "\n" + most_words + "\r\n  Zzzz\t\n", 150'000,
       PassedLimit{DictionaryLimit::words, "Zzzz", 150'003}},
      {"1,800,000 bytes", long_words + letters_71 + "\n", 23'077, {}},
      {"1,800,001 bytes, then a word that fits", long_words + letters_72 + "\na\n", 23'076,
       PassedLimit{DictionaryLimit::bytes, letters_72, 23'077}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BuiltDictionary built = build_dictionary(c.input);
    EXPECT_EQ(built.passed_limit, c.passed);
    EXPECT_EQ(built.words.size(), c.kept);
    if (c.passed) continue;
    EXPECT_EQ(load(dictionary_file_text(built.words)), built.words);
    EXPECT_TRUE(known(built.words.front()));
    EXPECT_TRUE(known(built.words.back()));
  }
}

// Every kept word, the longest included, is read back as one word in the
// order the lookup's binary search needs, and is found by it.
TEST_F(LoadedBack, EveryKeptWordLoadsAsItselfAndIsFound) {
  const std::string input = "zebra\r\nCan't\rco-op\n" + longest + "\nab--cd\n" + longest + "x\n" +
                            "apple\nApple\n\n" + std::string(max_dictionary_word_length, 'm') + "\n";
  const BuiltDictionary built = build_dictionary(input);
  ASSERT_FALSE(built.words.empty());
  EXPECT_EQ(load(dictionary_file_text(built.words)), built.words);
  EXPECT_EQ(dictionaries.main_dictionary.size(), built.words.size());
  for (const std::string& word : built.words) EXPECT_TRUE(known(word)) << word;
  EXPECT_FALSE(known("AB"));
}

}  // namespace
}  // namespace rizevevi
