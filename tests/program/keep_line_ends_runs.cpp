// rizevevi --keep-line-ends: each line written back with the end it had, so
// the document differs from what was read only by the corrections; a run
// that changed nothing leaves it as it was; all else as without the option.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

// Runs the program with --keep-line-ends over documents whose lines end in different ways, and
// compares the bytes written back with the bytes read. KeepRun puts the dictionary and document in
// place, the test types the answers, and the expected text is worked out from the original by
// replacing the corrected word. Other tests check that an unchanged document is not written at
// all, and that a run with the option matches one without it in everything but the document.
const std::string dictionary = dictionary_file({"A", "IS", "THIS", "WORD", "LINE", "END"});

struct KeepRun : ProgramRun {
  explicit KeepRun(const std::string& document) {
    dir.write("vocra.dic", dictionary);
    dir.write("doc.txt", document);
  }
};

// The word struct is needed because the function stat hides the type of the same name. A failed
// call is recorded and a zeroed struct returned, since ASSERT cannot be used in a function that
// returns a value.
struct stat status_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// Skipped, quit at, or without an unknown word at all: the document is not
// written, its inode and its time of change as they were.
TEST(KeepLineEnds, ARunThatChangesNothingLeavesTheDocumentAsItWas) {
  // SS skips both unknown words, Q quits at the first, and the empty script goes with a document
  // that has none.
  for (const char* keys : {"SS", "Q", ""}) {
    SCOPED_TRACE(keys);
    const std::string document = std::string(keys).empty() ? "A line\nThis is a line" : "A wrod\r\nA wrod\r";
    KeepRun program(document);
    const std::string path = program.dir.file("doc.txt");
    // Access time, then modification time, set far in the past so that any write during the run
    // shows, however coarse the file system's clock is.
    const timespec long_ago[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), long_ago, 0), 0);
    const struct stat before = status_of(path);
    program.terminal.type(keys);
    EXPECT_EQ(program.run({"--keep-line-ends", "doc.txt"}), exit_completed);
    const struct stat after = status_of(path);
    // The same inode rules out a replacement by rename, and the same modification time rules out a
    // write in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(program.dir.read("doc.txt"), document);
    EXPECT_EQ(program.dir.read("doc.!S!"), document);
    EXPECT_FALSE(program.dir.exists("vocra.$$$"));
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  }
}

// The screens, the backup, the dictionaries and vocra.$$$ (left behind by a
// read-only document) are those of a run without the option.
TEST(KeepLineEnds, EverythingButTheDocumentIsAsWithoutTheOption) {
  std::string document;
  for (int i = 0; i < 30; ++i) document += i == 3 || i == 25 ? "A wrod zorp\n" : "A line\r";
  std::vector<std::vector<Screen>> screens;
  std::vector<std::string> files;
  std::vector<std::string> checked;
  for (const bool keep : {false, true}) {
    std::vector<std::string> arguments{"doc.txt"};
    if (keep) arguments.insert(arguments.begin(), "--keep-line-ends");
    KeepRun program(document);
    program.terminal.type("Mword\rASS");
    EXPECT_EQ(program.run(arguments), exit_completed);
    screens.push_back(program.screens_at_key_waits());
    files.push_back(program.dir.read("doc.!S!") + "|" + program.dir.read("user.dic") + "|" +
                    program.dir.read("vocra.dic"));

    KeepRun read_only(document);
    read_only.terminal.at_wait(
        [&read_only] { ASSERT_EQ(::chmod(read_only.dir.file("doc.txt").c_str(), 0444), 0); });
    read_only.terminal.type("Mword\rASS");
    EXPECT_EQ(read_only.run(arguments), exit_fatal);
    checked.push_back(read_only.dir.read("vocra.$$$"));
  }
  ASSERT_EQ(screens[0].size(), screens[1].size());
  for (std::size_t i = 0; i < screens[0].size(); ++i) {
    EXPECT_TRUE(screens[0][i] == screens[1][i]) << "screen " << i << ":\n" << dump(screens[1][i]);
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(checked[0], checked[1]);
  std::string corrected = document;
  corrected.replace(corrected.find("wrod"), 4, "word");
  EXPECT_EQ(checked[0], crlf(text_read_from(corrected)));
}

TEST(KeepLineEnds, WithoutADocumentIsTheUsageError) {
  // The option does not count as a document: alone it leaves none, and with two names there is one
  // too many.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--keep-line-ends"},
                                                    std::vector<std::string>{"--keep-line-ends", "a", "b"}}) {
    ProgramRun program;
    EXPECT_EQ(program.run(arguments), exit_refused);
    EXPECT_EQ(program.standard_output(), "\nERROR: Usage is RIZEVEVI document\n");
    EXPECT_FALSE(program.terminal_opened());
  }
}

}  // namespace
}  // namespace rizevevi::testing
