// The files a run makes take the group they can get (the user's own where
// the document's group cannot be given, the directory's where it is
// setgid), and are then never readable by anyone who could not read the
// document: the group bits go, and others keep only what the document's
// group had too. The run is a second user's, made by the test with a group
// of its own, so it needs root to begin with.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "control/run.hpp"
#include "support/program_run.hpp"
#include "support/wrod_run.hpp"

namespace rizevevi::testing {
namespace {

constexpr uid_t user = 4242;
constexpr gid_t own_group = 4242;        // the user's primary group
constexpr gid_t directory_group = 4343;  // a setgid directory's
constexpr gid_t document_group = 4444;   // the user is no member of it

struct Status {
  gid_t group;
  mode_t mode;
};

Status status_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {info.st_gid, info.st_mode & 07777};
}

// Runs the program in `directory` as the second user, in a child process;
// gives its exit status, or -1 when the child could not become that user.
int run_as_user(const std::string& directory) {
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {own_group};
    if (::setgroups(1, groups) != 0 || ::setgid(own_group) != 0 || ::setuid(user) != 0) ::_exit(255);
    int status = 255;
    {
      ProgramRun program;
      program.working_directory = directory;
      program.terminal.type("Mword\r");
      status = program.run({"doc.txt"});
    }
    ::_exit(status);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

TEST(GroupPermissions, FilesUnderAnotherGroupThanTheDocumentsAreNoMoreOpenThanIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "a run as a second user and group needs root";
  const struct {
    mode_t document;
    mode_t made;  // the backup's and the new user.dic's
  } cases[] = {
      {0640, 0600},
      // The document's group may not read it, though others may.
      {0604, 0600},
      {0644, 0604},
      {0664, 0604},
      {0606, 0600},
  };
  for (const bool setgid_directory : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((setgid_directory ? "setgid directory, " : "the user's own group, ") +
                   std::to_string(c.document));
      TempDir dir;
      const gid_t made_group = setgid_directory ? directory_group : own_group;
      ASSERT_EQ(::chown(dir.path().c_str(), user, made_group), 0);
      ASSERT_EQ(::chmod(dir.path().c_str(), setgid_directory ? 02755 : 0755), 0);
      dir.write("doc.txt", WrodRun::document);
      dir.write("vocra.dic", WrodRun::dictionary);
      dir.write("user.dic", "QUUX\n");
      for (const char* name : {"doc.txt", "vocra.dic", "user.dic"}) {
        ASSERT_EQ(::chown(dir.file(name).c_str(), user, document_group), 0);
        ASSERT_EQ(::chmod(dir.file(name).c_str(), c.document), 0);
      }
      ASSERT_EQ(::chmod(dir.file("vocra.dic").c_str(), 0600), 0);
      const int status = run_as_user(dir.path());
      if (status < 0) GTEST_SKIP() << "the run cannot take a second user here";
      ASSERT_EQ(status, exit_completed);
      EXPECT_EQ(dir.read("doc.txt"), WrodRun::corrected);
      for (const char* name : {"doc.!S!", "user.dic"}) {
        const Status made = status_of(dir.file(name));
        EXPECT_EQ(made.group, made_group) << name;
        EXPECT_EQ(made.mode, c.made) << name << std::oct << " mode 0" << made.mode;
      }
    }
  }
}

}  // namespace
}  // namespace rizevevi::testing
