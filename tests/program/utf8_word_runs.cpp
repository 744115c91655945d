// Whole runs with --utf8 seen by their words: an accented word highlighted
// over its cells and asked about whole, don’t known as DON'T, words added and
// ignored by their Unicode upper case; and the document given back byte for
// byte, byte-order mark, marks, wide characters and bytes that are not UTF-8
// included, with nothing changed but a correction.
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

struct Utf8Run : ProgramRun {
  Utf8Run(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  std::vector<std::string> prompted() const {
    std::vector<std::string> words;
    for (const Screen& screen : screens_at_key_waits()) words.push_back(prompted_word(screen).value_or("-"));
    return words;
  }
};

const Screen* screen_writing_back(const ProgramRun& program) {
  for (const Screen& screen : program.terminal.screens_shown()) {
    if (text_at(screen, 27, 23, 24) == "Writing Updated File....") return &screen;
  }
  return nullptr;
}

TEST(Utf8Words, AnAccentedWordIsHighlightedOverItsCellsAndAskedAboutWhole) {
  const std::string document = "Un café naïve, don’t worry.\n";
  Utf8Run program(document, {"CAFÉ", "DON'T", "UN", "WORRY"});
  program.terminal.type("S");
  ASSERT_EQ(program.run({"--utf8", "doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 1u);
  const Screen& prompt = program.screens_at_key_waits().front();
  EXPECT_EQ(row_trimmed(prompt, 1), "Un café naïve, don’t worry.");
  EXPECT_EQ(row_trimmed(prompt, 22), prompt_row("naïve"));
  const std::u32string word = U"naïve";
  for (std::size_t i = 0; i < word.size(); ++i) {
    EXPECT_EQ(prompt.at(0, 8 + static_cast<int>(i)), (Cell{word[i], white_on_red})) << "cell " << i;
  }
  EXPECT_TRUE(has_attribute(prompt, 1, 1, 8, black_on_light_grey));
  EXPECT_TRUE(has_attribute(prompt, 14, 1, 67, black_on_light_grey));
  // Skipped, it goes back to the page's colours.
  const Screen* writing = screen_writing_back(program);
  ASSERT_NE(writing, nullptr);
  EXPECT_EQ(row_trimmed(*writing, 1), "Un café naïve, don’t worry.");
  EXPECT_TRUE(has_attribute(*writing, 1, 1, 80, black_on_light_grey)) << dump(*writing);
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

// Key A adds the word in Unicode's upper case, which every case of it then
// finds; key I ignores don’t as DON'T, so don't is known too.
TEST(Utf8Words, AddedAndIgnoredWordsAreKnownInEveryCaseAndWithEitherApostrophe) {
  const std::string document = "naïve Naïve NAÏVE don’t don't DON’T élan\n";
  Utf8Run program(document, {"ÉLAN"});
  program.terminal.type("AI");
  ASSERT_EQ(program.run({"--utf8", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.prompted(), (std::vector<std::string>{"naïve", "don’t"}));
  EXPECT_EQ(program.dir.read("user.dic"), "NAÏVE\r\n");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(document));
}

// Eighty accented letters are 160 bytes, more than a main-dictionary word
// holds, so the word is unknown; the lists of this run take it all the same.
TEST(Utf8Words, AWordLongerThanADictionaryWordIsKnownOnceIgnoredOrAdded) {
  std::string word, upper;
  for (int i = 0; i < 80; ++i) {
    word += "é";
    upper += "É";
  }
  for (const char* key : {"I", "A"}) {
    SCOPED_TRACE(key);
    Utf8Run program(word + "\n" + word + " " + word + "\n", {"X"});
    program.terminal.type(key);
    ASSERT_EQ(program.run({"--utf8", "doc.txt"}), exit_completed);
    EXPECT_EQ(program.prompted(), std::vector<std::string>{word});
    EXPECT_EQ(program.dir.exists("user.dic") ? program.dir.read("user.dic") : "",
              std::string(key) == "A" ? upper + "\r\n" : "");
  }
}

// A document of everything UTF-8 text may hold and some bytes that are not
// UTF-8: a byte-order mark, a combining mark, wide characters, a Latin-1
// byte, a cut sequence, a character across the end of a 199-byte read, and
// each kind of line end. Its first unknown word is naïvve.
std::string mixed_document() {
  return "\xEF\xBB\xBFna\xC3\xAFvve Cafe\u0301 日本語 wrod \xE9t\xE9 ok\r\n" + std::string(197, 'x') +
         " é😀 zorp’s\n" + "don’t \xE2\x80 end\r" + "last line ’tis";
}

std::string replaced_once(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// Sixteen reads fill the first page, the last stopping short of the é it
// would cut; a quit on that page leaves the rest, é first, to the copy.
std::string page_ending_before_a_character() {
  std::string text = "wrod\n";
  for (int line = 0; line < 14; ++line) text += "x\n";
  return text + std::string(198, 'x') + "é and the rest\n";
}

TEST(Utf8Document, ComesBackByteForByteWithNothingButTheCorrectionChanged) {
  const struct {
    const char* label;
    std::string document;
    std::string keys;
    std::string checked;  // the document's text after the run
  } cases[] = {
      {"every word skipped", mixed_document(), std::string(20, 'S'), mixed_document()},
      {"the first word corrected", mixed_document(), "Mnaive\r" + std::string(20, 'S'),
       replaced_once(mixed_document(), "na\xC3\xAFvve", "naive")},
      {"quit at the first word", mixed_document(), "Q", mixed_document()},
      {"quit on a page that ends before a character", page_ending_before_a_character(), "Q",
       page_ending_before_a_character()},
  };
  for (const auto& c : cases) {
    for (const bool keep_line_ends : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (keep_line_ends ? ", line ends kept" : ""));
      Utf8Run program(c.document, {"AND", "DON'T", "END", "LAST", "LINE", "OK", "REST", "THE", "X"});
      program.terminal.type(c.keys);
      std::vector<std::string> arguments{"--utf8", "doc.txt"};
      if (keep_line_ends) arguments.insert(arguments.begin(), "--keep-line-ends");
      ASSERT_EQ(program.run(arguments), exit_completed);
      EXPECT_EQ(program.dir.read("doc.txt"), keep_line_ends ? c.checked : crlf(text_read_from(c.checked)));
      EXPECT_EQ(program.dir.read("doc.!S!"), c.document);
    }
  }
}

}  // namespace
}  // namespace rizevevi::testing
