// Whole runs with --ranked: key C offers the likeliest corrections first,
// on the screens and with the keys of the search in stored order.
#include <gtest/gtest.h>

#include <algorithm>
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

struct RankedRun : ProgramRun {
  RankedRun(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  // What the status window said at each key wait: the offer or prompt on its
  // first row, else the message on its second.
  std::vector<std::string> status_lines() const {
    std::vector<std::string> lines;
    for (const Screen& shown : screens_at_key_waits()) {
      const std::string first = row_trimmed(shown, 22);
      lines.push_back(first.empty() ? row_trimmed(shown, 23) : first);
    }
    return lines;
  }
};

const std::vector<std::string> words = {"END", "TEA", "TECH", "TEN", "THE", "THEE", "TOE"};

TEST(RankedRuns, OfferLineInTheUnknownWordsCase) {
  RankedRun program("Teh end\r\n", words);
  program.terminal.type("Cy");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);
  const Screen& shown = program.screens_at_key_waits()[1];
  EXPECT_EQ(row_text(shown, 22), offer_row("Teh", "The") + std::string(44, ' ')) << dump(shown);
  EXPECT_EQ(row_trimmed(shown, 23), "");
  EXPECT_EQ(row_trimmed(shown, 24), "");
  expect_offer_colours(shown, "Teh", "The");
  EXPECT_EQ(program.dir.read("doc.txt"), "The end\r\n");
}

TEST(RankedRuns, CapitalsStayCapitals) {
  RankedRun program("TEH end\r\n", words);
  program.terminal.type("Cy");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 2u);
  EXPECT_EQ(row_trimmed(program.screens_at_key_waits()[1], 22), offer_row("TEH", "THE"));
  EXPECT_EQ(program.dir.read("doc.txt"), "THE end\r\n");
}

// N goes down the ranking; after the last offer the search says so and
// waits for a key, and the word stays as it was.
TEST(RankedRuns, NoToEveryOfferEndsWithNoAlternatives) {
  RankedRun program("teh\r\n", {"THE", "TEA", "ZEBRA"});
  program.terminal.type("Cnnx");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.status_lines(), (std::vector<std::string>{prompt_row("teh"), offer_row("teh", "the"),
                                                              offer_row("teh", "tea"), none_found_row()}));
  EXPECT_EQ(program.dir.read("doc.txt"), "teh\r\n");
}

// Other keys, Escape and extended keys among them, are no answer; C gives
// up at once.
TEST(RankedRuns, OnlyYesNoOrContinueAnswers) {
  RankedRun program("teh\r\n", {"THE", "TEA"});
  program.terminal.type("Cq\x1b");
  program.terminal.press_extended(49);  // Alt+N
  program.terminal.press_extended(46);  // Alt+C
  program.terminal.type("NC");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  const std::vector<std::string> lines = program.status_lines();
  ASSERT_EQ(lines.size(), 7u);
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(lines[i], offer_row("teh", "the")) << "wait " << i;
  EXPECT_EQ(lines[6], offer_row("teh", "tea"));
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_EQ(program.dir.read("doc.txt"), "teh\r\n");
}

// The progress message comes first, with the keyboard flushed: a key typed
// before it never answers an offer, one typed while the ranking runs answers
// the first.
TEST(RankedRuns, SearchingMessageBeforeTheFirstOffer) {
  RankedRun program("teh\r\n", {"TEA", "THE"});
  program.terminal.type("C");
  program.terminal.add({KeyPress{'n', 0}, ScriptKey::Arrival::typed_ahead});
  program.terminal.add({KeyPress{'y', 0}, ScriptKey::Arrival::typed_during_work});
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  const auto& shown = program.terminal.screens_shown();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Screen& s) {
    return row_trimmed(s, 22).empty() && row_trimmed(s, 23) == searching_row() &&
           has_attribute(s, 1, 23, 80, black_on_light_grey);
  }));
  EXPECT_EQ(program.dir.read("doc.txt"), "the\r\n");
}

// The user's words are candidates; a word ignored in this run is none, even
// where it is the closest.
TEST(RankedRuns, UserWordOfferedIgnoredWordNot) {
  RankedRun program("zorb zorc\r\n", {"CAT", "DOG"});
  program.dir.write("user.dic", "ZORK\r\n");
  program.terminal.type("ICnx");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.status_lines(), (std::vector<std::string>{prompt_row("zorb"), prompt_row("zorc"),
                                                              offer_row("zorc", "zork"), none_found_row()}));
  EXPECT_EQ(program.dir.read("doc.txt"), "zorb zorc\r\n");
}

// A word the main dictionary holds twice, and the user's words hold too, is
// offered once.
TEST(RankedRuns, EachWordOfferedOnce) {
  RankedRun program("teh\r\n", {});
  program.dir.write("vocra.dic", crlf_lines({"THE", "TEA", "THE"}));
  program.dir.write("user.dic", "THE\r\n");
  program.terminal.type("Cnnx");
  ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.status_lines(), (std::vector<std::string>{prompt_row("teh"), offer_row("teh", "the"),
                                                              offer_row("teh", "tea"), none_found_row()}));
}

// vocra.frq beside vocra.dic puts the commoner of two equally close words first.
TEST(RankedRuns, CommonnessFileBesideTheDictionary) {
  for (const bool with_levels : {false, true}) {
    RankedRun program("staer\r\n", {"STARE", "STEER"});
    if (with_levels) program.dir.write("VOCRA.FRQ", "STARE 60\r\nSTEER 10\r\n");
    program.terminal.type("Cy");
    ASSERT_EQ(program.run({"--ranked", "doc.txt"}), exit_completed);
    EXPECT_EQ(program.dir.read("doc.txt"), with_levels ? "steer\r\n" : "stare\r\n") << with_levels;
  }
}

// Without --ranked key C is the search in stored order, every similar word.
TEST(RankedRuns, DefaultOrderUnchanged) {
  RankedRun program("teh\r\n", {"TEA", "TEN", "THE"});
  program.terminal.type("Cnnx");
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.status_lines(), (std::vector<std::string>{prompt_row("teh"), offer_row("teh", "tea"),
                                                              offer_row("teh", "ten"), none_found_row()}));
}

}  // namespace
}  // namespace rizevevi::testing
