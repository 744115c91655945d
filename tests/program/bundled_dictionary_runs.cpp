// Runs without --utf8 over the bundled vocra.dic, beside runs over the same
// file without its words beyond ASCII: the DOS scan never gives a word with
// an accent, so the two know the same words, and key C offers the same words
// in the same order, none of them beyond ASCII, in either order of offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "control/run.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"
#include "support/status_rows.hpp"
#include "text/utf8.hpp"

namespace rizevevi::testing {
namespace {

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string bundled = file_text(RIZEVEVI_BUNDLED_DICTIONARY);

// The bundled dictionary without its lines that hold a character beyond
// ASCII: the dictionary as it was before it kept them.
std::string without_accents(std::string_view text) {
  std::string kept;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
    const std::string_view line = text.substr(0, end + 2);
    if (std::none_of(line.begin(), line.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      kept += line;
    }
  }
  return kept;
}

const std::string ascii_only = without_accents(bundled);

TEST(BundledDictionaryRuns, TheDictionaryHoldsWordsWithAccents) {
  ASSERT_FALSE(bundled.empty());
  EXPECT_NE(bundled.find("\r\nCAF\xC3\x89\r\n"), std::string::npos);
  EXPECT_NE(bundled.find("\r\nZ\xC3\x9CRICH\r\n"), std::string::npos);
  EXPECT_LT(ascii_only.size(), bundled.size());
}

// The words --list prints for the text, with this vocra.dic.
std::string unknown_words(const std::string& dictionary, const std::string& text) {
  ProgramRun program;
  program.dir.write("vocra.dic", dictionary);
  program.dir.write("doc.txt", text);
  EXPECT_EQ(program.run({"--list", "doc.txt"}), exit_completed) << program.standard_error();
  return program.standard_output();
}

// Words spelt without their accents, where SCOWL has only the accented
// spelling (cafe, Zurich, fiance), and with them: the scan splits café at
// its accent as before, and knows NAIVE as before.
TEST(BundledDictionaryRuns, ListKnowsTheSameWords) {
  const std::string text = file_text(RIZEVEVI_FIXTURES "/accents/around_accents.txt");
  const std::string listed = unknown_words(bundled, text);
  EXPECT_EQ(listed, unknown_words(ascii_only, text));
  for (const char* word : {"cafe\n", "Zurich\n", "fiance\n", "Ataturk\n", "caf\n", "lan\n"}) {
    EXPECT_NE(listed.find(word), std::string::npos) << word << " is not listed:\n" << listed;
  }
  EXPECT_EQ(listed.find("naive\n"), std::string::npos) << listed;
}

// Key C at the one unknown word, then N to each offer until there are no
// more; what row 22 offered, in turn.
std::vector<std::string> offers(const std::string& dictionary, const std::string& word,
                                const std::vector<std::string>& options) {
  ProgramRun program;
  program.dir.write("vocra.dic", dictionary);
  program.dir.write("doc.txt", word + "\r\n");
  // N at the prompt after the last offer is no answer; S skips the word.
  program.terminal.type("C" + std::string(400, 'n') + "s");
  std::vector<std::string> arguments = options;
  arguments.push_back("doc.txt");
  EXPECT_EQ(program.run(arguments), exit_completed);
  std::vector<std::string> offered;
  bool ended = false;
  for (const Screen& shown : program.screens_at_key_waits()) {
    if (row_trimmed(shown, 23) == none_found_row()) ended = true;
    const std::string row = row_trimmed(shown, 22);
    if (!ended && row.starts_with("Replace ")) offered.push_back(row);
  }
  EXPECT_TRUE(ended) << "more offers for " << word << " than keys";
  return offered;
}

bool beyond_ascii(const std::string& row) {
  return std::any_of(row.begin(), row.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

struct OffersCase {
  const char* word;
  std::vector<std::string> options;
};

TEST(BundledDictionaryRuns, KeyCOffersTheSameWordsNoneBeyondAscii) {
  const OffersCase cases[] = {
      {"cafe", {}}, {"zurich", {}},         {"naivete", {}},
      {"elan", {}}, {"cafe", {"--ranked"}}, {"zurich", {"--ranked"}},
  };
  for (const OffersCase& c : cases) {
    SCOPED_TRACE(std::string(c.word) + (c.options.empty() ? "" : " " + c.options.front()));
    const std::vector<std::string> offered = offers(bundled, c.word, c.options);
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(offered, offers(ascii_only, c.word, c.options));
    EXPECT_TRUE(std::none_of(offered.begin(), offered.end(), beyond_ascii));
  }
}

}  // namespace
}  // namespace rizevevi::testing
