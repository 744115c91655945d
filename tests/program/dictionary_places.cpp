// Whole runs on dictionaries where the user put them: the directory named,
// whatever stands beside it or its name holds; user.dic shared by runs in
// other directories; a directory that takes no new files; a vocra.dic gone
// during the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/unique_fd.hpp"
#include "support/dos_text.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

const std::string dictionary = "A\r\nIS\r\nTHIS\r\nWORD\r\n";
const std::string document = "This is a wrod\n";

ino_t inode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// Another user's WORK beside the user's work holds a dictionary that knows
// the word: it is never the one used, nor does it get the user's words.
TEST(DictionaryPlaces, ADirectoryOfTheSameNameInAnotherCaseIsNeverUsed) {
  ProgramRun program;
  for (const char* name : {"work", "WORK"}) ASSERT_EQ(::mkdir(program.dir.file(name).c_str(), 0755), 0);
  program.dir.write("work/vocra.dic", dictionary);
  program.dir.write("work/doc.txt", document);
  program.dir.write("WORK/vocra.dic", "A\r\nIS\r\nTHIS\r\nWROD\r\n");
  program.working_directory = program.dir.file("work");
  program.terminal.type("A");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_TRUE(program.showed(1, 22, "Unknown word wrod")) << dump(program.screen());
  EXPECT_EQ(program.dir.read("work/user.dic"), "WROD\r\n");
  EXPECT_FALSE(program.dir.exists("WORK/user.dic"));
  EXPECT_EQ(program.dir.read("WORK/vocra.dic"), "A\r\nIS\r\nTHIS\r\nWROD\r\n");
}

// A backslash or a ';' is part of a directory's name, in the working
// directory as along the PATH, which is split at ':' alone.
TEST(DictionaryPlaces, ADirectoryIsTheOneNamedWhateverItsNameHolds) {
  const struct {
    const char* directory;
    bool along_path;
  } cases[] = {{"dicts\\en", true}, {"my;tools", true}, {"a\\b", false}, {"c;d", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    ProgramRun program;
    ASSERT_EQ(::mkdir(program.dir.file(c.directory).c_str(), 0755), 0);
    program.dir.write(std::string(c.directory) + "/vocra.dic", dictionary);
    if (c.along_path) {
      program.path_variable = "/nonexistent:" + program.dir.file(c.directory) + ":/usr/bin";
      program.dir.write("doc.txt", document);
    } else {
      program.working_directory = program.dir.file(c.directory);
      program.dir.write(std::string(c.directory) + "/doc.txt", document);
    }
    program.terminal.type("A");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
    EXPECT_EQ(program.dir.read(std::string(c.directory) + "/user.dic"), "WROD\r\n");
    EXPECT_EQ(program.dir.read(std::string(c.directory) + "/vocra.dic"), dictionary);
  }
}

// Two runs in two directories share the dictionaries along the PATH; the
// second adds its word while the first waits at its prompt. Each save adds
// its words to what user.dic holds by then.
TEST(DictionaryPlaces, RunsSharingAUserDictionaryKeepEachOthersWords) {
  TempDir shared;
  shared.write("vocra.dic", dictionary);
  shared.write("user.dic", "OLD\r\n");
  ProgramRun first;
  first.path_variable = shared.path();
  first.dir.write("doc.txt", document);
  ProgramRun second;
  second.path_variable = shared.path();
  second.dir.write("doc.txt", "This is a zorp\n");
  second.terminal.type("A");
  first.terminal.at_wait([&] { EXPECT_EQ(second.run({"doc.txt"}), exit_completed); });
  first.terminal.type("A");
  EXPECT_EQ(first.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(shared.read("user.dic"), "OLD\r\nZORP\r\nWROD\r\n");
  EXPECT_EQ(shared.hidden_names(), std::vector<std::string>{});
}

// Keeps a directory from taking new entries while it lives; its files can
// still be written.
class ImmutableDirectory {
 public:
  explicit ImmutableDirectory(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    int flags = 0;
    if (!fd_.valid() || ::ioctl(fd_.get(), FS_IOC_GETFLAGS, &flags) != 0) return;
    flags |= FS_IMMUTABLE_FL;
    set_ = ::ioctl(fd_.get(), FS_IOC_SETFLAGS, &flags) == 0;
  }
  ImmutableDirectory(const ImmutableDirectory&) = delete;
  ImmutableDirectory& operator=(const ImmutableDirectory&) = delete;
  ~ImmutableDirectory() {
    int flags = 0;
    if (set_ && ::ioctl(fd_.get(), FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_.get(), FS_IOC_SETFLAGS, &flags);
    }
  }
  bool set() const { return set_; }

 private:
  UniqueFd fd_;
  bool set_ = false;
};

// A vocra.dic in a directory that takes no new files is only read: it and
// the user.dic beside it stay as they are, and the word added goes to the
// user's own user.dic, which is rewritten in place where its directory
// takes no new files either: the same file, with its new text.
TEST(DictionaryPlaces, DictionariesInADirectoryThatTakesNoNewFilesAreOnlyRead) {
  TempDir shared;
  shared.write("vocra.dic", "A\nIS\nTHIS\nWORD\n");
  shared.write("user.dic", "OLD\n");
  TempDir data;
  ASSERT_EQ(::mkdir(data.file("rizevevi").c_str(), 0700), 0);
  data.write("rizevevi/user.dic", "MINE\n");
  const ino_t main_inode = inode_of(shared.file("vocra.dic"));
  const ino_t own_inode = inode_of(data.file("rizevevi/user.dic"));
  ProgramRun program;
  program.path_variable = shared.path();
  program.user_data_directory = data.file("rizevevi");
  program.dir.write("doc.txt", document);
  program.terminal.type("A");
  {
    const ImmutableDirectory fixed(shared.path());
    const ImmutableDirectory own_fixed(data.file("rizevevi"));
    if (!fixed.set() || !own_fixed.set()) GTEST_SKIP() << "a directory cannot be made immutable here";
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  }
  EXPECT_EQ(shared.read("vocra.dic"), "A\nIS\nTHIS\nWORD\n");
  EXPECT_EQ(shared.read("user.dic"), "OLD\n");
  EXPECT_EQ(data.read("rizevevi/user.dic"), "MINE\r\nWROD\r\n");
  EXPECT_EQ(inode_of(shared.file("vocra.dic")), main_inode);
  EXPECT_EQ(inode_of(data.file("rizevevi/user.dic")), own_inode);
  EXPECT_EQ(shared.hidden_names(), std::vector<std::string>{});
  EXPECT_EQ(data.hidden_names("rizevevi"), std::vector<std::string>{});
}

// A small file system of its own, mounted for one test and taken away after.
class SmallDisk {
 public:
  SmallDisk(const std::string& mount_point, std::string_view size) : mount_point_(mount_point) {
    if (::mkdir(mount_point.c_str(), 0755) != 0) return;
    const std::string options = "size=" + std::string(size);
    mounted_ = ::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount(mount_point_.c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  std::string mount_point_;
  bool mounted_ = false;
};

// Writes zero bytes into `path` until the disk takes no more.
void fill_disk(const std::string& path) {
  const UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  const std::string block(4096, '\0');
  while (::write(fd.get(), block.data(), block.size()) > 0) {
  }
}

// The file-size limit of the process, lowered for one test and put back.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    ignored_ = std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit lowered { bytes, before_.rlim_max };
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, ignored_);
  }

 private:
  struct rlimit before_ {};
  void (*ignored_)(int) = nullptr;
};

// 3,000 user words with line feeds alone, in the user's own user.dic, in a
// directory that takes no new files: the save's text, with CR LF, is 3,000
// bytes longer, which neither the full disk nor the file-size limit leaves
// room for. The save is refused before a byte of user.dic changes; a run
// after it finds every word.
TEST(DictionaryPlaces, AnInPlaceSaveWithoutRoomLosesNoWord) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  // Words of letters alone: QUUXAAA, QUUXAAB and on.
  const auto word = [](int i) {
    return std::string("QUUX") + static_cast<char>('A' + i / 676) + static_cast<char>('A' + i / 26 % 26) +
           static_cast<char>('A' + i % 26);
  };
  std::string user_words;
  for (int i = 0; i < 3000; ++i) user_words += word(i) + "\n";
  const std::string main_words = "A\nIS\nTHIS\nWORD\n";
  for (const bool disk_full : {true, false}) {
    SCOPED_TRACE(disk_full ? "a full disk" : "a file-size limit");
    TempDir outer;
    const SmallDisk disk(outer.file("small"), "256k");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    const std::string words = outer.file("small/words");
    const std::string own = outer.file("small/own");
    ASSERT_EQ(::mkdir(words.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    outer.write("small/words/vocra.dic", main_words);
    outer.write("small/own/user.dic", user_words);
    ProgramRun program;
    program.path_variable = words;
    program.user_data_directory = own;
    program.dir.write("doc.txt", document);
    program.terminal.type("A");
    // vocra.dic stays only read for the run after too, which so reads the
    // user's own user.dic.
    const ImmutableDirectory fixed(words);
    {
      const ImmutableDirectory own_fixed(own);
      if (!fixed.set() || !own_fixed.set()) GTEST_SKIP() << "a directory cannot be made immutable here";
      if (disk_full) fill_disk(outer.file("small/filler"));
      const std::optional<FileSizeLimit> limit =
          disk_full ? std::nullopt : std::optional<FileSizeLimit>(std::in_place, user_words.size() + 1000);
      EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    }
    expect_fatal_banner(program.screen(), "Disk write error");
    EXPECT_EQ(outer.read("small/own/user.dic"), user_words);
    EXPECT_EQ(outer.read("small/words/vocra.dic"), main_words);

    ProgramRun next;
    next.path_variable = words;
    next.user_data_directory = own;
    next.standard_input = word(0) + " " + word(1500) + " " + word(2999) + " WROD\n";
    EXPECT_EQ(next.run({"--list"}), exit_completed) << next.standard_error();
    EXPECT_EQ(next.standard_output(), "WROD\n");
    const std::string user_now = outer.read("small/own/user.dic");
    EXPECT_EQ(std::count(user_now.begin(), user_now.end(), '\n'), 3000);
  }
}

// Nor is it written when it changed while the prompt waited: what another
// put there is kept.
TEST(DictionaryPlaces, AMainDictionaryChangedInADirectoryThatTakesNoNewFilesIsKept) {
  TempDir shared;
  shared.write("vocra.dic", dictionary);
  shared.write("user.dic", "OLD\r\n");
  const std::string changed = "A\r\nIS\r\nTHIS\r\nWORD\r\nWROD\r\nZORP\r\n";
  ProgramRun program;
  program.path_variable = shared.path();
  program.dir.write("doc.txt", document);
  program.terminal.at_wait([&] { shared.write("vocra.dic", changed); });
  program.terminal.type("S");
  {
    const ImmutableDirectory fixed(shared.path());
    if (!fixed.set()) GTEST_SKIP() << "a directory cannot be made immutable here";
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed) << dump(program.screen());
  }
  EXPECT_EQ(shared.read("vocra.dic"), changed);
  EXPECT_EQ(shared.read("user.dic"), "OLD\r\n");
  EXPECT_EQ(shared.hidden_names(), std::vector<std::string>{});
}

// The save writes the file under the name the search found it by.
TEST(DictionaryPlaces, AMainDictionaryDeletedDuringTheRunIsSavedUnderItsName) {
  for (const char* name : {"vocra.dic", "Vocra.Dic"}) {
    SCOPED_TRACE(name);
    ProgramRun program;
    program.dir.write(name, dictionary);
    program.dir.write("doc.txt", document);
    program.terminal.at_wait([&] { ASSERT_EQ(::unlink(program.dir.file(name).c_str()), 0); });
    program.terminal.type("A");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(program.dir.read(name), dictionary);
    EXPECT_FALSE(program.dir.exists("VOCRA.DIC"));
  }
}

}  // namespace
}  // namespace rizevevi::testing
