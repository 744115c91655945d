// Whole runs around the dictionaries: when they are written back, how, and
// what a main dictionary that cannot be used does to the start of a run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "control/run.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

// Dictionaries written with LF alone: a rewrite would turn them into CR LF.
const std::string main_dictionary = "HELLO\nWORLD\n";
const std::string known_document = "Hello world.\n";

void expect_no_new_files(const ProgramRun& program) {
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
}

TEST(DictionaryRun, WithoutUserWordsNothingIsWritten) {
  ProgramRun program;
  program.dir.write("vocra.dic", main_dictionary);
  program.dir.write("doc.txt", known_document);
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_EQ(program.dir.read("vocra.dic"), main_dictionary);
  EXPECT_FALSE(program.dir.exists("user.dic"));
  EXPECT_FALSE(program.showed(27, 23, "Updating Dictionary...."));
  expect_no_new_files(program);
}

TEST(DictionaryRun, OneUserLineRewritesBothFilesWithDosLineEnds) {
  ProgramRun program;
  program.dir.write("vocra.dic", main_dictionary);
  program.dir.write("user.dic", "EXTRA\n");
  program.dir.write("doc.txt", known_document);
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_TRUE(program.showed(27, 23, "Updating Dictionary...."));
  EXPECT_EQ(program.dir.read("vocra.dic"), "HELLO\r\nWORLD\r\n");
  EXPECT_EQ(program.dir.read("user.dic"), "EXTRA\r\n");
  expect_no_new_files(program);
}

TEST(DictionaryRun, AWordAddedCreatesTheUserDictionary) {
  ProgramRun program;
  program.dir.write("vocra.dic", main_dictionary);
  program.dir.write("doc.txt", "Hello zyxwv world.\n");
  program.terminal.type("a");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_EQ(program.dir.read("user.dic"), "ZYXWV\r\n");
  EXPECT_EQ(program.dir.read("vocra.dic"), "HELLO\r\nWORLD\r\n");
}

// A vocra.dic rebuilt (a new file renamed over it) or edited while the
// prompt waits is never overwritten by the words this run loaded; the word
// added still reaches user.dic.
TEST(DictionaryRun, AMainDictionaryReplacedDuringTheRunIsLeftAsItIs) {
  const std::string rebuilt = "HELLO\nWORLD\nZYXWV\n";
  for (const bool by_rename : {true, false}) {
    SCOPED_TRACE(by_rename ? "rebuilt beside it and renamed" : "edited where it is");
    ProgramRun program;
    program.dir.write("vocra.dic", main_dictionary);
    program.dir.write("doc.txt", "Hello zyxwv world.\n");
    program.terminal.at_wait([&] {
      if (by_rename) {
        program.dir.write("vocra.new", rebuilt);
        ASSERT_EQ(::rename(program.dir.file("vocra.new").c_str(), program.dir.file("vocra.dic").c_str()), 0);
      } else {
        program.dir.write("vocra.dic", rebuilt);
      }
    });
    program.terminal.type("a");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
    EXPECT_EQ(program.dir.read("vocra.dic"), rebuilt);
    EXPECT_EQ(program.dir.read("user.dic"), "ZYXWV\r\n");
    expect_no_new_files(program);
  }
}

// Found along the PATH, the user dictionary beside it is the one used: the
// document's only word outside the main dictionary needs no prompt. A
// directory whose name holds the dictionary's name is the directory all the same.
TEST(DictionaryRun, UserWordsBesideADictionaryOnThePathAreKnown) {
  for (const std::string directory : {"tools", "My.vocra.dic.files"}) {
    SCOPED_TRACE(directory);
    ProgramRun program;
    ASSERT_EQ(::mkdir(program.dir.file(directory).c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(program.dir.file("work").c_str(), 0755), 0);
    program.dir.write(directory + "/vocra.dic", main_dictionary);
    program.dir.write(directory + "/user.dic", "ZYXWV\n");
    program.path_variable = "/nowhere:" + program.dir.file(directory);
    program.dir.write("work/doc.txt", "Hello zyxwv world.\n");
    EXPECT_EQ(program.run({"work/doc.txt"}), exit_completed) << dump(program.screen());
    EXPECT_EQ(program.dir.read(directory + "/user.dic"), "ZYXWV\r\n");
    EXPECT_FALSE(program.dir.exists("MY.user.dic"));
  }
}

// vocra.dic takes its new file's place first; when user.dic then cannot, the
// main dictionary holds the words it held, and user.dic is left as it was.
TEST(DictionaryRun, ASaveThatCannotRenameLeavesBothOldFilesWhole) {
  struct Case {
    const char* target;
    std::string main_after;
  };
  for (const Case& c : {Case{"vocra.dic", main_dictionary}, Case{"user.dic", "HELLO\r\nWORLD\r\n"}}) {
    SCOPED_TRACE(c.target);
    ProgramRun program;
    program.dir.write("vocra.dic", main_dictionary);
    program.dir.write("user.dic", "EXTRA\n");
    program.dir.write("doc.txt", known_document);
    program.faults.push_back({FileFault::Operation::rename, c.target});
    EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    expect_fatal_banner(program.screen(), std::string("Unable To Access: ") + c.target);
    EXPECT_EQ(program.dir.read("user.dic"), "EXTRA\n");
    EXPECT_EQ(program.dir.read("vocra.dic"), c.main_after);
    expect_no_new_files(program);
  }
}

TEST(DictionaryRun, UnusableMainDictionaryStopsTheStart) {
  struct Case {
    const char* label;
    bool directory;
    const char* error_line;
  };
  for (const Case& c :
       {Case{"missing", false, "rizevevi: vocra.dic: not found in the current directory or along PATH\n"},
        Case{"a directory", true, "rizevevi: vocra.dic: Is a directory\n"}}) {
    SCOPED_TRACE(c.label);
    ProgramRun program;
    if (c.directory) {
      ASSERT_EQ(::mkdir(program.dir.file("vocra.dic").c_str(), 0755), 0);
    }
    program.dir.write("doc.txt", known_document);
    EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    expect_fatal_banner(program.screen(), "Unable To Access: vocra.dic");
    EXPECT_EQ(program.standard_error(), c.error_line);
    EXPECT_TRUE(program.showed(28, 23, "Reading Dictionary...."));
    EXPECT_FALSE(program.dir.exists("doc.!S!"));
    EXPECT_EQ(program.dir.read("doc.txt"), known_document);
    EXPECT_EQ(program.blocks_left(), 0u);
  }
}

}  // namespace
}  // namespace rizevevi::testing
