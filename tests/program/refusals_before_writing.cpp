// Every refusal before anything is written: the banner, the line on
// standard error that says why, the status, and the directory as it was,
// without a backup or vocra.$$$, and no key read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/unique_fd.hpp"
#include "support/case_names.hpp"
#include "support/fatal_banner.hpp"
#include "support/wrod_run.hpp"

namespace rizevevi::testing {
namespace {

// One row of the table that drives the parameterised test. The test builds a fresh directory, lets
// `prepare` change it, runs the program on `document`, then compares the screen, standard error
// and directory listing with the remaining fields. Rows are written as positional initialisers, so
// the order of the fields matters.
struct Refusal {
  const char* name;
  // Makes the directory what the case needs; may hand back something to
  // hold for the run (a lock).
  std::function<std::optional<UniqueFd>(const TempDir&)> prepare;
  // The argument given to the run, which need not be doc.txt: some cases name a missing file, a
  // directory or the dictionary.
  std::string document;
  std::string banner;
  // Held without its line end; the test appends the newline and compares the whole stream, so any
  // extra output fails.
  std::string error_line;
  // The complete listing after the run, including what `prepare` made. The vectors are compared
  // element by element, so the order counts: vocra.$$$ stands before vocra.dic because '$' sorts
  // before 'd'.
  std::vector<std::string> names_after;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

const std::vector<std::string> untouched{"doc.txt", "vocra.dic"};

// For the cases where the document's name alone brings the refusal.
std::optional<UniqueFd> nothing(const TempDir&) { return std::nullopt; }

class RefusedBeforeAnythingIsWritten : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedBeforeAnythingIsWritten, SaysWhyAndLeavesTheFilesAsTheyWere) {
  const Refusal& refusal = GetParam();
  WrodRun program;
  // Must stay in scope until the checks are done: when a case hands back a descriptor, destroying
  // it earlier would release the lock before the run met it.
  const std::optional<UniqueFd> held = refusal.prepare(program.dir);
  // Six keys, M, the four letters and Enter, are queued so that a run which wrongly reached a
  // prompt would use some of them. The later count of 6 left shows that none was read.
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({refusal.document}), exit_fatal);
  // The progress message does appear, although the listing below shows that no backup came of it.
  EXPECT_TRUE(program.showed(28, 23, "Making Backup File...."));
  expect_fatal_banner(program.screen(), refusal.banner);
  EXPECT_EQ(program.standard_error(), refusal.error_line + "\n");
  EXPECT_EQ(program.standard_output(), "");
  EXPECT_EQ(program.terminal.keys_left(), 6u);
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::document);
  EXPECT_EQ(program.dir.names(), refusal.names_after);
  EXPECT_EQ(program.blocks_left(), 0u);
}

// The first four cases are refused because of the document itself; the last three name a good
// doc.txt and are refused because of vocra.$$$.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedBeforeAnythingIsWritten,
    ::testing::Values(Refusal{"missing document", nothing, "missing.txt", "Unable To Access: missing.txt",
                              "rizevevi: missing.txt: No such file or directory", untouched},
                      Refusal{"document that is a directory",
                              [](const TempDir& dir) {
                                EXPECT_EQ(::mkdir(dir.file("notes").c_str(), 0755), 0);
                                // The lambda's deduced return type is `std::nullopt_t`, which
                                // `std::function` converts to the empty optional.
                                return std::nullopt;
                              },
                              "notes",
                              "Unable To Access: notes",
                              "rizevevi: notes: Is a directory",
                              {"doc.txt", "notes", "vocra.dic"}},
                      // No write permission bit is read-only for every user, root too.
                      Refusal{"read-only document",
                              [](const TempDir& dir) {
                                EXPECT_EQ(::chmod(dir.file("doc.txt").c_str(), 0444), 0);
                                return std::nullopt;
                              },
                              "doc.txt", "Unable To Access: doc.txt", "rizevevi: doc.txt: Permission denied",
                              untouched},
                      Refusal{"document that is the dictionary", nothing, "vocra.dic",
                              "Unable To Access: vocra.dic", "rizevevi: vocra.dic: a dictionary of this run",
                              untouched},
                      Refusal{"vocra.$$$ locked by another run",
                              [](const TempDir& dir) {
                                dir.write("vocra.$$$", "the other run's text\r\n");
                                UniqueFd held(::open(dir.file("vocra.$$$").c_str(), O_RDONLY | O_CLOEXEC));
                                // A flock lock belongs to the open file description, so a separate
                                // open of the same file conflicts with it even inside one process.
                                // LOCK_NB makes a failure to get it show at once instead of
                                // hanging the test.
                                EXPECT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
                                return std::optional<UniqueFd>(std::move(held));
                              },
                              "doc.txt",
                              "Unable To Access: vocra.$$$",
                              "rizevevi: vocra.$$$: in use by another run in this directory",
                              {"doc.txt", "vocra.$$$", "vocra.dic"}},
                      Refusal{"vocra.$$$ that is a directory",
                              [](const TempDir& dir) {
                                EXPECT_EQ(::mkdir(dir.file("vocra.$$$").c_str(), 0755), 0);
                                return std::nullopt;
                              },
                              "doc.txt",
                              "Unable To Access: vocra.$$$",
                              "rizevevi: vocra.$$$: Is a directory",
                              {"doc.txt", "vocra.$$$", "vocra.dic"}},
                      Refusal{"read-only vocra.$$$ left behind",
                              [](const TempDir& dir) {
                                dir.write("vocra.$$$", "kept\r\n");
                                EXPECT_EQ(::chmod(dir.file("vocra.$$$").c_str(), 0444), 0);
                                return std::nullopt;
                              },
                              "doc.txt",
                              "Unable To Access: vocra.$$$",
                              "rizevevi: vocra.$$$: Permission denied",
                              {"doc.txt", "vocra.$$$", "vocra.dic"}}),
    NamedByCase{});

// A working directory that takes no new files: vocra.$$$ could not be made,
// so the backup beside the document in another directory is not made either.
// As root only a read-only file system refuses; a user's own directory
// without write permission does as well.
TEST(RefusedBeforeAnythingIsWritten, AWorkingDirectoryThatTakesNoNewFiles) {
  WrodRun program;
  ASSERT_EQ(::mkdir(program.dir.file("docs").c_str(), 0755), 0);
  program.dir.write("docs/doc.txt", WrodRun::document);
  ASSERT_EQ(::mkdir(program.dir.file("work").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(program.dir.file("dicts").c_str(), 0755), 0);
  program.dir.write("dicts/vocra.dic", WrodRun::dictionary);
  // The dictionary lies in neither the working directory nor the document's, so the run has to
  // find it through this path.
  program.path_variable = program.dir.file("dicts");
  const std::string work = program.dir.file("work");
  std::string reason = "Permission denied";
  if (::geteuid() == 0) {
    // Binding the directory onto itself makes it a mount point, whose second, read-only remount
    // affects this mount alone and not the file system beneath. Root without the right to mount,
    // as in many containers, skips the test.
    if (::mount(work.c_str(), work.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, work.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      ::umount(work.c_str());
      GTEST_SKIP() << "no read-only bind mount here: " << std::strerror(errno);
    }
    reason = "Read-only file system";
  } else {
    // Mode 0555 still lets the directory be entered and listed, but no file can be created in it.
    ASSERT_EQ(::chmod(work.c_str(), 0555), 0);
  }
  program.working_directory = work;
  program.terminal.type("Mword\r");
  const int status = program.run({"../docs/doc.txt"});
  // The status is kept and the directory restored before any check.
  if (::geteuid() == 0) ::umount(work.c_str());
  ::chmod(work.c_str(), 0755);
  EXPECT_EQ(status, exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: vocra.$$$");
  EXPECT_EQ(program.standard_error(), "rizevevi: vocra.$$$: " + reason + "\n");
  // The document's directory is writable, so a backup attempted before vocra.$$$ was refused would
  // show up here.
  EXPECT_EQ(program.dir.names("docs"), std::vector<std::string>{"doc.txt"});
  EXPECT_EQ(program.dir.names("work"), std::vector<std::string>{});
}

}  // namespace
}  // namespace rizevevi::testing
