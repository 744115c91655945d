// The similarity test of the search for alternatives in UTF-8: aligned
// characters, not bytes, on a fetched window.
#include "correct/character_similarity.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "store/word_store.hpp"

namespace rizevevi {
namespace {

using Window = std::array<std::uint8_t, word_window>;

// A fetched window: the word and its terminator, then bytes beyond ASCII
// and the key again, so that reading past the terminator would show.
Window window_holding(std::string_view word, std::string_view key) {
  Window window{};
  window.fill(0xC3);
  std::copy(key.begin(), key.end(), window.begin() + 40);
  std::copy(word.begin(), word.end(), window.begin());
  if (word.size() < window.size()) window[word.size()] = 0;
  return window;
}

struct Case {
  std::string key, word;
  bool similar;
};

class CharacterSimilarityCase : public ::testing::TestWithParam<Case> {};

TEST_P(CharacterSimilarityCase, MoreThanHalfOfTheLongerInCharacters) {
  const auto& [key, word, similar] = GetParam();
  const Window window = window_holding(word, key);
  EXPECT_EQ(CharacterSimilarityKey(key).similar(window), similar) << key << " against " << word;
  EXPECT_EQ(similar_in_characters_plainly(window, key), similar) << key << " against " << word;
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterSimilarityCase,
                         ::testing::Values(Case{"CAFE", "CAFÉ", true}, Case{"CAFÉ", "CAFE", true},
                                           Case{"ZURICH", "ZÜRICH", true},
                                           // 3 of 5 characters, though only 3 of 7 bytes.
                                           Case{"ABCDE", "ABCÉÉ", true}, Case{"ABCÉÉ", "ABCDE", true},
                                           // 1 of 2 characters is half, not more, though 2 of 3 bytes agree.
                                           Case{"ÉB", "ÉC", false}, Case{"ÉÉB", "ÉÉC", true},
                                           // Both in simple upper case, beyond ASCII too.
                                           Case{"ÉLAN", "élan", true}, Case{"élan", "ÉLAN", true},
                                           Case{"ΑΒΓ", "αβδ", true}, Case{"ÉÉ", "EE", false},
                                           // A combining mark is a character of its own here: É and E +
                                           // U+0301 differ, and the mark lengthens the word.
                                           Case{"CAFÉ", "CAFE\u0301", true}, Case{"ÉLA", "E\u0301LA", false},
                                           // A byte that is not UTF-8 is the same only as itself.
                                           Case{"\xE9\xE9", "\xE9\xE9", true}, Case{"\xE9\xE9", "éé", false},
                                           Case{"\xC9\xC9", "\xE9\xE9", false}, Case{"TH\xE9", "THE", true},
                                           Case{"", "", false}, Case{"", "É", false}));

TEST(CharacterSimilarity, WindowWithoutTerminatorIsTheWordThatFillsIt) {
  std::string word;
  for (int i = 0; i < 40; ++i) word += "É";
  Window window{};
  std::copy(word.begin(), word.end(), window.begin());
  std::string key;
  for (int i = 0; i < 21; ++i) key += "É";
  // 21 of 40 characters is 52 per cent, 20 of 40 exactly half.
  EXPECT_TRUE(CharacterSimilarityKey(key).similar(window));
  EXPECT_FALSE(CharacterSimilarityKey(key.substr(2)).similar(window));
  EXPECT_TRUE(CharacterSimilarityKey(word).similar(window));
}

// For an ASCII key and an ASCII word characters are bytes: the rule is the
// default's, and its eight-bytes-at-a-time form answers.
TEST(CharacterSimilarity, AsciiWordsAsTheDefaultHasThem) {
  for (const auto& [key, word] : std::vector<std::pair<std::string, std::string>>{
           {"HOUS", "HOUSE"}, {"TEH", "THE"}, {"RECIEVE", "RECEIVE"}, {"house", "HORSE"}, {"AB", "A"}}) {
    const Window window = window_holding(word, key);
    EXPECT_EQ(CharacterSimilarityKey(key).similar(window), similar_enough_plainly(window, key))
        << key << " against " << word;
  }
}

// The key made ready against the rule taken plainly, on windows of random
// characters: ASCII and two-, three- and four-byte characters that fold,
// marks, bytes that are not UTF-8, terminators anywhere, spans of any size.
TEST(CharacterSimilarity, AgreesWithTheRuleTakenPlainly) {
  std::mt19937 random(20270104);
  const std::vector<std::string> alphabet = {"a", "A", "e", "E",      "é", "É",        "ı",        "I",
                                             "'", "-", "€", "\u0301", "ß", "\xE9",     "\xC3",     "\x80",
                                             "z", "Z", "😀", "Ω",      "ω", "\xF0\x9F", "\xE2\x82", "0"};
  const auto text = [&](std::size_t characters) {
    std::string made;
    for (std::size_t i = 0; i < characters; ++i) made += alphabet[random() % alphabet.size()];
    return made;
  };
  for (int round = 0; round < 20'000; ++round) {
    // Every fifth word and key all ASCII, for the eight-bytes path.
    const bool ascii = random() % 5 == 0;
    std::string word = ascii ? std::string(random() % 20, 'E') : text(random() % 30);
    std::string key = ascii ? std::string(random() % 20, 'e') : text(random() % 30);
    if (ascii && !word.empty()) word[random() % word.size()] = 'x';
    std::vector<std::uint8_t> span(word.begin(), word.end());
    // Past the terminator, bytes beyond ASCII.
    span.resize(std::min<std::size_t>(span.size() + random() % 12, word_window), 0xC3);
    if (span.size() > word.size()) span[word.size()] = 0;
    if (span.empty()) span.push_back(0);
    ASSERT_EQ(CharacterSimilarityKey(key).similar(span), similar_in_characters_plainly(span, key))
        << "round " << round << ": " << key << " against " << word;
  }
}

}  // namespace
}  // namespace rizevevi
