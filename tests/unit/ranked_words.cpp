// The ranking of key C's offers: misspellings with the correction that
// comes first over a small dictionary with its commonness levels, and
// dictionaries of every shape ranked without a fault.
#include "correct/ranked_words.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host_file_layer.hpp"
#include "support/case_names.hpp"
#include "support/ready_store.hpp"
#include "support/refusing_xms.hpp"

namespace rizevevi {
namespace {

const std::string fixtures = std::string(RIZEVEVI_FIXTURES) + "/ranked";

std::vector<std::string> fixture_words(const std::string& name = "offers.dic") {
  std::ifstream in(fixtures + "/" + name);
  EXPECT_TRUE(in);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) words.push_back(line);
  return words;
}

class Ranking : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing::prepare_store(store)); }

  void use(const std::vector<std::string>& words) {
    ASSERT_NO_FATAL_FAILURE(testing::store_words(dictionary, words));
  }
  // The fixture's words, with or without its commonness file.
  void use_fixture(bool with_levels) {
    ASSERT_NO_FATAL_FAILURE(use(fixture_words()));
    if (with_levels) {
      HostFileLayer files(fixtures);
      levels = read_commonness(files, fixtures + "/offers.frq", dictionary);
      ASSERT_FALSE(levels.empty());
    }
  }
  std::vector<std::string> offers(std::string_view lookup_word,
                                  TextEncoding encoding = TextEncoding::code_page_437) {
    return ranked_alternatives({dictionary, user_words, levels}, lookup_word, encoding);
  }

  RefusingXms xms;
  WordStore store{xms};
  MainDictionary dictionary{store};
  std::vector<std::string> user_words;
  CommonnessLevels levels;
};

struct Misspelling {
  std::string name;
  std::string first;
};

void PrintTo(const Misspelling& c, std::ostream* out) { *out << c.name << " -> " << c.first; }

class FirstOffer : public Ranking, public ::testing::WithParamInterface<Misspelling> {};

TEST_P(FirstOffer, IsTheCorrection) {
  ASSERT_NO_FATAL_FAILURE(use_fixture(true));
  const std::vector<std::string> offered = offers(GetParam().name);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), GetParam().first) << ::testing::PrintToString(offered);
  // Where every word is ASCII, characters are bytes: UTF-8 ranks alike.
  EXPECT_EQ(offers(GetParam().name, TextEncoding::utf8), offered);
}

// Letters swapped, doubled or left out, a vowel for another, letters alike
// in sound, a lost apostrophe; the word is looked up in upper case.
INSTANTIATE_TEST_SUITE_P(
    Slips, FirstOffer,
    ::testing::Values(Misspelling{"TEH", "THE"}, Misspelling{"RECIEVE", "RECEIVE"},
                      Misspelling{"ACCOMODATE", "ACCOMMODATE"}, Misspelling{"GOVERMENT", "GOVERNMENT"},
                      Misspelling{"NECCESSARY", "NECESSARY"}, Misspelling{"WICH", "WHICH"},
                      Misspelling{"TRUELY", "TRULY"}, Misspelling{"SEPERATE", "SEPARATE"},
                      Misspelling{"OCCURED", "OCCURRED"}, Misspelling{"BEGINING", "BEGINNING"},
                      Misspelling{"DEFINATELY", "DEFINITELY"}, Misspelling{"UNTILL", "UNTIL"},
                      Misspelling{"WIERD", "WEIRD"}, Misspelling{"BECUASE", "BECAUSE"},
                      Misspelling{"FYSICS", "PHYSICS"}, Misspelling{"DONT", "DON'T"},
                      Misspelling{"ACHEIVE", "ACHIEVE"}, Misspelling{"ADRESS", "ADDRESS"},
                      Misspelling{"CALENDER", "CALENDAR"}, Misspelling{"TOMMOROW", "TOMORROW"},
                      Misspelling{"THIER", "THEIR"}, Misspelling{"FREIND", "FRIEND"},
                      Misspelling{"ENVIROMENT", "ENVIRONMENT"}, Misspelling{"EXISTANCE", "EXISTENCE"},
                      Misspelling{"PUBLICALLY", "PUBLICLY"}, Misspelling{"RECOMEND", "RECOMMEND"},
                      Misspelling{"SUCCESFUL", "SUCCESSFUL"}, Misspelling{"BELEIVE", "BELIEVE"},
                      Misspelling{"FORIEGN", "FOREIGN"}, Misspelling{"KNOWLEGE", "KNOWLEDGE"}),
    testing::NamedByCase{});

// FINELLY is one letter from FINELY and one vowel from FINALLY: how common
// each is decides.
TEST_F(Ranking, CommonnessDecidesBetweenWordsAlike) {
  ASSERT_NO_FATAL_FAILURE(use_fixture(false));
  ASSERT_FALSE(offers("FINELLY").empty());
  EXPECT_EQ(offers("FINELLY").front(), "FINELY");
  HostFileLayer files(fixtures);
  levels = read_commonness(files, fixtures + "/offers.frq", dictionary);
  EXPECT_EQ(offers("FINELLY").front(), "FINALLY");
}

// A word nothing in the dictionary resembles gets no offer at all.
TEST_F(Ranking, NothingPlausible) {
  ASSERT_NO_FATAL_FAILURE(use_fixture(true));
  EXPECT_EQ(offers("XQZJV"), std::vector<std::string>{});
}

// However many words lie within reach, the offers stop at ten.
TEST_F(Ranking, TenOffersAtMost) {
  std::vector<std::string> words;
  for (char c = 'A'; c <= 'Z'; ++c) words.push_back(std::string("CA") + c);
  ASSERT_NO_FATAL_FAILURE(use(words));
  const std::vector<std::string> offered = offers("CAQ");
  EXPECT_EQ(offered.size(), 10u);
  EXPECT_EQ(offered.front(), "CAK") << "the letter that sounds as Q";
}

// Any vocra.dic: out of order, words twice, lower case, an empty word, one
// of 78 characters, codes above 127. Each word comes once, in upper case,
// and never the word itself.
TEST_F(Ranking, DictionaryOfAnyShape) {
  ASSERT_NO_FATAL_FAILURE(use({"THEM", "", "the", "THE", std::string(78, 'T'), "TH\xE9", "THE", "TEH", "A"}));
  user_words = {"THE", "teh", "THEY"};
  EXPECT_EQ(offers("TEH"), (std::vector<std::string>{"THE", "THEY", "THEM", "TH\xE9"}));
  EXPECT_EQ(offers(std::string(80, 'T')).front(), std::string(78, 'T'));
}

class FirstOfferInCharacters : public Ranking, public ::testing::WithParamInterface<Misspelling> {};

TEST_P(FirstOfferInCharacters, IsTheAccentedWord) {
  ASSERT_NO_FATAL_FAILURE(use(fixture_words("accents.dic")));
  const std::vector<std::string> offered = offers(GetParam().name, TextEncoding::utf8);
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front(), GetParam().first) << ::testing::PrintToString(offered);
}

// An accent left off, put on or the wrong one is a small slip; a letter
// with its combining mark (CAFE + U+0301 + S) too. The word is looked up in
// upper case, and lower case is taken as upper.
INSTANTIATE_TEST_SUITE_P(Accents, FirstOfferInCharacters,
                         ::testing::Values(Misspelling{"CAFE", "CAFÉ"}, Misspelling{"cafe", "CAFÉ"},
                                           Misspelling{"CAFÈ", "CAFÉ"}, Misspelling{"NAIVE", "NAÏVE"},
                                           Misspelling{"ZURICH", "ZÜRICH"}, Misspelling{"ELAN", "ÉLAN"},
                                           Misspelling{"RESUME", "RÉSUMÉ"}, Misspelling{"FIANCE", "FIANCÉ"},
                                           Misspelling{"FIANCEE", "FIANCÉE"},
                                           Misspelling{"CAFES", "CAFE\u0301S"}),
                         testing::NamedByCase{});

// By default no word beyond ASCII is ever offered: the offers are those of
// the dictionary without them.
TEST_F(Ranking, DefaultOffersNoWordBeyondAscii) {
  std::vector<std::string> words = fixture_words("accents.dic");
  ASSERT_NO_FATAL_FAILURE(use(words));
  const std::vector<std::string> misspellings = {"CAFE", "NAIVE", "ZURICH", "ELAN", "RESUME", "FIANCE"};
  std::vector<std::vector<std::string>> with_them;
  with_them.reserve(misspellings.size());
  for (const std::string& misspelling : misspellings) with_them.push_back(offers(misspelling));
  std::erase_if(words, [](const std::string& word) {
    return std::ranges::any_of(word, [](char c) { return static_cast<std::uint8_t>(c) >= 0x80; });
  });
  ASSERT_NO_FATAL_FAILURE(use(words));
  for (std::size_t i = 0; i < misspellings.size(); ++i) {
    EXPECT_EQ(with_them[i], offers(misspellings[i])) << misspellings[i];
  }
  ASSERT_FALSE(with_them[0].empty());
  EXPECT_EQ(with_them[0].front(), "CAFES");
}

// A word that is not UTF-8 is offered by default, as ever, and never in UTF-8.
TEST_F(Ranking, WordsNotUtf8OfferedOnlyByDefault) {
  ASSERT_NO_FATAL_FAILURE(use({"CAF\xC9", "CAFF", "CAFÉ"}));
  user_words = {"CAF\xC8"};
  EXPECT_EQ(offers("CAFE"), (std::vector<std::string>{"CAF\xC9", "CAFF", "CAF\xC8"}));
  EXPECT_EQ(offers("CAFE", TextEncoding::utf8), (std::vector<std::string>{"CAFÉ", "CAFF"}));
}

// The user's words in lower case are offered in upper case, by characters.
TEST_F(Ranking, UserWordsBeyondAsciiInUpperCase) {
  ASSERT_NO_FATAL_FAILURE(use({"RICH"}));
  user_words = {"zürich", "ZÜRICH", "élan"};
  EXPECT_EQ(offers("ZURICH", TextEncoding::utf8), (std::vector<std::string>{"ZÜRICH", "RICH"}));
  EXPECT_EQ(offers("zürich", TextEncoding::utf8), (std::vector<std::string>{"RICH"}))
      << "the unknown word itself is no correction";
  EXPECT_EQ(offers("ELAN", TextEncoding::utf8), (std::vector<std::string>{"ÉLAN"}));
}

// Lengths and edits count characters: a Greek word of two bytes a letter
// is within reach of its accented spelling, as CAFE is of CAFÉ.
TEST_F(Ranking, GreekWordsWeighedInCharacters) {
  ASSERT_NO_FATAL_FAILURE(use({"ΚΑΛΗΜΈΡΑ", "ΚΑΛΗΣΠΈΡΑ"}));
  EXPECT_EQ(offers("καλημερα", TextEncoding::utf8), (std::vector<std::string>{"ΚΑΛΗΜΈΡΑ", "ΚΑΛΗΣΠΈΡΑ"}));
}

}  // namespace
}  // namespace rizevevi
