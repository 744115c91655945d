// rizevevi --list: the unknown words of files and of standard input, a line
// each, found as an interactive run finds them, with no terminal and no file
// written; failures said on standard error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/run_transcript.hpp"

namespace rizevevi::testing {
namespace {

// Runs the program with --list and checks the words on standard output, the messages on standard
// error and the exit status. ListRun supplies the dictionary, so any word outside its six entries
// and user.dic must be listed. Directory contents are compared before and after to show that
// listing writes nothing, and the last test holds the list against the words that an interactive
// run over the same text asks about.
const std::string dictionary = dictionary_file({"A", "IS", "THIS", "WORD", "LINE", "THE"});

struct ListRun : ProgramRun {
  ListRun() { dir.write("vocra.dic", dictionary); }
};

// Every entry of the directory with its bytes, to show that nothing changed.
std::set<std::pair<std::string, std::string>> contents(const TempDir& dir) {
  // A set sorts its entries, so two listings compare equal whatever order the directory is walked
  // in. Anything but a regular file gets a fixed marker in place of its bytes.
  std::set<std::pair<std::string, std::string>> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    entries.insert({name, entry.is_regular_file() ? dir.read(name) : "(not a file)"});
  }
  return entries;
}

TEST(ListMode, PrintsEachUnknownWordAsItStandsInOrder) {
  // Words come out as spelt in the text, repeats included: Wrod and wrod are both listed. A hyphen
  // or apostrophe between letters stays inside the word. With no file argument standard input is
  // read, and a dash names it among the files.
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::optional<std::string> input;
    std::string words;
  } cases[] = {
      {"a file", {"one.txt"}, std::nullopt, "Wrod\nzorp\nwrod\n"},
      {"files in turn", {"one.txt", "two.txt"}, std::nullopt, "Wrod\nzorp\nwrod\nQUUX\n"},
      {"standard input", {}, "This is a wrod-like word.\n", "wrod-like\n"},
      {"standard input named", {"two.txt", "-"}, "It's a wrod\r\n", "QUUX\nIt's\nwrod\n"},
      {"nothing unknown", {"known.txt"}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ListRun program;
    program.dir.write("one.txt", "This Wrod is a zorp.\nA wrod, a word.\n");
    program.dir.write("two.txt", "QUUX is the word\n");
    program.dir.write("known.txt", "This is the word\n");
    // ZORPS must not make zorp known, so a user entry has to match the whole word.
    program.dir.write("user.dic", "ZORPS\r\n");
    program.standard_input = c.input;
    // Taken after the last file is written and before the run, so a difference can come from the
    // run alone.
    const auto before = contents(program.dir);
    std::vector<std::string> arguments{"--list"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(program.run(arguments), exit_completed) << program.standard_error();
    EXPECT_EQ(program.standard_output(), c.words);
    EXPECT_EQ(program.standard_error(), "");
    EXPECT_FALSE(program.terminal_opened());
    EXPECT_EQ(contents(program.dir), before);
  }
}

TEST(ListMode, UsesTheUserDictionaryBesideTheMainOne) {
  ListRun program;
  program.dir.write("doc.txt", "A zorp and a quux\n");
  program.dir.write("user.dic", "ZORP\r\n");
  EXPECT_EQ(program.run({"--list", "doc.txt"}), exit_completed);
  // The word \"and\" is listed because the small dictionary lacks it; zorp is missing because
  // user.dic knows it.
  EXPECT_EQ(program.standard_output(), "and\nquux\n");
}

// A text that fails says so by its name; the others are listed all the same.
TEST(ListMode, FailuresAreSaidOnStandardErrorWithStatusOne) {
  const struct {
    const char* label;
    const char* dictionary;  // nullptr: none
    std::vector<std::string> arguments;
    std::string words;
    std::string error;
  } cases[] = {
      {"a file that cannot be read",
       dictionary.c_str(),
       {"missing.txt", "doc.txt"},
       "wrod\n",
       "rizevevi: Unable To Access: missing.txt\n"},
      {"a directory", dictionary.c_str(), {"folder"}, "", "rizevevi: Unable To Access: folder\n"},
      {"standard input closed", dictionary.c_str(), {"-"}, "", "rizevevi: Unable To Access: -\n"},
      {"no dictionary", nullptr, {"doc.txt"}, "", "rizevevi: Unable To Access: vocra.dic\n"},
      // A name that would set the window title and hide the rest.
      {"control bytes in a name",
       dictionary.c_str(),
       {"\x1b]0;owned\x07\x1b[8m.txt\n"},
       "",
       "rizevevi: Unable To Access: \\033]0;owned\\007\\033[8m.txt\\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProgramRun program;
    if (c.dictionary) program.dir.write("vocra.dic", c.dictionary);
    program.dir.write("doc.txt", "This is a wrod\n");
    ASSERT_EQ(::mkdir(program.dir.file("folder").c_str(), 0755), 0);
    std::vector<std::string> arguments{"--list"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(program.run(arguments), exit_refused);
    EXPECT_EQ(program.standard_output(), c.words);
    EXPECT_EQ(program.standard_error(), c.error);
  }
}

TEST(ListMode, ADictionaryOverItsLimitIsNamed) {
  ProgramRun program;
  std::string words;
  // Repeated entries count towards the limit as well, so one short word written 150,001 times is
  // enough.
  for (int i = 0; i < 150'001; ++i) words += "W\r\n";
  program.dir.write("vocra.dic", words);
  program.dir.write("doc.txt", "text\n");
  EXPECT_EQ(program.run({"--list", "doc.txt"}), exit_refused);
  EXPECT_EQ(program.standard_output(), "");
  // This message gives the dictionary's full path, where a missing one is named as plain
  // vocra.dic.
  EXPECT_EQ(program.standard_error(),
            "rizevevi: Unable to read entire dictionary: " + program.dir.file("vocra.dic") + "\n");
}

// A list cut short never passes for a whole one: the first failed write
// ends the listing, with its reason.
TEST(ListMode, AListThatCannotBeWrittenIsAWriteErrorWithStatusOne) {
  const struct {
    int error_number;
    std::string error;
  } cases[] = {
      {ENOSPC, "rizevevi: write error: No space left on device\n"},
      {EBADF, "rizevevi: write error: Bad file descriptor\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    ListRun program;
    program.dir.write("doc.txt", "This is a wrod\n");
    program.standard_output_error = c.error_number;
    EXPECT_EQ(program.run({"--list", "doc.txt", "missing.txt"}), exit_refused);
    EXPECT_EQ(program.standard_error(), c.error);
  }
}

// The dictionary's place comes from PATH: its control bytes are shown escaped too.
TEST(ListMode, ADictionaryOverItsLimitIsNamedWithItsControlBytesEscaped) {
  ProgramRun program;
  const std::string place = "dict\x1b[2J";
  ASSERT_EQ(::mkdir(program.dir.file(place).c_str(), 0755), 0);
  std::string words;
  for (int i = 0; i < 150'001; ++i) words += "W\r\n";
  program.dir.write(place + "/vocra.dic", words);
  program.dir.write("doc.txt", "text\n");
  program.path_variable = program.dir.file(place);
  EXPECT_EQ(program.run({"--list", "doc.txt"}), exit_refused);
  EXPECT_EQ(program.standard_error(), "rizevevi: Unable to read entire dictionary: " + program.dir.path() +
                                          "/dict\\033[2J/vocra.dic\n");
}

// With --utf8 a word is a run of Unicode letters and marks, ’ an apostrophe
// looked up as ', a letter with a combining mark looked up as the letter
// Unicode composes (cafe\u0301 as CAFÉ), and a word is printed as its bytes
// stand in the text; a
// byte that is not UTF-8 splits a word. Without it the same text is bytes,
// cut at every one from 128 up.
TEST(ListMode, WithUtf8ListsUnicodeWordsAsTheirBytesStand) {
  const std::string text =
      "Le café naïve à Zürich. Don’t touch the résumé’s cafe\u0301 \xe9t\xe9 日本語 wrod.\n"
      "The students’ café’s 'quoted’ word\n";
  const struct {
    std::vector<std::string> options;
    std::string words;
  } cases[] = {
      {{"--utf8"}, "naïve\nà\nrésumé’s\nt\n日本語\nwrod\nstudents\ncafé’s\n"},
      {{}, "caf\nna\nve\nZ\nrich\nDon\nt\nr\nsum\ns\ncafe\nt\nwrod\nstudents\ncaf\ns\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "without --utf8" : "with --utf8");
    ProgramRun program;
    program.dir.write("vocra.dic", dictionary_file({"CAFÉ", "DON'T", "LE", "QUOTED", "THE", "TOUCH", "WORD",
                                                    "ZÜRICH", "\xe0"}));
    program.dir.write("doc.txt", text);
    std::vector<std::string> arguments{"--list"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("doc.txt");
    EXPECT_EQ(program.run(arguments), exit_completed) << program.standard_error();
    EXPECT_EQ(program.standard_output(), c.words);
    EXPECT_EQ(program.standard_error(), "");
  }
}

// A page ends after sixteen reads of at most 199 bytes: a word across its
// end is listed in two parts. With --utf8 the read stops short of a
// character it would cut, which begins the next page whole.
TEST(ListMode, WithUtf8ACharacterAtThePageEndBeginsTheNextPage) {
  std::string text;
  for (int i = 0; i < 15; ++i) text += "x\n";
  text += std::string(195, ' ') + "cafés et " + std::string(195, ' ') + "\n";
  const struct {
    std::vector<std::string> options;
    std::string words;
  } cases[] = {
      {{"--utf8"}, "caf\nés\net\n"},
      {{}, "caf\ns\net\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "without --utf8" : "with --utf8");
    ProgramRun program;
    program.dir.write("vocra.dic", dictionary_file({"X"}));
    program.dir.write("doc.txt", text);
    std::vector<std::string> arguments{"--list"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("doc.txt");
    EXPECT_EQ(program.run(arguments), exit_completed) << program.standard_error();
    EXPECT_EQ(program.standard_output(), c.words);
  }
}

// The words an interactive run asks about, answered S each time, are the
// words the list gives, in order: long lines cut into pieces and pages,
// words cut where a page ends, the same scan; with --utf8 too, over
// accented and wide words, marks, ’ and bytes that are not UTF-8.
TEST(ListMode, GivesTheWordsAnInteractiveRunAsksAbout) {
  const struct {
    std::vector<std::string> options;
    std::string odd_words;
  } cases[] = {
      {{}, "\tquux-ish don't 'quoted' a--b"},
      {{"--utf8"}, "\tnaïve-ish don’t ‘quoted’ a--b re\u0301sume\u0301 日本語 caf\xe9s ab\xe2\x80z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "without --utf8" : "with --utf8");
    std::string text;
    for (int line = 0; line < 40; ++line) {
      text += "This is line " + std::to_string(line) + " of a wrod text";
      if (line % 7 == 3) text += std::string(150, 'x') + " zorpp " + std::string(120, 'y');
      if (line % 7 == 4) text += std::string(190 + line % 5, ' ') + "café é😀’ " + std::string(185, 'y');
      if (line % 11 == 5) text += c.odd_words;
      text += "\n";
    }
    std::vector<std::string> arguments = c.options;
    arguments.push_back("doc.txt");
    ListRun listed;
    listed.dir.write("doc.txt", text);
    std::vector<std::string> list_arguments{"--list"};
    list_arguments.insert(list_arguments.end(), arguments.begin(), arguments.end());
    ASSERT_EQ(listed.run(list_arguments), exit_completed);

    ListRun interactive;
    interactive.dir.write("doc.txt", text);
    const std::vector<KeyPress> keys(400, KeyPress{'S'});
    interactive.terminal.type(std::string(400, 'S'));
    try {
      ASSERT_EQ(interactive.run(arguments), exit_completed);
    } catch (const ScriptExhausted&) {
      FAIL() << "more prompts than keys";
    }
    std::string asked;
    for (const AnsweredPrompt& prompt : read_transcript(interactive.screens_at_key_waits(), keys).prompts) {
      asked += prompt.word + "\n";
    }
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(listed.standard_output(), asked);
  }
}

}  // namespace
}  // namespace rizevevi::testing
