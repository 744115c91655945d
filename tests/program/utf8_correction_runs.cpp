// Whole runs with --utf8 through keys C and M: accented dictionary words
// offered in the unknown word's case, typed corrections cased by characters,
// and the default untouched by words beyond ASCII in the dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/status_rows.hpp"

namespace rizevevi::testing {
namespace {

struct Utf8Run : ProgramRun {
  Utf8Run(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  // Whether some screen of the run showed the page's first row so.
  bool showed_first_row(std::string_view text) const {
    const auto& screens = terminal.screens_shown();
    return std::ranges::any_of(screens, [&](const Screen& screen) { return row_trimmed(screen, 1) == text; });
  }
};

const std::vector<std::string> cafe_words = {"AU", "CAFES", "CAFÉ",  "CAGE",  "HERE",
                                             "IS", "LAIT",  "NAÏVE", "ZÜRICH"};

struct CafeRun {
  const char* name;
  std::vector<std::string> options;
  std::string keys, document, written;
};

void PrintTo(const CafeRun& run, std::ostream* out) { *out << run.name; }

class CafeOffered : public ::testing::TestWithParam<CafeRun> {};

TEST_P(CafeOffered, OfferTakenInTheWordsCase) {
  const CafeRun& c = GetParam();
  Utf8Run program(c.document, cafe_words);
  program.terminal.type(c.keys);
  std::vector<std::string> arguments = c.options;
  arguments.push_back("doc.txt");
  ASSERT_EQ(program.run(arguments), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), c.written);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CafeOffered,
    ::testing::Values(
        // In stored order CAFES comes before CAFÉ, its bytes sorting first.
        CafeRun{"StoredOrder", {"--utf8"}, "Cny", "Cafe au lait\r\n", "Café au lait\r\n"},
        CafeRun{"StoredOrderCapitals", {"--utf8"}, "Cny", "CAFE au lait\r\n", "CAFÉ au lait\r\n"},
        // Ranked, the accent left off is the nearest slip.
        CafeRun{"Ranked", {"--utf8", "--ranked"}, "Cy", "Cafe au lait\r\n", "Café au lait\r\n"},
        CafeRun{"RankedLowerCase", {"--ranked", "--utf8"}, "Cy", "cafe au lait\r\n", "café au lait\r\n"},
        // An unknown word with an accent of its own: the wrong accent, and a
        // letter left out.
        CafeRun{"WrongAccent", {"--utf8"}, "Cny", "Cafè au lait\r\n", "Café au lait\r\n"},
        CafeRun{"WrongAccentRanked", {"--utf8", "--ranked"}, "Cy", "Cafè au lait\r\n", "Café au lait\r\n"},
        CafeRun{"AccentedRanked", {"--utf8", "--ranked"}, "Cy", "Zürch is here\r\n", "Zürich is here\r\n"},
        // By default CAFÉ is never offered: after CAFES comes CAGE in either
        // order, and then nothing.
        CafeRun{"DefaultStoredOrder", {}, "Cny", "Cafe au lait\r\n", "Cage au lait\r\n"},
        CafeRun{"DefaultRanked", {"--ranked"}, "Cny", "Cafe au lait\r\n", "Cage au lait\r\n"},
        CafeRun{"DefaultNothingAfter", {}, "Cnnx", "Cafe au lait\r\n", "Cafe au lait\r\n"}),
    [](const ::testing::TestParamInfo<CafeRun>& run) { return std::string(run.param.name); });

// By default, in either order, every screen of key C's offers is the same
// whether or not the dictionary holds words beyond ASCII.
TEST(DefaultOffers, SameWithAndWithoutWordsBeyondAscii) {
  const std::vector<std::string> ascii_words = {"AU", "CAFES", "CAGE", "CAKE", "LAIT", "SAFE"};
  std::vector<std::string> all_words = ascii_words;
  all_words.insert(all_words.end(), {"CAFÉ", "CAFÉS", "ÇAFE", "NAÏVE"});
  for (const bool ranked : {false, true}) {
    std::vector<std::vector<std::string>> seen;
    for (const auto& words : {ascii_words, all_words}) {
      Utf8Run program("Cafe au lait\r\n", words);
      program.terminal.type("Cnnnnx");
      ASSERT_EQ(program.run(ranked ? std::vector<std::string>{"--ranked", "doc.txt"}
                                   : std::vector<std::string>{"doc.txt"}),
                exit_completed);
      std::vector<std::string> rows;
      for (const Screen& shown : program.screens_at_key_waits()) rows.push_back(row_text(shown, 22));
      seen.push_back(rows);
    }
    EXPECT_EQ(seen[0], seen[1]) << (ranked ? "ranked" : "in stored order");
    // The prompt, the four offers and the end of the search.
    ASSERT_EQ(seen[0].size(), 6u);
    EXPECT_EQ(seen[0][1].substr(0, 23), "Replace Cafe With Cafes");
  }
}

// The bundled vocra.dic and vocra.frq beside it, as installed.
std::string bundled_file(const std::string& name) {
  const std::string dictionary = RIZEVEVI_BUNDLED_DICTIONARY;
  std::ifstream in(dictionary.substr(0, dictionary.rfind('/') + 1) + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key C with --ranked over the bundled dictionary: the words SCOWL spells
// only with their accents, typed without them, are offered first, in the
// word's case; fiancé second, after the commoner finance.
TEST(BundledOffers, AccentedWordsFirstWhenRanked) {
  const std::string dictionary = bundled_file("vocra.dic"), levels = bundled_file("vocra.frq");
  const struct {
    std::string document;
    std::size_t declined;
    std::string offer;
  } cases[] = {
      {"Cafe", 0, "Café"}, {"cafe", 0, "café"},     {"ZURICH", 0, "ZÜRICH"},
      {"elan", 0, "élan"}, {"fiance", 1, "fiancé"},
  };
  for (const auto& c : cases) {
    ProgramRun program;
    program.dir.write("vocra.dic", dictionary);
    program.dir.write("vocra.frq", levels);
    program.dir.write("doc.txt", c.document + "\r\n");
    program.terminal.type("C" + std::string(c.declined, 'n') + "y");
    ASSERT_EQ(program.run({"--utf8", "--ranked", "doc.txt"}), exit_completed);
    ASSERT_EQ(program.screens_at_key_waits().size(), 2 + c.declined);
    EXPECT_EQ(row_trimmed(program.screens_at_key_waits().back(), 22), offer_row(c.document, c.offer));
    EXPECT_EQ(program.dir.read("doc.txt"), c.offer + "\r\n");
  }
}

// The offer line shows the candidate as the page would: C-a-f-é in four
// cells, the words in blue on light grey, the rest black.
TEST(Utf8Offers, OfferLineShowsTheAccentedCandidate) {
  for (const bool ranked : {false, true}) {
    Utf8Run program("Cafe au lait\r\n", cafe_words);
    program.terminal.type(ranked ? "Cy" : "Cny");
    std::vector<std::string> arguments = {"--utf8", "doc.txt"};
    if (ranked) arguments.insert(arguments.begin(), "--ranked");
    ASSERT_EQ(program.run(arguments), exit_completed);
    const Screen& offer = program.screens_at_key_waits().back();
    EXPECT_EQ(row_text(offer, 22), offer_row("Cafe", "Café") + std::string(42, ' ')) << dump(offer);
    EXPECT_EQ(offer.at(21, 21), (Cell{U'\u00E9', blue_on_light_grey})) << ranked;
    EXPECT_TRUE(has_attribute(offer, 1, 22, 8, black_on_light_grey));
    EXPECT_TRUE(has_attribute(offer, 9, 22, 5, blue_on_light_grey));
    EXPECT_TRUE(has_attribute(offer, 14, 22, 5, black_on_light_grey));
    EXPECT_TRUE(has_attribute(offer, 19, 22, 4, blue_on_light_grey));
    EXPECT_TRUE(has_attribute(offer, 23, 22, 58, black_on_light_grey));
    // The page afterwards holds the correction.
    EXPECT_TRUE(program.showed_first_row("Café au lait"));
  }
}

struct TypedRun {
  const char* name;
  std::vector<std::string> options;
  std::string document, typed, page, written;
};

void PrintTo(const TypedRun& run, std::ostream* out) { *out << run.name; }

class TypedCorrection : public ::testing::TestWithParam<TypedRun> {};

// Key M: the typed correction takes the unknown word's case pattern.
TEST_P(TypedCorrection, TakesTheWordsCase) {
  const TypedRun& c = GetParam();
  Utf8Run program(c.document, {"HERE", "IS"});
  program.terminal.type("M" + c.typed + "\r");
  std::vector<std::string> arguments = c.options;
  arguments.push_back("doc.txt");
  ASSERT_EQ(program.run(arguments), exit_completed);
  EXPECT_TRUE(program.showed_first_row(c.page)) << c.page;
  EXPECT_EQ(program.dir.read("doc.txt"), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, TypedCorrection,
    ::testing::Values(
        TypedRun{"Capitalised", {"--utf8"}, "Elen is here\r\n", "élan", "Élan is here", "Élan is here\r\n"},
        TypedRun{"Capitals", {"--utf8"}, "ELEN is here\r\n", "élan", "ÉLAN is here", "ÉLAN is here\r\n"},
        TypedRun{"LowerCase", {"--utf8"}, "elen is here\r\n", "ÉLAN", "élan is here", "élan is here\r\n"},
        TypedRun{"Zurich", {"--utf8"}, "Zurch is here\r\n", "ZÜRICH", "Zürich is here", "Zürich is here\r\n"},
        // The unknown word's own accented capital sets the case.
        TypedRun{
            "AccentedCapital", {"--utf8"}, "Élen is here\r\n", "élan", "Élan is here", "Élan is here\r\n"},
        TypedRun{
            "AccentedCapitals", {"--utf8"}, "ÉLEN is here\r\n", "élan", "ÉLAN is here", "ÉLAN is here\r\n"},
        TypedRun{
            "AccentedLowerCase", {"--utf8"}, "élen is here\r\n", "ELAN", "elan is here", "elan is here\r\n"},
        // By default a typed é is code page 437's 0x82, no letter: it stays
        // as typed, é on the page and 0x82 in the file.
        TypedRun{"Default", {}, "Elen is here\r\n", "élan", "élan is here", "\x82lan is here\r\n"}),
    [](const ::testing::TestParamInfo<TypedRun>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace rizevevi::testing
