// Whole runs with --utf8 through keys C and M: accented dictionary words
// offered in the unknown word's case, typed corrections cased by characters,
// and the default untouched by words beyond ASCII in the dictionary.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"
#include "support/status_rows.hpp"

namespace rizevevi::testing {
namespace {

struct Utf8Run : ProgramRun {
  Utf8Run(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
};

const std::vector<std::string> cafe_words = {"AU", "CAFES", "CAFÉ", "CAGE", "LAIT", "NAÏVE"};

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
        // By default CAFÉ is never offered: after CAFES comes CAGE in either
        // order, and then nothing.
        CafeRun{"DefaultStoredOrder", {}, "Cny", "Cafe au lait\r\n", "Cage au lait\r\n"},
        CafeRun{"DefaultRanked", {"--ranked"}, "Cny", "Cafe au lait\r\n", "Cage au lait\r\n"},
        CafeRun{"DefaultNothingAfter", {}, "Cnnx", "Cafe au lait\r\n", "Cafe au lait\r\n"}),
    [](const ::testing::TestParamInfo<CafeRun>& run) { return std::string(run.param.name); });

}  // namespace
}  // namespace rizevevi::testing
