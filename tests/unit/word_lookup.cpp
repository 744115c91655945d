// The lookup of a word in the IgnoreList, the UserWordList and the main
// dictionary, counting the probes of the binary search.
#include "dictionary/word_lookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/known_words.hpp"
#include "dictionary/top_levels.hpp"
#include "dictionary/word_list.hpp"
#include "support/ready_store.hpp"
#include "support/refusing_xms.hpp"

namespace rizevevi {
namespace {

class WordLookup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing::prepare_store(store)); }

  // The main dictionary as the loader leaves it: words back to back, in order.
  void use_dictionary(const std::vector<std::string>& words) {
    testing::store_words(dictionaries.main_dictionary, words);
  }

  // The result of one lookup and the probes it cost.
  std::pair<Lookup, long> look_up(std::string_view word) {
    const Lookup known = is_known_word(dictionaries, word);
    return {known, dictionaries.main_dictionary.last_search().probes};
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
  xms.counters().moves = 0;
  EXPECT_EQ(look_up("DOG"), std::make_pair(Lookup::unknown, 0L));
  EXPECT_EQ(look_up("CAT"), std::make_pair(Lookup::known, 0L));
  EXPECT_EQ(xms.counters().moves, 0);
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
  for (const Case& c :
       {Case{{"CAT"}, "CATS", no}, Case{{"CATS"}, "CAT", no}, Case{{"CAT", "CATS"}, "CAT", yes},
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

TEST_F(WordLookup, AWordInAnyOfTheThreeIsKnown) {
  use_dictionary({"APPLE", "PEAR"});
  dictionaries.ignored_words.append("KIWI");
  dictionaries.user_words.append("MANGO");
  dictionaries.user_words.append("PEAR");
  for (const char* word : {"KIWI", "MANGO", "PEAR", "APPLE"})
    EXPECT_EQ(look_up(word).first, Lookup::known) << word;
  EXPECT_EQ(look_up("PLUM").first, Lookup::unknown);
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

// The midpoint rule over the words as they stand, in or out of order.
std::pair<bool, SearchState> reference_search(const std::vector<std::string>& words, std::string_view word) {
  return midpoint_search_plainly(words.size(), word,
                                 [&](std::size_t index) -> const std::string& { return words[index]; });
}

// Each of the words looked up, and a word beside each: the same answers and
// the same last search state as the plain midpoint rule over `words`.
void expect_midpoint_rule_for(MainDictionary& dictionary, const std::vector<std::string>& words,
                              const std::vector<std::string>& lookups, const std::string& label) {
  for (const std::string& lookup : lookups) {
    for (const std::string& word : {lookup, lookup + "'"}) {
      const auto [found, expected] = reference_search(words, word);
      ASSERT_EQ(dictionary.contains(word), found) << label << ": " << word;
      const SearchState& search = dictionary.last_search();
      ASSERT_EQ(std::tie(search.search_low, search.search_high, search.search_mid, search.probes),
                std::tie(expected.search_low, expected.search_high, expected.search_mid, expected.probes))
          << label << ": " << word;
    }
  }
}

// Words spread over the whole dictionary, thus.
void expect_midpoint_rule(MainDictionary& dictionary, const std::vector<std::string>& words,
                          const std::string& label) {
  std::vector<std::string> lookups;
  for (std::size_t i = 0; i < words.size(); i += 1 + words.size() / 3'000) lookups.push_back(words[i]);
  expect_midpoint_rule_for(dictionary, words, lookups, label);
}

// Shuffled dictionaries of every shape the search meets: the top levels
// alone, a range left below them, and ranges too long or too wide for one
// move (78-letter words), each against the plain midpoint rule.
TEST_F(WordLookup, OutOfOrderDictionariesFollowTheMidpointRule) {
  struct Case {
    std::size_t count;
    std::size_t length;  // 0: the short words of sorted_words
  };
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 0}, Case{100, 0}, Case{5'000, 0}, Case{150'000, 0},
                       Case{20'000, 78}}) {
    std::vector<std::string> words = sorted_words(c.count);
    if (c.length != 0) {
      for (std::string& word : words) word.resize(c.length, 'Q');
    }
    std::uint32_t state = 12'345;
    for (std::size_t i = words.size(); i > 1; --i) {
      state = state * 1'103'515'245u + 12'345u;
      std::swap(words[i - 1], words[state % i]);
    }
    use_dictionary(words);
    expect_midpoint_rule(dictionaries.main_dictionary, words,
                         std::to_string(c.count) + " words of length " + std::to_string(c.length));
  }
  EXPECT_EQ(xms.counters().failed_moves, 0);
}

// Words that share their first six or seven letters, so that their lengths
// straddle eight bytes and many agree in all of the first eight; and 45,000
// that share their first 32, more than the first levels hold, so that the
// ranges left below them are compared past the keys, where many a word
// begins the next: sorted and shuffled, each against the plain midpoint rule.
TEST_F(WordLookup, WordsAlikeInTheirFirstEightBytesFollowTheMidpointRule) {
  struct Case {
    std::string prefix;
    std::size_t count;
  };
  for (const Case& c :
       {Case{"ABCDEF", 5'000}, Case{"ABCDEFG", 5'000}, Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", 45'000}}) {
    std::vector<std::string> words = sorted_words(c.count);
    for (std::string& word : words) word.insert(0, c.prefix);
    use_dictionary(words);
    expect_midpoint_rule(dictionaries.main_dictionary, words, c.prefix + " sorted");
    std::uint32_t state = 54'321;
    for (std::size_t i = words.size(); i > 1; --i) {
      state = state * 1'103'515'245u + 12'345u;
      std::swap(words[i - 1], words[state % i]);
    }
    use_dictionary(words);
    expect_midpoint_rule(dictionaries.main_dictionary, words, c.prefix + " shuffled");
  }
  EXPECT_EQ(xms.counters().failed_moves, 0);
}

// The first levels' words are kept outside the store: a word written into
// the store afterwards, or a new dictionary of the same size, must be what
// the next lookup sees.
TEST_F(WordLookup, WhatIsWrittenToTheStoreIsWhatTheNextLookupSees) {
  std::vector<std::string> words = sorted_words(10'000);
  use_dictionary(words);
  expect_midpoint_rule(dictionaries.main_dictionary, words, "as loaded");

  // The midpoint of the whole dictionary, compared first by every lookup,
  // becomes a word of the same length that sorts after every other.
  const std::size_t middle = (words.size() - 1) / 2;
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < middle; ++i) offset += static_cast<std::uint32_t>(words[i].size() + 1);
  words[middle] = std::string(words[middle].size(), 'Z');
  store.store_word(offset, words[middle], static_cast<std::uint32_t>(words[middle].size() + 1));
  expect_midpoint_rule(dictionaries.main_dictionary, words, "middle rewritten");

  std::vector<std::string> others = words;
  for (std::string& word : others) word.insert(0, "X");
  use_dictionary(others);
  expect_midpoint_rule(dictionaries.main_dictionary, others, "reloaded");
  EXPECT_EQ(look_up(words[0]).first, Lookup::unknown);
}

// The index the search compares first below the table of the first levels,
// in the range left below it around index `near`: the word there is compared
// before others of its range.
std::size_t first_probe_below_the_table(std::size_t size, std::size_t near) {
  const int levels = std::min(TopLevels::most_levels, static_cast<int>(std::bit_width(size)) - 1);
  std::int64_t low = 0, high = static_cast<std::int64_t>(size) - 1;
  const auto target = static_cast<std::int64_t>(near);
  for (int level = 0; level < levels; ++level) {
    const std::int64_t mid = (low + high) / 2;
    if (target > mid) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return static_cast<std::size_t>((low + high) / 2);
}

// A sorted dictionary in every layout the store can hold: as append lays
// it, with an index entry pointed elsewhere after the load or between two
// appends (at a word the search compares before others of its range), with words longer than a window among
// the words, and laid by other means with the texts in the opposite order; each against the plain midpoint
// rule over the words as the index entries now give them, every word near a place changed included.
TEST_F(WordLookup, EveryLayoutOfASortedDictionaryFollowsTheMidpointRule) {
  const std::vector<std::string> sorted = sorted_words(60'000);
  // Where word `index` of words laid back to back from offset 0 starts.
  const auto offset_of = [](const std::vector<std::string>& words, std::size_t index) {
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < index; ++i) offset += static_cast<std::uint32_t>(words[i].size() + 1);
    return offset;
  };
  struct Laid {
    std::vector<std::string> words;  // as the index entries give them
    std::vector<std::size_t> changed;
  };
  struct Layout {
    const char* name;
    std::function<Laid(MainDictionary&)> lay;
  };
  for (const Layout& layout : {
           Layout{"appended",
                  [&](MainDictionary& dictionary) {
                    testing::store_words(dictionary, sorted);
                    return Laid{sorted, {}};
                  }},
           Layout{"an entry pointed elsewhere after the load",
                  [&](MainDictionary& dictionary) {
                    testing::store_words(dictionary, sorted);
                    const std::size_t moved = first_probe_below_the_table(sorted.size(), 30'000);
                    store.store_index_entry(static_cast<std::uint32_t>(moved), offset_of(sorted, 15'000));
                    Laid laid{sorted, {moved}};
                    laid.words[moved] = sorted[15'000];
                    return laid;
                  }},
           Layout{"an entry pointed elsewhere between two appends",
                  [&](MainDictionary& dictionary) {
                    testing::store_words(dictionary, {sorted.begin(), sorted.begin() + 40'000});
                    static_cast<void>(dictionary.word(0));  // what was appended is stored
                    const std::size_t moved = first_probe_below_the_table(sorted.size(), 5'000);
                    store.store_index_entry(static_cast<std::uint32_t>(moved), offset_of(sorted, 50'000));
                    for (std::size_t i = 40'000; i < sorted.size(); ++i)
                      EXPECT_TRUE(dictionary.append(sorted[i]));
                    Laid laid{sorted, {moved}};
                    laid.words[moved] = sorted[50'000];
                    return laid;
                  }},
           Layout{"words longer than a window among them",
                  [&](MainDictionary& dictionary) {
                    Laid laid{sorted, {}};
                    for (std::size_t i = 0; i < laid.words.size(); i += 997) {
                      laid.words[i] += std::string(90, 'Q');
                      laid.changed.push_back(i);
                    }
                    testing::store_words(dictionary, laid.words);
                    // The store keeps a window of each.
                    for (std::string& word : laid.words) word.resize(std::min<std::size_t>(word.size(), 80));
                    return laid;
                  }},
           Layout{"laid by other means, the texts in the opposite order",
                  [&](MainDictionary& dictionary) {
                    std::uint32_t offset = 0;
                    for (std::size_t i = sorted.size(); i-- > 0;) {
                      store.store_word(offset, sorted[i], static_cast<std::uint32_t>(sorted[i].size() + 1));
                      store.store_index_entry(static_cast<std::uint32_t>(i), offset);
                      offset += static_cast<std::uint32_t>(sorted[i].size() + 1);
                    }
                    dictionary = MainDictionary(store, sorted.size(), offset);
                    return Laid{sorted, {}};
                  }},
       }) {
    const Laid laid = layout.lay(dictionaries.main_dictionary);
    expect_midpoint_rule(dictionaries.main_dictionary, laid.words, layout.name);
    std::vector<std::string> near;
    for (const std::size_t place : laid.changed) {
      for (std::size_t i = place - std::min<std::size_t>(place, 40); i < std::min(place + 40, sorted.size());
           ++i)
        near.push_back(laid.words[i]);
    }
    expect_midpoint_rule_for(dictionaries.main_dictionary, laid.words, near, layout.name);
  }
  EXPECT_EQ(xms.counters().failed_moves, 0);
}

// Sorted words whose first three bytes are of every kind the first step
// tells apart: letters, bytes below A (an apostrophe, a hyphen, a digit),
// bytes above Z (lower case, above 127), and none, in words of one to four
// bytes: against the plain midpoint rule.
TEST_F(WordLookup, WordsOfEveryKindOfFirstBytesFollowTheMidpointRule) {
  const std::string alphabet = "'-0ABMYZa\xC9\xFF";
  std::vector<std::string> words;
  const auto add_all = [&](auto& self, const std::string& word) -> void {
    for (const char c : alphabet) {
      words.push_back(word + c);
      if (word.size() < 3) self(self, word + c);
    }
  };
  add_all(add_all, "");
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
  use_dictionary(words);
  expect_midpoint_rule(dictionaries.main_dictionary, words, "every kind");
}

// Words whose lengths straddle the memo's keys of eight bytes and its longest
// word of 16, many beginning others, some sharing all of their first eight or
// sixteen bytes with a known word: looked up again and again, in two orders,
// each answer is the first one's.
TEST_F(WordLookup, ARepeatedWordHasTheAnswerOfItsFirstLookup) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> known;
  for (const std::size_t length : {1, 7, 8, 9, 15, 16, 17, 24, 78})
    known.push_back(letters.substr(0, length));
  known.push_back(std::string(78, 'Q'));
  std::vector<std::string> unknown = {"ABCDEFGZ",          "ABCDEFGHZ",          "ABCDEFGHIJKLMNOZ",
                                      "ABCDEFGHIJKLMNOPZ", "ABCDEFGHIJKLMNOP'",  "AB",
                                      "ABCDEFGHIJ",        std::string(79, 'Q'), "B",
                                      "ABCDEFGHI'"};
  std::vector<std::string> dictionary = known;
  std::sort(dictionary.begin(), dictionary.end());
  use_dictionary(dictionary);
  std::vector<std::string> all = known;
  all.insert(all.end(), unknown.begin(), unknown.end());
  for (int round = 0; round < 4; ++round) {
    for (const std::string& word : all) {
      const bool is_known = std::find(known.begin(), known.end(), word) != known.end();
      EXPECT_EQ(look_up(word).first, is_known ? Lookup::known : Lookup::unknown)
          << word << ", round " << round;
    }
    std::reverse(all.begin(), all.end());
  }
}

// Far more words than the memo holds, each known word beside an unknown one
// that differs from it in its last byte only: every answer, the first time
// and the second, is the dictionary's.
TEST_F(WordLookup, AFullDictionaryLookedUpTwiceAnswersAlikeBothTimes) {
  const std::vector<std::string> words = sorted_words(max_dictionary_words);
  use_dictionary(words);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < words.size(); ++i) {
      ASSERT_EQ(look_up(words[i]).first, Lookup::known) << words[i] << ", round " << round;
      ASSERT_EQ(look_up(words[i] + "'").first, Lookup::unknown) << words[i] << ", round " << round;
    }
  }
}

// A known word looked up again is answered in conventional memory; an
// unknown one is searched for every time, so its search state is fresh.
TEST_F(WordLookup, AKnownWordLookedUpAgainCostsNoMove) {
  const std::vector<std::string> words = sorted_words(10'000);
  use_dictionary(words);
  ASSERT_EQ(look_up("ABC").first, Lookup::known);
  const long moves = xms.counters().moves;
  EXPECT_EQ(look_up("ABC").first, Lookup::known);
  EXPECT_EQ(xms.counters().moves, moves);
  for (int time = 0; time < 2; ++time) {
    const auto [known, probes] = look_up("ABC'");
    EXPECT_EQ(known, Lookup::unknown);
    EXPECT_EQ(probes, reference_search(words, "ABC'").second.probes) << "time " << time;
  }
}

// The first searches after the words went in probe the store, each probe a
// move or two, and build no table; once enough have been made, the table
// answers the first levels and only the range below it is moved. Both take
// the probes of the midpoint rule.
TEST_F(WordLookup, TheFirstSearchesProbeTheStoreAndLaterOnesTheTableAlike) {
  const std::vector<std::string> words = sorted_words(10'000);
  use_dictionary(words);
  struct Cost {
    long moves;
    long probes;
  };
  const auto cost_of = [&](std::string_view word) {
    const long before = xms.counters().moves;
    const auto [known, probes] = look_up(word);
    EXPECT_EQ(known, Lookup::unknown) << word;
    EXPECT_EQ(probes, reference_search(words, word).second.probes) << word;
    return Cost{xms.counters().moves - before, probes};
  };
  cost_of("A'");  // which stores the words the loading gathered
  const Cost first = cost_of("ABC'");
  EXPECT_LE(first.moves, 2 * first.probes);
  EXPECT_GT(first.moves, 2);
  for (std::size_t i = 0; i < 200; ++i) cost_of(words[i * 50] + "'");
  EXPECT_LE(cost_of("ABC'").moves, 2);
}

// Whatever changes the main dictionary after a word was found, the next
// lookup of that word asks the dictionary as it now stands.
TEST_F(WordLookup, AWordFoundBeforeAChangeIsLookedUpAfresh) {
  struct Change {
    const char* name;
    std::function<void(const std::vector<std::string>&)> apply;
  };
  const std::vector<std::string> words = sorted_words(10'000);
  const std::size_t middle = (words.size() - 1) / 2;
  const std::string& found = words[middle];
  for (const Change& change : {
           Change{"its word rewritten",
                  [&](const std::vector<std::string>& loaded) {
                    std::uint32_t offset = 0;
                    for (std::size_t i = 0; i < middle; ++i)
                      offset += static_cast<std::uint32_t>(loaded[i].size() + 1);
                    const std::string other(found.size(), 'Z');
                    store.store_word(offset, other, static_cast<std::uint32_t>(other.size() + 1));
                  }},
           Change{"cleared", [&](const std::vector<std::string>&) { dictionaries.main_dictionary.clear(); }},
           Change{"as many other words loaded",
                  [&](const std::vector<std::string>& loaded) {
                    std::vector<std::string> others = loaded;
                    for (std::string& word : others) word.insert(0, "X");
                    use_dictionary(others);
                  }},
           Change{"fewer words loaded",
                  [&](const std::vector<std::string>& loaded) {
                    use_dictionary(std::vector<std::string>(loaded.begin(), loaded.begin() + middle));
                  }},
       }) {
    use_dictionary(words);
    ASSERT_EQ(look_up(found).first, Lookup::known) << change.name;
    ASSERT_EQ(look_up(found).first, Lookup::known) << change.name;
    change.apply(words);
    EXPECT_EQ(look_up(found).first, Lookup::unknown) << change.name;
  }
}

// The memo forgets the word asked for least lately: one asked for between
// every two new words stays, however many come into its set.
TEST(KnownWords, AWordAskedForBetweenEveryTwoNewOnesStays) {
  KnownWords memo;
  memo.remember("HOT");
  for (int i = 0; i < 20'000; ++i) {
    const std::string word = "W" + std::to_string(i);
    ASSERT_FALSE(memo.holds(word)) << word;
    memo.remember(word);
    ASSERT_TRUE(memo.holds(word)) << word;
    ASSERT_TRUE(memo.holds("HOT")) << "after " << word;
  }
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

// The first eight bytes, the first highest, zeros after a shorter word; the
// bytes behind a word in the memory it lies in never count.
TEST(OrderKey, TheFirstEightBytesPaddedWithZeros) {
  const std::string_view behind = "ABCDEFGHIJ\xC9\xFF";
  struct Case {
    std::string_view word;
    std::uint64_t key;
  };
  for (const Case& c :
       {Case{behind.substr(0, 0), 0}, Case{behind.substr(0, 1), 0x4100'0000'0000'0000},
        Case{behind.substr(0, 2), 0x4142'0000'0000'0000}, Case{behind.substr(0, 3), 0x4142'4300'0000'0000},
        Case{behind.substr(0, 4), 0x4142'4344'0000'0000}, Case{behind.substr(0, 5), 0x4142'4344'4500'0000},
        Case{behind.substr(0, 6), 0x4142'4344'4546'0000}, Case{behind.substr(0, 7), 0x4142'4344'4546'4700},
        Case{behind.substr(0, 8), 0x4142'4344'4546'4748}, Case{behind.substr(0, 10), 0x4142'4344'4546'4748},
        Case{behind.substr(9, 3), 0x4AC9'FF00'0000'0000}, Case{behind.substr(11, 1), 0xFF00'0000'0000'0000},
        Case{behind.substr(6, 6), 0x4748'494A'C9FF'0000}}) {
    EXPECT_EQ(order_key(c.word), c.key) << c.word;
  }
}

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
