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
#include "text/letters.hpp"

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
  EXPECT_EQ(similar_enough_plainly(window, key), similar) << key << " against " << word;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimilarityCase,
    ::testing::Values(Case{"TEH", "THE", false}, Case{"HOUSE", "HORSE", true}, Case{"HELO", "HELLO", true},
                      Case{"RECIEVE", "RECEIVE", true}, Case{"AB", "A", false}, Case{"ABC", "AB", true},
                      Case{"XHOUSE", "HOUSE", false}, Case{"", "", false}, Case{"", "A", false},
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
    ASSERT_EQ(similar_enough(word, SimilarityKey(key)), similar_enough_plainly(word, key))
        << "round " << round << ", key of " << key.size() << ", span of " << word.size();
  }
}

// Every number of agreeing positions for every pair of lengths up to 40,
// the agreeing ones first or last: the border of the rule must fall at the
// same count whether the word ends within the first sixteen bytes or not.
// The bytes past the terminator repeat the key, so counting them would show.
TEST(Similarity, EveryCountOfMatchesAgainstTheRule) {
  for (std::size_t key_length = 1; key_length <= 40; ++key_length) {
    const std::string key(key_length, 'E');
    const SimilarityKey ready(key);
    for (std::size_t word_length = 1; word_length <= 40; ++word_length) {
      const std::size_t shorter = std::min(key_length, word_length);
      for (std::size_t matches = 0; matches <= shorter; ++matches) {
        for (const bool last : {false, true}) {
          Window window;
          window.fill('E');
          std::fill_n(window.begin(), word_length, 'f');
          std::fill_n(window.begin() + (last ? shorter - matches : 0), matches, 'e');
          window[word_length] = 0;
          EXPECT_EQ(similar_enough(window, ready), similar_enough_plainly(window, key))
              << matches << " of " << word_length << " against " << key_length
              << (last ? ", last" : ", first");
        }
      }
    }
  }
}

// Every byte of a key against every byte of a word, at places in each eight
// of the first sixteen bytes and past them, in a fetched window and in a
// span that ends with the word: the verdict hangs on that one position.
TEST(Similarity, EachByteMatchesOnlyItselfAndItsOtherCase) {
  for (const std::size_t place : {0, 5, 7, 8, 13, 15, 16, 21}) {
    const std::size_t length = place + 1;
    // One short of the matches needed, the rest differing.
    const std::size_t needed = (51 * length + 99) / 100;
    for (int key_code = 1; key_code <= 255; ++key_code) {
      std::string key(place, 'Q');
      key.push_back(static_cast<char>(key_code));
      const SimilarityKey ready(key);
      for (int word_code = 1; word_code <= 255; ++word_code) {
        Window window;
        window.fill(static_cast<std::uint8_t>(key_code));
        std::fill_n(window.begin(), place, 'R');
        std::fill_n(window.begin(), needed - 1, 'q');
        window[place] = static_cast<std::uint8_t>(word_code);
        window[length] = 0;
        const bool same = to_upper_letter(static_cast<std::uint8_t>(word_code)) ==
                          to_upper_letter(static_cast<std::uint8_t>(key_code));
        ASSERT_EQ(similar_enough(window, ready), same)
            << "key " << key_code << ", word " << word_code << ", at " << place;
        ASSERT_EQ(similar_enough(std::span(window).first(length), ready), same)
            << "key " << key_code << ", word " << word_code << ", at " << place << ", span of " << length;
      }
    }
  }
}

}  // namespace
}  // namespace rizevevi
