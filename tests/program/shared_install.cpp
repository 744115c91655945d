// A dictionary installed for all users: a vocra.dic the user cannot write
// is only read, never rewritten, and the user's words go to a user.dic of
// their own; the one beside vocra.dic is read after it and never written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

const std::string dictionary = "A\r\nAND\r\nIS\r\nTHIS\r\nWORD\r\n";

struct Stamp {
  ino_t inode;
  std::string bytes;
  timespec changed;
  friend bool operator==(const Stamp& a, const Stamp& b) {
    return a.inode == b.inode && a.bytes == b.bytes && a.changed.tv_sec == b.changed.tv_sec &&
           a.changed.tv_nsec == b.changed.tv_nsec;
  }
};

Stamp stamp_of(const TempDir& dir, const std::string& name) {
  struct stat info {};
  EXPECT_EQ(::stat(dir.file(name).c_str(), &info), 0) << name;
  return {info.st_ino, dir.read(name), info.st_mtim};
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The install: vocra.dic without write permission, found along the PATH,
// with a user.dic beside it that knows one word.
struct SharedInstall {
  TempDir install;
  TempDir home;
  SharedInstall() {
    install.write("vocra.dic", dictionary);
    install.write("user.dic", "ZORP\r\n");
    EXPECT_EQ(::chmod(install.file("vocra.dic").c_str(), 0444), 0);
  }
  std::string own_directory() const { return home.file(".local/share/rizevevi"); }
  void prepare(ProgramRun& program) const {
    program.path_variable = install.path();
    program.user_data_directory = own_directory();
  }
};

TEST(SharedInstall, AWordAddedGoesToTheUsersOwnDictionaryAndTheNextRunKnowsIt) {
  SharedInstall shared;
  const Stamp main_before = stamp_of(shared.install, "vocra.dic");
  const Stamp beside_before = stamp_of(shared.install, "user.dic");
  ProgramRun program;
  shared.prepare(program);
  program.dir.write("doc.txt", "A wrod and zorp\n");
  program.terminal.type("A");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_TRUE(program.showed(27, 23, "Updating Dictionary...."));
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(stamp_of(shared.install, "vocra.dic"), main_before);
  EXPECT_EQ(stamp_of(shared.install, "user.dic"), beside_before);
  EXPECT_EQ(shared.install.names(), (std::vector<std::string>{"user.dic", "vocra.dic"}));
  EXPECT_EQ(shared.home.read(".local/share/rizevevi/user.dic"), "WROD\r\n");
  // Made with its directories, the user's own.
  EXPECT_EQ(mode_of(shared.home.file(".local")), 0700u);
  EXPECT_EQ(mode_of(shared.own_directory()), 0700u);

  // The next run knows both words: no prompt, nothing to write.
  ProgramRun next;
  shared.prepare(next);
  next.dir.write("doc.txt", "A wrod and zorp\n");
  EXPECT_EQ(next.run({"doc.txt"}), exit_completed) << dump(next.screen());
  EXPECT_TRUE(next.screens_at_key_waits().empty());
  EXPECT_EQ(shared.home.read(".local/share/rizevevi/user.dic"), "WROD\r\n");
  EXPECT_EQ(stamp_of(shared.install, "vocra.dic"), main_before);
  EXPECT_EQ(stamp_of(shared.install, "user.dic"), beside_before);
}

// A run that adds nothing makes nothing of the user's, although the user.dic
// beside vocra.dic has words (which asks for the save as it always has).
TEST(SharedInstall, ARunThatAddsNoWordMakesNoFile) {
  SharedInstall shared;
  ProgramRun program;
  shared.prepare(program);
  program.dir.write("doc.txt", "A wrod\n");
  program.terminal.type("S");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_EQ(shared.home.names(), std::vector<std::string>{});
  EXPECT_EQ(shared.install.names(), (std::vector<std::string>{"user.dic", "vocra.dic"}));
}

// With nowhere named to keep them, words added are refused at the save,
// with vocra.dic and the document's new text as they are.
TEST(SharedInstall, WithNoPlaceForTheUsersDictionaryTheSaveIsRefused) {
  SharedInstall shared;
  ProgramRun program;
  program.path_variable = shared.install.path();
  program.dir.write("doc.txt", "A wrod\n");
  program.terminal.type("A");
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: user.dic");
  EXPECT_EQ(program.standard_error(),
            "rizevevi: user.dic: neither XDG_DATA_HOME nor HOME names a place to keep it\n");
  EXPECT_EQ(shared.install.read("vocra.dic"), dictionary);
  EXPECT_EQ(shared.install.read("user.dic"), "ZORP\r\n");
}

// --list reads both user dictionaries, the user's own first, and writes nothing.
TEST(SharedInstall, ListKnowsTheWordsOfBothUserDictionariesAndWritesNothing) {
  SharedInstall shared;
  ASSERT_EQ(::mkdir(shared.home.file(".local").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(shared.home.file(".local/share").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(shared.own_directory().c_str(), 0700), 0);
  shared.home.write(".local/share/rizevevi/user.dic", "WROD\n");
  ProgramRun program;
  shared.prepare(program);
  program.has_terminal = false;
  program.standard_input = "A wrod and zorp and blah\n";
  EXPECT_EQ(program.run({"--list"}), exit_completed);
  EXPECT_EQ(program.standard_output(), "blah\n");
  EXPECT_EQ(program.standard_error(), "");
  EXPECT_EQ(shared.home.read(".local/share/rizevevi/user.dic"), "WROD\n");
  EXPECT_EQ(shared.install.names(), (std::vector<std::string>{"user.dic", "vocra.dic"}));
  EXPECT_EQ(program.dir.names(), std::vector<std::string>{});
}

// Where vocra.dic can be written, user.dic stays beside it and the user's
// own directory is never looked at.
TEST(SharedInstall, AWritableDictionaryKeepsUserDicBesideIt) {
  SharedInstall shared;
  ASSERT_EQ(::chmod(shared.install.file("vocra.dic").c_str(), 0644), 0);
  ProgramRun program;
  shared.prepare(program);
  program.dir.write("doc.txt", "A wrod\n");
  program.terminal.type("A");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  EXPECT_EQ(shared.install.read("user.dic"), "ZORP\r\nWROD\r\n");
  EXPECT_EQ(shared.home.names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rizevevi::testing
