// Cutting a page into runs: what becomes a word, what is stripped from its
// end and what separates it from the next.
#include "check/word_scanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "check/utf8_word_scanner.hpp"
#include "support/case_names.hpp"
#include "text/fast_path_check.hpp"
#include "text/text_encoding.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

// The bytes of a run's separator, or none: one byte, but a character of
// several with UTF-8.
struct Separator {
  std::optional<std::string> bytes;
  Separator() = default;
  Separator(char c) : bytes(std::string(1, c)) {}            // NOLINT(google-explicit-constructor)
  Separator(const char* text) : bytes(std::string(text)) {}  // NOLINT(google-explicit-constructor)
  friend bool operator==(const Separator&, const Separator&) = default;
};

struct Run {
  std::string word;
  std::size_t strip = 0;
  Separator separator;
  friend bool operator==(const Run&, const Run&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Run& run) {
    out << '[' << hex_bytes(run.word) << "] strip " << run.strip << " separator ";
    if (run.separator.bytes) return out << '[' << hex_bytes(*run.separator.bytes) << ']';
    return out << "none";
  }
};

// Every run of the page, scanning on from where each one ended, as the word
// loop does; also checks that the runs cover the page exactly, in order.
std::vector<Run> runs_of(std::string_view page, TextEncoding encoding = TextEncoding::code_page_437) {
  std::vector<Run> runs;
  std::size_t position = 0;
  while (position < page.size()) {
    const ScannedRun run =
        encoding == TextEncoding::utf8 ? scan_run_utf8(page, position) : scan_run(page, position);
    EXPECT_EQ(run.start, position);
    EXPECT_EQ(page.substr(run.start, run.word.size()), run.word);
    EXPECT_GT(run.end(), position) << "a run must consume something";
    Separator separator;
    if (run.has_separator())
      separator.bytes = std::string(page.substr(run.end() - run.separator_size, run.separator_size));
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
    {"UTF-8 is bytes, each a separator",
     "don’t",
     {{"don", 0, '\xe2'}, {"", 0, '\x80'}, {"", 0, '\x99'}, {"t", 0, {}}}},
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
  EXPECT_TRUE(run.has_separator());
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

// With UTF-8 the default's cases in ASCII cut every page alike.
std::vector<ScanCase> ascii_scan_cases() {
  std::vector<ScanCase> cases;
  std::copy_if(std::begin(scan_cases), std::end(scan_cases), std::back_inserter(cases),
               [](const ScanCase& c) {
                 return std::all_of(c.page.begin(), c.page.end(),
                                    [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
               });
  return cases;
}

class AsciiScanRunsWithUtf8 : public ::testing::TestWithParam<ScanCase> {};

TEST_P(AsciiScanRunsWithUtf8, CutsThePageIntoTheSameRuns) {
  EXPECT_EQ(runs_of(GetParam().page, TextEncoding::utf8), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, AsciiScanRunsWithUtf8, ::testing::ValuesIn(ascii_scan_cases()),
                         testing::NamedByCase{});

const std::string e_acute_80 = [] {
  std::string letters;
  for (int i = 0; i < 80; ++i) letters += "é";
  return letters;
}();
const std::string combining_acute = "\u0301";

const ScanCase utf8_scan_cases[] = {
    {"accented words whole",
     "café naïve Zürich résumé.",
     {{"café", 0, ' '}, {"naïve", 0, ' '}, {"Zürich", 0, ' '}, {"résumé", 0, '.'}}},
    {"combining mark inside a word", "re\u0301sume\u0301 x", {{"re\u0301sume\u0301", 0, ' '}, {"x", 0, {}}}},
    {"right single quote inside a word", "don’t", {{"don’t", 0, {}}}},
    {"right single quote at a word's end is stripped", "dogs’ bark", {{"dogs", 3, ' '}, {"bark", 0, {}}}},
    {"leading right single quote is a separator", "’tis", {{"", 0, "’"}, {"tis", 0, {}}}},
    {"quotes around a word separate",
     "“Yes,” she",
     {{"", 0, "“"}, {"Yes", 0, ','}, {"", 0, "”"}, {"", 0, ' '}, {"she", 0, {}}}},
    {"Latin-1 byte splits a word and is a separator", "caf\xe9s", {{"caf", 0, '\xe9'}, {"s", 0, {}}}},
    {"cut sequence: each byte a separator",
     "ab\xe2\x80"
     "cd",
     {{"ab", 0, '\xe2'}, {"", 0, '\x80'}, {"cd", 0, {}}}},
    {"overlong form: each byte a separator",
     "a\xc0\xaf"
     "b",
     {{"a", 0, '\xc0'}, {"", 0, '\xaf'}, {"b", 0, {}}}},
    {"wide characters are letters", "日本語です。", {{"日本語です", 0, "。"}}},
    {"Greek and Cyrillic letters", "Ελλάδα и Россия", {{"Ελλάδα", 0, ' '}, {"и", 0, ' '}, {"Россия", 0, {}}}},
    {"no-break space separates", "a\u00a0b", {{"a", 0, "\u00a0"}, {"b", 0, {}}}},
    {"emoji separates", "ok😀ok", {{"ok", 0, "😀"}, {"ok", 0, {}}}},
    {"digit after an accented letter separates", "é1", {{"é", 0, '1'}}},
    {"mark beginning a run is a separator", "\u0301a", {{"", 0, "\u0301"}, {"a", 0, {}}}},
    {"mark after a stripped hyphen goes with it", "a-\u0301 b", {{"a", 3, ' '}, {"b", 0, {}}}},
    {"mark after a stripped quote goes with it", "a’\u0301", {{"a", 5, {}}}},
    {"double hyphen after an accented word", "naïve--ness", {{"naïve", 0, '-'}, {"-ness", 0, {}}}},
    {"81 accented letters: 80, then 1", e_acute_80 + "é", {{e_acute_80, 0, {}}, {"é", 0, {}}}},
    {"the limit falls between a letter and its mark",
     std::string(79, 'e') + "é" + combining_acute,
     {{std::string(79, 'e') + "é", 0, {}}, {"", 0, "\u0301"}}},
    {"80th character a right single quote: stripped, no separator",
     std::string(79, 'a') + "’s",
     {{std::string(79, 'a'), 3, {}}, {"s", 0, {}}}},
};

class Utf8ScanRuns : public ::testing::TestWithParam<ScanCase> {};

TEST_P(Utf8ScanRuns, CutsThePageIntoTheseRuns) {
  EXPECT_EQ(runs_of(GetParam().page, TextEncoding::utf8), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8ScanRuns, ::testing::ValuesIn(utf8_scan_cases), testing::NamedByCase{});

// ASCII is taken eight bytes at a time: a character from 128 up ends a word
// or runs it on as it is a letter, a mark or ’, at every place of such a
// group, and the word is looked up as the plain form gives it.
TEST(ScanRunUtf8, EveryCharacterBeyondAsciiAtEveryPlaceOfAGroupOfEight) {
  const std::string letters = "AbCdEfGhIjKlMnOpQ";
  const struct {
    std::string character;
    bool runs_on;
  } characters[] = {{"é", true},  {"Ж", true},     {"語", true},        {"\u0301", true}, {"’", true},
                    {"“", false}, {"\xe9", false}, {"\xe2\x80", false}, {"😀", false},     {"\u00a0", false}};
  for (const auto& [character, runs_on] : characters) {
    for (std::size_t size = 1; size < letters.size(); ++size) {
      for (const std::string& before : {std::string(), std::string("ab ")}) {
        const std::string page = before + letters.substr(0, size) + character + "yZ.";
        const std::string word = page.substr(before.size(), size + (runs_on ? character.size() + 2 : 0));
        SCOPED_TRACE(hex_bytes(character) + " after " + std::to_string(size));
        const RunExtent run = scan_extent_utf8(page, before.size());
        ASSERT_EQ(page.substr(run.start, run.word_size), word);
        ASSERT_EQ(Utf8LookupWord(page, run).view(), utf8_lookup_word_plainly(word));
      }
    }
  }
}

TEST(Utf8LookupWord, UpperCaseBySimpleMappingsWithTheRightQuoteAsAnApostrophe) {
  const struct {
    std::string word;
    std::string looked_up;
  } cases[] = {
      {"café", "CAFÉ"},
      {"naïve", "NAÏVE"},
      {"Zürich", "ZÜRICH"},
      {"Atatürk", "ATATÜRK"},
      {"don’t", "DON'T"},
      {"don't", "DON'T"},
      {"rock’n’roll", "ROCK'N'ROLL"},
      // A letter and its combining mark are looked up as the one character
      // Unicode composes them to, as the dictionary holds the word.
      {"re\u0301sume\u0301", "RÉSUMÉ"},
      {"cafe\u0301", "CAFÉ"},
      // A mark with no composed form stays, in Unicode's order of marks.
      {"q\u0301", "Q\u0301"},
      {"a\u0323\u0302", "Ậ"},
      {"straße", "STRAßE"},
      {"σοφός", "ΣΟΦΌΣ"},
      {"ǆungla", "ǄUNGLA"},
      {"日本語", "日本語"},
      // Mappings that change a character's size: ı to I, ſ to S, ɐ to Ɐ.
      {"ıſɐ", "ISⱯ"},
      {"well-known", "WELL-KNOWN"},
  };
  for (const auto& [word, looked_up] : cases) {
    SCOPED_TRACE(word);
    // At the page's end, where the eight-byte path has no room, and inside it.
    EXPECT_EQ(Utf8LookupWord(word, 0, word.size()).view(), looked_up);
    const std::string page = "x " + word + " and the rest of the page";
    EXPECT_EQ(Utf8LookupWord(page, 2, word.size()).view(), looked_up);
    EXPECT_EQ(utf8_lookup_word_plainly(word), looked_up);
  }
}

// Eighty letters of four bytes each, each upper-cased to four bytes: the
// longest word a buffer must hold.
TEST(Utf8LookupWord, HoldsEightyCharactersOfFourBytes) {
  std::string word, looked_up;
  for (int i = 0; i < 80; ++i) {
    word += "𐐨";
    looked_up += "𐐀";
  }
  const std::string page = word + "𐐨 rest";
  const RunExtent run = scan_extent_utf8(page, 0);
  ASSERT_EQ(run.word_size, word.size());
  EXPECT_EQ(Utf8LookupWord(page, run).view(), looked_up);
}

// Separators are passed eight bytes at a time, a character beyond ASCII
// decoded where one stands: a stretch of them ends at the first letter or
// hyphen, at whatever place of such a group it stands, or at the page's end.
TEST(NextWordStartUtf8, EveryCharacterAtEveryPlaceOfAGroupOfEight) {
  using namespace std::string_literals;
  const std::string separators = " “,’\xff\u00a0.\t\0!«»😀\x80"s;
  const struct {
    std::string character;
    bool starts;
  } characters[] = {{"a", true},       {"é", true},  {"語", true},    {"-", true},  {"’", false},
                    {"\u0301", false}, {"”", false}, {"\xe9", false}, {"7", false}, {"'", false}};
  for (const auto& [character, starts] : characters) {
    for (std::size_t size = 0; size <= separators.size();
         size = utf8_prefix_size(separators, utf8_length(separators.substr(0, size)) + 1)) {
      SCOPED_TRACE(hex_bytes(character) + " after " + std::to_string(size));
      const std::string page = separators.substr(0, size) + character + ". ’";
      ASSERT_EQ(next_word_start_utf8(page, 0), starts ? size : page.size());
      if (size == separators.size()) break;
    }
  }
}

// Every character from U+0080 to U+FFFF and some beyond is to a run what
// its Unicode category says.
TEST(ScannedCharacter, IsWhatItsCategorySays) {
  for (char32_t code = 0x80; code < 0x20000; ++code) {
    if (code >= 0xD800 && code < 0xE000) continue;
    const std::string text = utf8_of(code);
    const WordPart expected = code == U'\u2019'         ? WordPart::apostrophe
                              : is_unicode_letter(code) ? WordPart::letter
                              : is_combining_mark(code) ? WordPart::mark
                                                        : WordPart::other;
    const ScannedCharacter scanned = scanned_character(text + "x");
    ASSERT_EQ(scanned.part, expected) << std::hex << static_cast<unsigned>(code);
    ASSERT_EQ(scanned.size, text.size()) << std::hex << static_cast<unsigned>(code);
  }
}

TEST(IsLookedUpUtf8, OnlyWordsThatBeginWithALetter) {
  EXPECT_TRUE(is_looked_up_utf8("É"));
  EXPECT_TRUE(is_looked_up_utf8("A"));
  EXPECT_TRUE(is_looked_up_utf8("語"));
  EXPECT_FALSE(is_looked_up_utf8(""));
  EXPECT_FALSE(is_looked_up_utf8("-É"));
  EXPECT_FALSE(is_looked_up_utf8("\u0301A"));
  EXPECT_FALSE(is_looked_up_utf8("\xc9"));
}

}  // namespace
}  // namespace rizevevi
