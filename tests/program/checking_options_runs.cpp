// Whole runs with the rules the options switch on: compounds known by their
// parts yet asked about, added and ignored whole; addresses passed over,
// shown as they are and written back byte for byte; the same rules in a
// list, and the default rules unchanged beside them.
#include <gtest/gtest.h>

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

struct OptionsCheck : ProgramRun {
  OptionsCheck(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  // The words asked about, as the status window shows them.
  std::vector<std::string> asked() const {
    std::vector<std::string> words;
    for (const Screen& screen : screens_at_key_waits()) {
      if (auto word = prompted_word(screen)) words.push_back(*word);
    }
    return words;
  }
};

std::string fifteen_short_lines() {
  std::string lines;
  for (int i = 0; i < 15; ++i) lines += "a\n";
  return lines;
}

// The prompt, A and I take the compound whole: the user's word is the
// compound, and what is ignored is the compound, not its parts.
TEST(Compounds, AskedAboutAddedAndIgnoredWhole) {
  OptionsCheck program("a wrod-word, a wrod-word and a zorp-word; zorp-word, wrod\n", {"A", "AND", "WORD"});
  program.terminal.type("IAS");
  ASSERT_EQ(program.run({"--compounds", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.asked(), (std::vector<std::string>{"wrod-word", "zorp-word", "wrod"}));
  const Screen& first = program.screens_at_key_waits().at(0);
  EXPECT_TRUE(has_attribute(first, 3, 1, 9, white_on_red)) << dump(first);
  EXPECT_EQ(attribute_at(first, 12, 1), black_on_light_grey);
  EXPECT_EQ(program.dir.read("user.dic"), "ZORP-WORD\r\n");
  EXPECT_EQ(program.dir.read("doc.txt"), "a wrod-word, a wrod-word and a zorp-word; zorp-word, wrod\r\n");
}

// A part is known the way any word is: in the main dictionary, in the
// user's words or among the words ignored in this run.
TEST(Compounds, APartKnownAnyWayMakesTheCompoundKnown) {
  const struct {
    std::vector<std::string> arguments;
    std::string keys;
    std::vector<std::string> asked;
  } cases[] = {
      {{"--compounds", "doc.txt"}, "I", {"zorp"}},
      {{"--compounds", "doc.txt"}, "A", {"zorp"}},
      {{"--compounds", "doc.txt"}, "SS", {"zorp", "zorp-word"}},
      {{"doc.txt"}, "IS", {"zorp", "zorp-word"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.keys);
    OptionsCheck program("zorp and zorp-word\n", {"AND", "WORD"});
    program.terminal.type(c.keys);
    ASSERT_EQ(program.run(c.arguments), exit_completed);
    EXPECT_EQ(program.asked(), c.asked);
  }
}

// A page that begins inside the address the page before it ended in passes
// over its rest on the screen as in the list.
TEST(SkipUrls, AnAddressGoesOnFromOnePageToTheNext) {
  const std::string document = fifteen_short_lines() + std::string(194, ' ') + "www.example.org/a wrod\n";
  OptionsCheck program(document, {"A"});
  program.terminal.type("S");
  ASSERT_EQ(program.run({"--skip-urls", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.asked(), std::vector<std::string>{"wrod"});
  const Screen& second_page = program.screens_at_key_waits().at(0);
  EXPECT_EQ(text_at(second_page, 1, 1, 17), "xample.org/a wrod") << dump(second_page);
  EXPECT_TRUE(has_attribute(second_page, 1, 1, 13, black_on_light_grey));
  EXPECT_TRUE(has_attribute(second_page, 14, 1, 4, white_on_red));
  EXPECT_EQ(attribute_at(second_page, 18, 1), black_on_light_grey);
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

// An address is shown as it stands, in the normal colours, and comes back
// byte for byte, its line end included; a correction beside it changes only
// the word.
TEST(SkipUrls, AddressesShownAsTheyAreAndWrittenBackByteForByte) {
  const std::string document =
      "wrod <https://example.org/~ann/caf\x82.html?q=wrod&x=1>.\r\n"
      "mail ann.wrod@example.org or see www.wrod.example; /usr/wrod\n";
  OptionsCheck program(document, {"MAIL", "OR", "SEE"});
  program.terminal.type("Mword\r");
  ASSERT_EQ(program.run({"--skip-urls", "--keep-line-ends", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.asked(), std::vector<std::string>{"wrod"});
  const Screen& prompt = program.screens_at_key_waits().at(0);
  EXPECT_EQ(text_at(prompt, 6, 1, 48), "<https://example.org/~ann/café.html?q=wrod&x=1>.") << dump(prompt);
  EXPECT_TRUE(has_attribute(prompt, 5, 1, 76, black_on_light_grey));
  EXPECT_TRUE(has_attribute(prompt, 1, 2, 80, black_on_light_grey));
  std::string corrected = document;
  corrected.replace(0, 4, "word");
  EXPECT_EQ(program.dir.read("doc.txt"), corrected);
  EXPECT_EQ(program.dir.read("doc.!S!"), document);
}

// The list takes the rules the check takes; without the options every
// piece of an address and every compound is a word of its own, as always.
TEST(CheckingOptionsList, ListsWhatTheRulesLeaveUnknown) {
  const std::string dictionary_words[] = {"A", "SEE", "WELL", "KNOWN", "MAIL", "E", "OR", "AT", "IS"};
  const struct {
    const char* label;
    std::string text;
    std::vector<std::string> options;
    std::string listed;
  } cases[] = {
      {"compounds, default", "a well-known e-mail, well-knwon\n", {}, "well-known\ne-mail\nwell-knwon\n"},
      {"compounds", "a well-known e-mail, well-knwon\n", {"--compounds"}, "well-knwon\n"},
      {"a compound's hyphen at the end", "a well-\nknown e-mail-\n", {"--compounds"}, ""},
      {"a dash is no hyphen", "well--knwon\n", {"--compounds"}, ""},
      {"addresses, default",
       "see https://example.org/a or ann@example.org\n",
       {},
       "https\nexample\norg\nann\nexample\norg\n"},
      {"addresses", "see https://example.org/a or ann@example.org\n", {"--skip-urls"}, ""},
      {"addresses and a word after them", "see (www.example.org), wrod\n", {"--skip-urls"}, "wrod\n"},
      {"addresses that are no compound", "see well-knwon.example/a\n", {"--compounds", "--skip-urls"}, ""},
      {"compounds beside addresses",
       "e-mail at ann@example.org is well-knwon\n",
       {"--compounds", "--skip-urls"},
       "well-knwon\n"},
      // Page by page, as the check reads it: an address the end of a page
      // cuts is judged by what the first page holds of it, and the next page
      // begins with its rest.
      {"an address cut by the end of a page",
       fifteen_short_lines() + std::string(194, ' ') + "www.example.org/a wrod\n",
       {"--skip-urls"},
       "wrod\n"},
      {"an address cut after what makes it one",
       fifteen_short_lines() + std::string(182, ' ') + "see ann@example.o" + "rg wrod\n",
       {"--skip-urls"},
       "wrod\n"},
      {"an address cut before what makes it one is words",
       fifteen_short_lines() + std::string(185, ' ') + "see ann@exampl" + "e.org wrod\n",
       {"--skip-urls"},
       "ann\nexampl\norg\nwrod\n"},
      {"a word cut by the end of a page goes on as words",
       fifteen_short_lines() + std::string(194, ' ') + "wrodx.zorp see\n",
       {"--skip-urls"},
       "wrodx\nzorp\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProgramRun program;
    program.dir.write("vocra.dic", dictionary_file(std::vector<std::string>(std::begin(dictionary_words),
                                                                            std::end(dictionary_words))));
    program.dir.write("doc.txt", c.text);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--list", "doc.txt"});
    EXPECT_EQ(program.run(arguments), exit_completed) << program.standard_error();
    EXPECT_EQ(program.standard_output(), c.listed);
    EXPECT_EQ(program.standard_error(), "");
  }
}

}  // namespace
}  // namespace rizevevi::testing
