// The lookup of a word in the IgnoreList, the UserWordList and the main
// dictionary, counting the extended-memory moves of the binary search.
#include "dictionary/word_lookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/word_list.hpp"
#include "support/ready_store.hpp"
#include "support/refusing_xms.hpp"

namespace rizevevi {
namespace {

// One probe of the main dictionary: an index entry, then the word's window.
constexpr long moves_per_probe = 2;

class WordLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::prepare_store(store));
  }

  // The main dictionary as the loader leaves it: words back to back, in order.
  void use_dictionary(const std::vector<std::string>& words) {
    testing::store_words(dictionaries.main_dictionary, words);
  }

  // The result of one lookup and the probes it cost.
  std::pair<Lookup, long> look_up(std::string_view word) {
    xms.counters().moves = 0;
    const Lookup known = is_known_word(dictionaries, word);
    EXPECT_EQ(xms.counters().moves % moves_per_probe, 0);
    return {known, xms.counters().moves / moves_per_probe};
  }

  RefusingXms xms;
  WordStore store{xms};
  Dictionaries dictionaries{store};
};

// 150,000 distinct words of one to four letters in sorted order, so that
// many of them begin others (A, AA, AAA, AAAA, AAAB, ...).
std::vector<std::string> sorted_words(std::size_t count) {
  std::vector<std::string> words;
  std::string word;
  const auto add_all = [&](auto& self, std::size_t length) -> void {
    for (char c = 'A'; c <= 'Z' && words.size() < count; ++c) {
      word.push_back(c);
      words.push_back(word);
      if (length < 4) self(self, length + 1);
      word.pop_back();
    }
  };
  add_all(add_all, 1);
  return words;
}

TEST_F(WordLookup, EveryWordOfAFullDictionaryInAtMost18Probes) {
  const std::vector<std::string> words = sorted_words(max_dictionary_words);
  ASSERT_EQ(words.size(), static_cast<std::size_t>(max_dictionary_words));
  ASSERT_TRUE(std::is_sorted(words.begin(), words.end()));
  use_dictionary(words);
  long most = 0;
  for (const std::string& word : words) {
    const auto [known, probes] = look_up(word);
    ASSERT_EQ(known, Lookup::known) << word;
    most = std::max(most, probes);
  }
  EXPECT_LE(most, 18);
  EXPECT_EQ(xms.counters().failed_moves, 0);
}

TEST_F(WordLookup, WordsBetweenTheWordsOfAFullDictionaryAreUnknown) {
  const std::vector<std::string> words = sorted_words(max_dictionary_words);
  use_dictionary(words);
  // An apostrophe sorts below every letter: WORD' lies between WORD and the next word.
  for (std::size_t i = 0; i < words.size(); i += 7) {
    const auto [known, probes] = look_up(words[i] + "'");
    ASSERT_EQ(known, Lookup::unknown) << words[i];
    ASSERT_LE(probes, 18) << words[i];
  }
}

TEST_F(WordLookup, BeforeTheFirstAndAfterTheLastStayInsideTheDictionary) {
  // Behind the last entry lies a trap: an index entry pointing at the word
  // looked up. A probe past the end would find it.
  use_dictionary({"BEE", "CAT", "DOG", "ZEBRA"});
  store.store_word(100, "ZOO", 4);
  store.store_index_entry(4, 100);
  for (const char* word : {"AARDVARK", "ZOO", "ZZZZ"}) {
    const auto [known, probes] = look_up(word);
    EXPECT_EQ(known, Lookup::unknown) << word;
    EXPECT_LE(probes, 3) << word;
    const SearchState& search = dictionaries.main_dictionary.last_search();
    EXPECT_GE(search.search_mid, 0) << word;
    EXPECT_LT(search.search_mid, static_cast<std::int32_t>(dictionaries.main_dictionary.size())) << word;
  }
  EXPECT_EQ(xms.counters().failed_moves, 0);
}

TEST_F(WordLookup, EmptyDictionaryIsNeverProbed) {
  use_dictionary({});
  dictionaries.user_words.append("CAT");
  EXPECT_EQ(look_up("DOG"), std::make_pair(Lookup::unknown, 0L));
  EXPECT_EQ(look_up("CAT"), std::make_pair(Lookup::known, 0L));
}

TEST_F(WordLookup, OneWordDictionaryCostsOneProbe) {
  use_dictionary({"MIDDLE"});
  EXPECT_EQ(look_up("MIDDLE"), std::make_pair(Lookup::known, 1L));
  EXPECT_EQ(look_up("EARLY"), std::make_pair(Lookup::unknown, 1L));
  EXPECT_EQ(look_up("ZEALOUS"), std::make_pair(Lookup::unknown, 1L));
}

TEST_F(WordLookup, AWordThatBeginsAnotherIsNotIt) {
  struct Case {
    std::vector<std::string> dictionary;
    std::string word;
    Lookup known;
  };
  const std::string longest(78, 'Q');
  constexpr Lookup no = Lookup::unknown, yes = Lookup::known;
  for (const Case& c : {Case{{"CAT"}, "CATS", no}, Case{{"CATS"}, "CAT", no}, Case{{"CAT", "CATS"}, "CAT", yes},
                        Case{{"CAT", "CATS"}, "CATS", yes}, Case{{"CA", "CAT", "CATS"}, "CATSS", no},
                        Case{{"A", longest}, longest, yes}, Case{{"A", longest}, longest + "Q", no},
                        Case{{"A", longest}, longest + "QQ", no}, Case{{"A", longest}, longest + "QQQQQQQ", no},
                        Case{{"A", longest}, longest.substr(1), no}}) {
    use_dictionary(c.dictionary);
    EXPECT_EQ(look_up(c.word).first, c.known) << c.word << " in " << c.dictionary.size();
  }
}

TEST_F(WordLookup, BytesAbove127SortAfterTheLetters) {
  // In unsigned order 0xC9 comes after Z; a signed comparison would steer
  // the search the wrong way and miss these words.
  use_dictionary({"ABC", "MNO", "XYZ", "\xC9T\xC9", "\xFF"});
  EXPECT_EQ(look_up("\xC9T\xC9").first, Lookup::known);
  EXPECT_EQ(look_up("\xFF").first, Lookup::known);
  EXPECT_EQ(look_up("ABC").first, Lookup::known);
}

TEST_F(WordLookup, ListsAreSearchedBeforeTheDictionaryAndCostNoMove) {
  use_dictionary({"APPLE", "PEAR"});
  dictionaries.ignored_words.append("KIWI");
  dictionaries.user_words.append("MANGO");
  dictionaries.user_words.append("PEAR");
  EXPECT_EQ(look_up("KIWI"), std::make_pair(Lookup::known, 0L));
  EXPECT_EQ(look_up("MANGO"), std::make_pair(Lookup::known, 0L));
  EXPECT_EQ(look_up("PEAR"), std::make_pair(Lookup::known, 0L));
  EXPECT_EQ(look_up("APPLE").first, Lookup::known);
}

TEST_F(WordLookup, LowerCaseEntriesNeverMatch) {
  use_dictionary({"APPLE", "pear"});
  dictionaries.user_words.append("mango");
  EXPECT_EQ(look_up("PEAR").first, Lookup::unknown);
  EXPECT_EQ(look_up("MANGO").first, Lookup::unknown);
}

TEST_F(WordLookup, AWordAddedIsKnownFromTheNextLookupOn) {
  use_dictionary({"APPLE"});
  const std::string long_word(85, 'Q');
  EXPECT_EQ(look_up(long_word).first, Lookup::unknown);
  dictionaries.user_words.append(long_word);
  EXPECT_EQ(look_up(long_word).first, Lookup::known);
  EXPECT_EQ(look_up(long_word.substr(0, 78)).first, Lookup::unknown);
}

struct Order {
  const char* a;
  const char* b;
  int sign;
};

class CompareWords : public ::testing::TestWithParam<Order> {};

TEST_P(CompareWords, ByUnsignedBytesShorterFirst) {
  const Order& o = GetParam();
  const auto sign = [](int value) { return (value > 0) - (value < 0); };
  EXPECT_EQ(sign(compare_words(o.a, o.b)), o.sign);
  EXPECT_EQ(sign(compare_words(o.b, o.a)), -o.sign);
}

INSTANTIATE_TEST_SUITE_P(WordLookup, CompareWords,
                         ::testing::Values(Order{"CAT", "CAT", 0}, Order{"", "", 0}, Order{"CAT", "CATS", -1},
                                           Order{"", "A", -1}, Order{"CAT", "COT", -1},
                                           Order{"Z", "\x80", -1}, Order{"DON'T", "DONE", -1},
                                           Order{"WELL-KNOWN", "WELLS", -1}, Order{"CAT", "cat", -1}));

TEST(WordList, KeepsTheOrderOfAdditionAndEndsFull) {
  WordList list(3);
  EXPECT_TRUE(list.append("ZED"));
  EXPECT_TRUE(list.append("ALPHA"));
  EXPECT_TRUE(list.append("ZED"));
  EXPECT_TRUE(list.full());
  EXPECT_FALSE(list.append("MID"));
  EXPECT_EQ(std::vector<std::string>(list.words().begin(), list.words().end()),
            (std::vector<std::string>{"ZED", "ALPHA", "ZED"}));
  EXPECT_FALSE(list.contains("MID"));
}

TEST(WordList, ContainsIsExactByteForByte) {
  WordList list(10);
  list.append("CAT");
  list.append("");
  for (const char* absent : {"CA", "CATS", "cat", "CAT "}) EXPECT_FALSE(list.contains(absent)) << absent;
  EXPECT_TRUE(list.contains("CAT"));
  EXPECT_TRUE(list.contains(""));
}

TEST(WordList, ACopyStandsOnItsOwn) {
  WordList list(max_user_words);
  for (int i = 0; i < 1'000; ++i) list.append("W" + std::to_string(i));
  WordList copy = list;
  list.clear();
  list.append("NEW");
  EXPECT_EQ(copy.size(), 1'000u);
  EXPECT_TRUE(copy.contains("W999"));
  EXPECT_FALSE(copy.contains("NEW"));
  EXPECT_FALSE(list.contains("W999"));
}

}  // namespace
}  // namespace rizevevi
