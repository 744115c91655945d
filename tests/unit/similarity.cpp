// The similarity test of the search for alternatives, on a fetched window.
#include "correct/similarity.hpp"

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

// A fetched window: the word and its terminator, then bytes that repeat the
// key, so that reading past the terminator would find extra matches.
Window window_holding(std::string_view word, std::string_view key) {
  Window window{};
  std::copy(key.begin(), key.end(), window.begin());
  std::copy(word.begin(), word.end(), window.begin());
  window[word.size()] = 0;
  return window;
}

struct Case {
  std::string key, word;
  bool similar;
};

class SimilarityCase : public ::testing::TestWithParam<Case> {};

TEST_P(SimilarityCase, MoreThanHalfOfTheLongerAligned) {
  const auto& [key, word, similar] = GetParam();
  Window window = window_holding(word, key);
  EXPECT_EQ(similar_enough(window, SimilarityKey(key)), similar) << key << " against " << word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimilarityCase,
    ::testing::Values(Case{"TEH", "THE", false}, Case{"HOUSE", "HORSE", true}, Case{"HELO", "HELLO", true},
                      Case{"RECIEVE", "RECEIVE", true}, Case{"AB", "A", false}, Case{"ABC", "AB", true},
                      Case{"XHOUSE", "HOUSE", false},
                      // 26 of 51 is 50 per cent once the fraction is dropped.
                      Case{std::string(51, 'A'), std::string(26, 'A') + std::string(25, 'B'), false},
                      Case{std::string(51, 'A'), std::string(27, 'A') + std::string(24, 'B'), true}));

// Every pair of lengths, with every position of the shorter agreeing: the
// most any two words of those lengths can match. Lengths too far apart are
// turned away before their letters are compared; the border must fall
// exactly where the percentage rule puts it.
TEST(Similarity, LengthsDecideOnlyWhereNoLettersCould) {
  for (std::size_t key_length = 1; key_length <= 80; ++key_length) {
    for (std::size_t word_length = 1; word_length <= 80; ++word_length) {
      const std::string key(key_length, 'E');
      Window window;
      window.fill('E');
      if (word_length < word_window) window[word_length] = 0;
      const std::size_t shorter = std::min(key_length, word_length),
                        longer = std::max(key_length, word_length);
      EXPECT_EQ(similar_enough(window, SimilarityKey(key)), 100 * shorter >= 51 * longer)
          << key_length << " against " << word_length;
    }
  }
}

TEST(Similarity, ComparesTheWordInUpperCaseAndLeavesItAsItWas) {
  Window window = window_holding("house", "");
  window[6] = 'x';
  const Window before = window;
  EXPECT_TRUE(similar_enough(window, SimilarityKey("HORSE")));
  EXPECT_EQ(WordStore::word_in(window), "house");
  EXPECT_EQ(window, before);
}

TEST(Similarity, KeyComparedInUpperCase) {
  Window window = window_holding("HOUSE", "");
  EXPECT_TRUE(similar_enough(window, SimilarityKey("horse")));
}

TEST(Similarity, WindowWithoutTerminatorIsAWordOf80) {
  Window window;
  window.fill('A');
  EXPECT_TRUE(similar_enough(window, SimilarityKey(std::string(80, 'A'))));
  // 41 of 80 is 51 per cent, 40 of 80 exactly half.
  EXPECT_TRUE(similar_enough(window, SimilarityKey(std::string(41, 'A'))));
  EXPECT_FALSE(similar_enough(window, SimilarityKey(std::string(40, 'A'))));
}

TEST(Similarity, CodesFrom128UpMatchOnlyThemselves) {
  for (int code = 128; code <= 255; ++code) {
    const auto c = static_cast<char>(code);
    // Flipping bit 5 is what a Latin-1 case mapping would do.
    const auto other = static_cast<char>(code ^ 0x20);
    const std::string key{c, c, 'Q'};
    Window same = window_holding(std::string{c, c, 'R'}, "");
    EXPECT_TRUE(similar_enough(same, SimilarityKey(key))) << "code " << code;
    EXPECT_EQ(same[0], code) << "code " << code;
    Window paired = window_holding(std::string{other, other, 'Q'}, "");
    EXPECT_FALSE(similar_enough(paired, SimilarityKey(key))) << "code " << code;
  }
}

// The eight-bytes-at-a-time reading against the rule taken a byte at a time,
// on windows of random bytes: letters next to the ones that fold ('@', '[',
// '`', '{'), codes from 128 up, terminators anywhere, spans not a multiple
// of eight long, and keys as long as the window or longer.
bool matches_by_the_rule(std::span<const std::uint8_t> word, std::string_view key) {
  std::size_t length = 0;
  while (length < word.size() && word[length] != 0) ++length;
  const std::size_t longer = std::max(length, key.size()), shorter = std::min(length, key.size());
  if (longer == 0) return false;
  std::size_t matches = 0;
  for (std::size_t i = 0; i < shorter; ++i) {
    const auto upper = [](std::uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
    if (upper(word[i]) == upper(static_cast<std::uint8_t>(key[i]))) ++matches;
  }
  return matches * 100 / longer > 50;
}

TEST(Similarity, AgreesWithTheRuleTakenAByteAtATime) {
  std::mt19937 random(20261222);
  const std::string alphabet = "aAzZ@[`{bB\x80\xC1\xE1\xFF'-0";
  const auto pick = [&] { return static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]); };
  for (int round = 0; round < 20'000; ++round) {
    std::vector<std::uint8_t> word(1 + random() % 88);
    for (auto& byte : word) byte = pick();
    if (random() % 4 != 0) word[random() % word.size()] = 0;
    std::string key(random() % 90, ' ');
    for (char& c : key) c = static_cast<char>(pick());
    // A key like the word, so that the border of the rule is reached often.
    if (random() % 2 == 0) {
      for (std::size_t i = 0; i < std::min(key.size(), word.size()); ++i) {
        if (random() % 3 != 0 && word[i] != 0)
          key[i] = static_cast<char>(word[i] ^ (random() % 2 ? 0x20 : 0));
      }
    }
    ASSERT_EQ(similar_enough(word, SimilarityKey(key)), matches_by_the_rule(word, key))
        << "round " << round << ", key of " << key.size() << ", span of " << word.size();
  }
}

}  // namespace
}  // namespace rizevevi
