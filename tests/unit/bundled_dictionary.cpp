// The vocra.dic the build bundles, loaded as the checker loads it: every
// word of it is known, and every word with one letter changed is unknown
// unless that is a word of it too. Its words with accents are there in
// UTF-8 and upper case, sorted by their bytes with the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictionary/word_lookup.hpp"
#include "support/dictionary_setup.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

std::string bundled_text() {
  std::ifstream in(RIZEVEVI_BUNDLED_DICTIONARY, std::ios::binary);
  EXPECT_TRUE(in) << RIZEVEVI_BUNDLED_DICTIONARY;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines, each ending in CR LF, read apart from the program's loader.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
    lines.push_back(text.substr(0, end));
  }
  EXPECT_TRUE(text.empty()) << "after the last line end: " << text;
  return lines;
}

// Calls visit(gapped, at, own) for every letter A to Z of every word in
// turn, with `gapped` the word with that letter, `own`, replaced by a gap at
// `at`. Visit may change the gap but leaves the rest of `gapped` as it was.
template <typename Visit>
void for_each_gap(const std::vector<std::string_view>& words, Visit visit) {
  constexpr char gap = '?';
  std::string gapped;
  for (std::string_view word : words) {
    gapped = word;
    for (std::size_t at = 0; at < gapped.size(); ++at) {
      const char own = gapped[at];
      if (own < 'A' || own > 'Z') continue;
      gapped[at] = gap;
      visit(gapped, at, own);
      gapped[at] = own;
    }
  }
}

std::uint32_t bit_of(char letter) { return std::uint32_t{1} << (letter - 'A'); }

// The expected answers, apart from the program's own search: for each gap of
// for_each_gap in turn, the letters that fill it to make a word of the
// dictionary, one bit each. A form is a word exactly when its letter is
// among them, so the test looks in a map once a gap rather than once a form.
std::vector<std::uint32_t> gap_fillers(const std::vector<std::string_view>& words) {
  std::unordered_map<std::string, std::uint32_t> by_gapped;
  std::vector<const std::uint32_t*> in_turn;
  // A map's values stay where they are as it grows.
  for_each_gap(words, [&](const std::string& gapped, std::size_t, char own) {
    std::uint32_t& fillers = by_gapped[gapped];
    fillers |= bit_of(own);
    in_turn.push_back(&fillers);
  });
  std::vector<std::uint32_t> fillers;
  fillers.reserve(in_turn.size());
  for (const std::uint32_t* each : in_turn) fillers.push_back(*each);
  return fillers;
}

// Lookups whose answer was wrong: how many, and the first few of them.
struct WrongAnswers {
  std::size_t count = 0;
  std::vector<std::string> first;

  void add(std::string_view word) {
    if (count++ < 10) first.emplace_back(word);
  }
};

std::ostream& operator<<(std::ostream& out, const WrongAnswers& wrong) {
  out << wrong.count << " wrong, among them";
  for (const std::string& word : wrong.first) out << ' ' << word;
  return out;
}

class BundledDictionary : public testing::DictionarySetup {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DictionarySetup::SetUp());
    dir.write("vocra.dic", text);
    ASSERT_NO_FATAL_FAILURE(static_cast<void>(load()));
    ASSERT_FALSE(words.empty());
    // The lookups below are all answered by the main dictionary.
    ASSERT_EQ(dictionaries.main_dictionary.size(), words.size());
    ASSERT_EQ(dictionaries.user_words.size(), 0u);
  }

  const std::string text = bundled_text();
  const std::vector<std::string_view> words = lines_of(text);
};

TEST_F(BundledDictionary, EveryWordIsKnown) {
  WrongAnswers unknown;
  for (std::string_view word : words) {
    if (!known(word)) unknown.add(word);
  }
  EXPECT_EQ(unknown.count, 0u) << unknown;
}

// Every letter of every word in turn becomes each of the 25 others: among
// the forms are those that sort just beside the word, those that share all
// of it but its last letter, and words of the dictionary.
TEST_F(BundledDictionary, AWordWithOneLetterChangedIsUnknownUnlessItIsAWordToo) {
  const std::vector<std::uint32_t> fillers = gap_fillers(words);
  std::size_t gaps = 0;
  WrongAnswers wrong;
  for_each_gap(words, [&](std::string& changed, std::size_t at, char own) {
    const std::uint32_t listed = fillers[gaps++];
    for (char other = 'A'; other <= 'Z'; ++other) {
      if (other == own) continue;
      changed[at] = other;
      if (known(changed) != ((listed & bit_of(other)) != 0)) wrong.add(changed);
    }
  });
  EXPECT_EQ(wrong.count, 0u) << wrong;
}

// Words with accents, as their UTF-8 bytes.
const std::string_view accented_words[] = {
    "CAF\xC3\x89",                // CAFÉ
    "Z\xC3\x9CRICH",              // ZÜRICH
    "ATAT\xC3\x9CRK",             // ATATÜRK
    "NAIVET\xC3\x89",             // NAIVETÉ
    "SM\xC3\x96RG\xC3\x85SBORD",  // SMÖRGÅSBORD
    "\xC3\x89LAN",                // ÉLAN
    "FIANC\xC3\x89\x45'S",        // FIANCÉE'S
};

// A word with accents comes after every word of ASCII that begins with what
// stands before its first accent (CAFÉ after CAFTANS, ZÜRICH after ZZZ, ÉLAN
// after every word of ASCII), as the lookup's binary search compares unsigned
// bytes.
TEST_F(BundledDictionary, WordsWithAccentsInUpperCaseAndByteOrder) {
  for (std::size_t i = 1; i < words.size(); ++i) {
    ASSERT_LT(words[i - 1], words[i]) << "line " << i + 1;  // string_view compares unsigned bytes
  }
  for (const std::string_view accented : accented_words) {
    SCOPED_TRACE(accented);
    const auto at = std::find(words.begin(), words.end(), accented);
    ASSERT_NE(at, words.end());
    EXPECT_TRUE(known(accented));
    const auto first_accent = std::find_if(accented.begin(), accented.end(),
                                           [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    const std::string_view prefix(accented.begin(), first_accent);
    const auto ascii_after = std::find_if(at, words.end(), [prefix](std::string_view word) {
      return word.starts_with(prefix) && !holds_utf8_beyond_ascii(word);
    });
    EXPECT_EQ(ascii_after, words.end()) << "after it: " << *ascii_after;
  }
}

// No word holds a letter its simple upper-case mapping would change.
TEST_F(BundledDictionary, EveryWordIsInUpperCaseAndUtf8) {
  WrongAnswers wrong;
  std::size_t beyond_ascii = 0;
  for (std::string_view word : words) {
    if (!is_well_formed_utf8(word) || utf8_upper_cased(word) != word) wrong.add(word);
    if (holds_utf8_beyond_ascii(word)) ++beyond_ascii;
  }
  EXPECT_EQ(wrong.count, 0u) << wrong;
  EXPECT_GT(beyond_ascii, 250u);
}

}  // namespace
}  // namespace rizevevi
