// Whole runs against what could lose the document or write where the program
// should not: links planted under the program's own names, a second run in
// the same directory, files swapped or failing under the write-back, files
// that are no regular files, documents in other directories or kept private.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/host_paths.hpp"
#include "platform/unique_fd.hpp"
#include "support/dos_text.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/wrod_run.hpp"

namespace rizevevi::testing {
namespace {

struct stat entry_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// A regular file with no other name.
bool plain_file(const std::string& path) {
  const struct stat info = entry_of(path);
  return S_ISREG(info.st_mode) && info.st_nlink == 1;
}

mode_t mode_of(const std::string& path) { return entry_of(path).st_mode & 0777; }

struct PlantedLink {
  const char* name;
  bool symbolic;
};

void PrintTo(const PlantedLink& link, std::ostream* out) {
  *out << link.name << (link.symbolic ? " symbolic" : " hard");
}

class LinkUnderAnOwnName : public ::testing::TestWithParam<PlantedLink> {};

// The run adds a word, so the backup, vocra.$$$, the new document and both
// dictionaries are all written; the file the link leads to is never one of them.
TEST_P(LinkUnderAnOwnName, IsRemovedAndWhatItLeadsToKeepsItsText) {
  WrodRun program;
  program.dir.write("victim.txt", "precious\n");
  const std::string victim = program.dir.file("victim.txt");
  const std::string planted = program.dir.file(GetParam().name);
  ASSERT_EQ(GetParam().symbolic ? ::symlink(victim.c_str(), planted.c_str())
                                : ::link(victim.c_str(), planted.c_str()),
            0);
  program.terminal.type("A");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("victim.txt"), "precious\n");
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(WrodRun::document));
  EXPECT_EQ(program.dir.read("user.dic"), "WROD\r\n");
  for (const char* name : {"doc.txt", "doc.!S!", "vocra.dic", "user.dic"}) {
    EXPECT_TRUE(plain_file(program.dir.file(name))) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, LinkUnderAnOwnName,
                         ::testing::Values(PlantedLink{"vocra.$$$", true}, PlantedLink{"vocra.$$$", false},
                                           PlantedLink{"doc.!S!", true}, PlantedLink{"doc.!S!", false}));

struct BackupLink {
  const char* document;  // as typed
  const char* backup;    // its backup's name, as the banner gives it
  bool symbolic;
};

void PrintTo(const BackupLink& link, std::ostream* out) {
  *out << link.backup << (link.symbolic ? " symbolic" : " hard");
}

class BackupThatIsTheDocument : public ::testing::TestWithParam<BackupLink> {};

// A backup name that leads to the document itself: the copy would empty the
// very text it is to keep. The run ends in the access error of the backup,
// not of the document, which is left as it was, and the link with it.
TEST_P(BackupThatIsTheDocument, EndsInTheBackupsAccessErrorAndLeavesTheDocumentAlone) {
  const BackupLink& c = GetParam();
  WrodRun program;
  ASSERT_EQ(::mkdir(program.dir.file("docs").c_str(), 0755), 0);
  program.dir.write(c.document, WrodRun::document);
  const std::string doc = program.dir.file(c.document);
  const std::string backup = program.dir.file(c.backup);
  const std::string doc_name = std::filesystem::path(doc).filename();
  ASSERT_EQ(c.symbolic ? ::symlink(doc_name.c_str(), backup.c_str()) : ::link(doc.c_str(), backup.c_str()),
            0);
  const struct stat before = entry_of(doc);
  program.terminal.type("A");
  EXPECT_EQ(program.run({c.document}), exit_fatal);
  expect_fatal_banner(program.screen(), std::string("Unable To Access: ") + c.backup);

  EXPECT_EQ(program.dir.read(c.document), WrodRun::document);
  const struct stat after = entry_of(doc);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  const struct stat link = entry_of(backup);
  if (c.symbolic) {
    EXPECT_TRUE(S_ISLNK(link.st_mode));
  } else {
    EXPECT_EQ(link.st_ino, before.st_ino);
  }
  EXPECT_EQ(program.dir.read("vocra.dic"), WrodRun::dictionary);
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

INSTANTIATE_TEST_SUITE_P(Names, BackupThatIsTheDocument,
                         ::testing::Values(BackupLink{"doc.txt", "doc.!S!", true},
                                           BackupLink{"doc.txt", "doc.!S!", false},
                                           BackupLink{"docs/letter.txt", "docs/letter.!S!", true},
                                           BackupLink{"docs/letter.txt", "docs/letter.!S!", false}));

// The new files of the write-back and of the save take names no file has:
// files of the user's own that look like them are never touched, and a
// document of such a name is checked and kept like any other.
TEST(NewFiles, TheUsersOwnFilesOfLikeNamesAreNeverTouched) {
  WrodRun program;
  program.dir.write("report.txt", WrodRun::document);
  const char* const users[] = {"report.txt.new", "vocra.dic.new", "user.dic.new", "report.txt.tmp"};
  for (const char* name : users) program.dir.write(name, std::string("the user's own ") + name + "\n");
  ASSERT_EQ(::chmod(program.dir.file("vocra.dic.new").c_str(), 0444), 0);
  program.terminal.type("A");
  EXPECT_EQ(program.run({"report.txt"}), exit_completed);
  for (const char* name : users) {
    EXPECT_EQ(program.dir.read(name), std::string("the user's own ") + name + "\n") << name;
  }
  EXPECT_EQ(mode_of(program.dir.file("vocra.dic.new")), 0444u);
  EXPECT_EQ(program.dir.read("report.txt"), crlf(WrodRun::document));
  EXPECT_EQ(program.dir.read("user.dic"), "WROD\r\n");
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
}

TEST(NewFiles, ADocumentNamedLikeOneIsCheckedAndKept) {
  for (const char* name : {"user.dic.new", "vocra.dic.new"}) {
    SCOPED_TRACE(name);
    WrodRun program;
    program.dir.write(name, WrodRun::document);
    program.terminal.type("A");
    EXPECT_EQ(program.run({name}), exit_completed);
    EXPECT_EQ(program.dir.read(name), crlf(WrodRun::document));
    EXPECT_EQ(program.dir.read("user.dic"), "WROD\r\n");
    EXPECT_EQ(program.dir.read("vocra.dic"), WrodRun::dictionary);
  }
}

// A leftover under one of the program's names, held open by another
// program, is only a name to the run: the holder goes on reading its old
// text and writes nothing into the run's files or the document.
TEST(Leftovers, HeldOpenByAnotherProgramSeeNothingOfTheRun) {
  for (const char* name : {"vocra.$$$", "doc.!S!"}) {
    SCOPED_TRACE(name);
    WrodRun program;
    program.dir.write(name, "left over\n");
    const UniqueFd held(::open(program.dir.file(name).c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(held.valid());
    std::string seen_at_prompt;
    program.terminal.at_wait([&] {
      std::array<char, 64> bytes{};
      const ssize_t got = ::pread(held.get(), bytes.data(), bytes.size(), 0);
      seen_at_prompt.assign(bytes.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
      ASSERT_EQ(::pwrite(held.get(), "INTRUDER\n", 9, 0), 9);
    });
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(seen_at_prompt, "left over\n");
    EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
    EXPECT_EQ(program.dir.read("doc.!S!"), WrodRun::document);
  }
}

// The second run starts while the first waits at its prompt, in the same
// directory, on a document with the same backup name: it ends in the access
// error of vocra.$$$ and touches nothing.
TEST(TwoRuns, TheSecondInTheSameDirectoryIsRefusedAndTouchesNothing) {
  WrodRun first;
  first.dir.write("doc.md", "Another wrod\n");
  std::string temporary_seen, backup_seen;
  ProgramRun second;
  second.working_directory = first.dir.path();
  first.terminal.at_wait([&] {
    temporary_seen = first.dir.read("vocra.$$$");
    backup_seen = first.dir.read("doc.!S!");
    EXPECT_EQ(second.run({"doc.md"}), exit_fatal);
    expect_fatal_banner(second.screen(), "Unable To Access: vocra.$$$");
    EXPECT_EQ(first.dir.read("vocra.$$$"), temporary_seen);
    EXPECT_EQ(first.dir.read("doc.!S!"), backup_seen);
    EXPECT_EQ(first.dir.read("doc.txt"), WrodRun::document);
  });
  first.terminal.type("Mword\r");
  EXPECT_EQ(first.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(first.dir.read("doc.txt"), WrodRun::corrected);
  EXPECT_EQ(first.dir.read("doc.!S!"), WrodRun::document);
}

TEST(TwoRuns, ALockHeldFromOutsideRefusesTheRunBeforeTheBackup) {
  WrodRun program;
  program.dir.write("vocra.$$$", "the other run's text\r\n");
  const UniqueFd held(::open(program.dir.file("vocra.$$$").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(held.get(), LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: vocra.$$$");
  EXPECT_EQ(program.dir.read("vocra.$$$"), "the other run's text\r\n");
  EXPECT_FALSE(program.dir.exists("doc.!S!"));
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::document);
}

TEST(WriteBack, AFileRenamedOverVocraTemporaryNeverReachesTheDocument) {
  WrodRun program;
  program.terminal.at_wait([&] {
    program.dir.write("intruder", "not the document\r\n");
    ASSERT_EQ(::rename(program.dir.file("intruder").c_str(), program.dir.file("vocra.$$$").c_str()), 0);
  });
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
}

// A rename that fails leaves the copy in place to serve; the backup it
// keeps read-only meanwhile is given back its mode, so the next run goes on.
TEST(WriteBack, FailureAtTheRenameIsServedInPlaceAndTheNextRunGoesOn) {
  WrodRun program;
  program.faults.push_back({FileFault::Operation::rename, "doc.txt", 1});
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});

  ProgramRun next;
  next.working_directory = program.dir.path();
  next.terminal.type("Q");
  EXPECT_EQ(next.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.!S!"), WrodRun::corrected);
}

// The document fits the file system three times over, but not four: the
// backup and vocra.$$$ are written, the new document is not.
TEST(WriteBack, DiskFullAtTheNewDocumentLeavesTheOldOneWhole) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  TempDir outer;
  const std::string mount_point = outer.file("small");
  ASSERT_EQ(::mkdir(mount_point.c_str(), 0755), 0);
  if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=1m") != 0) {
    GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
  }
  std::string text;
  for (int i = 0; i < 4200; ++i) text += "word word word word word word word word word word word word word\n";
  {
    ProgramRun program;
    program.working_directory = mount_point;
    const auto write = [&](const std::string& name, const std::string& bytes) {
      const UniqueFd fd(::open((mount_point + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
      ASSERT_EQ(::write(fd.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    };
    write("doc.txt", text);
    write("vocra.dic", "WORD\r\n");
    EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    expect_fatal_banner(program.screen(), "Disk write error");
    EXPECT_EQ(program.standard_error(), "rizevevi: doc.txt: No space left on device\n");
    struct stat info {};
    ASSERT_EQ(::stat((mount_point + "/doc.txt").c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::size_t>(info.st_size), text.size());
    EXPECT_TRUE(entry_present(mount_point + "/vocra.$$$"));
    for (const auto& entry : std::filesystem::directory_iterator(mount_point)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << entry.path();
    }
  }
  ::umount(mount_point.c_str());
}

// A document with another name is rewritten in place, so a write that fails
// there (a full disk; a kill leaves the same) cuts it short, even to
// nothing, with its old text in the backup and the whole checked text in
// vocra.$$$. Whatever runs follow, from wherever, the old text stays whole:
// the backup is left read-only, and each run that would make it again is
// refused before it writes anything.
TEST(WriteBack, RunsAfterACopyInPlaceCutShortKeepTheOldTextWhole) {
  const std::string text = "This is a wrod\nThis is a word\nA word is a word\nIs this a word\n";
  const std::string checked = crlf("This is a word\nThis is a word\nA word is a word\nIs this a word\n");
  for (const int failing_write : {1, 3}) {
    SCOPED_TRACE(failing_write);
    WrodRun program;
    program.dir.write("doc.txt", text);
    ASSERT_EQ(::link(program.dir.file("doc.txt").c_str(), program.dir.file("other.txt").c_str()), 0);
    program.faults.push_back({FileFault::Operation::write, "doc.txt", failing_write});
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    expect_fatal_banner(program.screen(), "Disk write error");
    const std::string stub = program.dir.read("doc.txt");
    ASSERT_LT(stub.size(), checked.size());
    ASSERT_EQ(stub, checked.substr(0, stub.size()));

    // Another document of the same directory first, then this one from
    // another directory, then another document of the same backup name.
    program.dir.write("letter.txt", "A wrod\n");
    ProgramRun other_document;
    other_document.working_directory = program.dir.path();
    other_document.terminal.type("Q");
    EXPECT_EQ(other_document.run({"letter.txt"}), exit_completed);

    ASSERT_EQ(::mkdir(program.dir.file("elsewhere").c_str(), 0755), 0);
    program.dir.write("elsewhere/vocra.dic", WrodRun::dictionary);
    ProgramRun from_elsewhere;
    from_elsewhere.working_directory = program.dir.file("elsewhere");
    from_elsewhere.terminal.type("Q");
    EXPECT_EQ(from_elsewhere.run({"../doc.txt"}), exit_fatal);
    expect_fatal_banner(from_elsewhere.screen(), "Unable To Access: ../doc.!S!");

    program.dir.write("doc.md", "A wrod\n");
    ProgramRun same_backup;
    same_backup.working_directory = program.dir.path();
    same_backup.terminal.type("Q");
    EXPECT_EQ(same_backup.run({"doc.md"}), exit_fatal);
    expect_fatal_banner(same_backup.screen(), "Unable To Access: doc.!S!");

    EXPECT_EQ(program.dir.read("doc.!S!"), text);
    EXPECT_EQ(program.dir.read("doc.txt"), stub);
    EXPECT_FALSE(program.dir.exists("elsewhere/vocra.$$$"));
  }
}

// A copy in place starts only once vocra.$$$ is on the disk.
TEST(WriteBack, ADocumentRewrittenInPlaceIsLeftAloneWhenVocraTemporaryCannotReachTheDisk) {
  WrodRun program;
  ASSERT_EQ(::link(program.dir.file("doc.txt").c_str(), program.dir.file("other.txt").c_str()), 0);
  program.faults.push_back({FileFault::Operation::sync, "vocra.$$$", 1});
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Disk write error");
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::document);
  EXPECT_EQ(program.dir.read("doc.!S!"), WrodRun::document);
  EXPECT_EQ(mode_of(program.dir.file("doc.!S!")), 0644u);
  EXPECT_EQ(program.dir.read("vocra.$$$"), WrodRun::corrected);
}

// A vocra.$$$ left by a run that never reached its copy in place, or one of
// another document, is replaced as before: the document is no part of it cut short.
TEST(WriteBack, AnyOtherLeftoverVocraTemporaryLetsTheRunGoOn) {
  for (const char* leftover : {"", "This is a wrod\r\n", "This is a wrod\r\nThis is a word\r\n",
                               "This is a wrod\r\nA word\r\n", "Another document\r\n"}) {
    SCOPED_TRACE(leftover);
    WrodRun program;
    program.dir.write("doc.txt", "This is a wrod\r\nThis is a word\r\n");
    program.dir.write("vocra.$$$", leftover);
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(program.dir.read("doc.txt"), "This is a word\r\nThis is a word\r\n");
    EXPECT_FALSE(program.dir.exists("vocra.$$$"));
  }
}

TEST(Backup, StandsBesideADocumentInAnotherDirectory) {
  WrodRun program;
  ASSERT_EQ(::mkdir(program.dir.file("docs").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(program.dir.file("work").c_str(), 0755), 0);
  program.dir.write("docs/letter.txt", WrodRun::document);
  program.dir.write("work/vocra.dic", WrodRun::dictionary);
  program.dir.write("work/.!S!", "another document's backup\r\n");
  program.working_directory = program.dir.file("work");
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"../docs/letter.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("docs/letter.!S!"), WrodRun::document);
  EXPECT_EQ(program.dir.read("docs/letter.txt"), WrodRun::corrected);
  EXPECT_EQ(program.dir.read("work/.!S!"), "another document's backup\r\n");
}

// vocra.$$$ is its owner's alone; the backup has the document's mode with
// read and write for its owner, so that it never blocks the next run; the
// new document has the document's mode exactly. vocra.$$$ is looked at
// while the run waits at the prompt.
TEST(Permissions, OfTheTemporaryFileTheBackupAndTheNewDocument) {
  const struct {
    mode_t document, backup;
  } cases[] = {{0644, 0644}, {0600, 0600}, {0640, 0640}, {0604, 0604}, {0755, 0755}, {0620, 0620}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    WrodRun program;
    program.dir.write("doc.!S!", "an old backup\r\n");
    ASSERT_EQ(::chmod(program.dir.file("doc.!S!").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(program.dir.file("doc.txt").c_str(), c.document), 0);
    mode_t temporary_mode = 0;
    program.terminal.at_wait([&] { temporary_mode = mode_of(program.dir.file("vocra.$$$")); });
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(temporary_mode, 0600u);
    EXPECT_EQ(mode_of(program.dir.file("doc.!S!")), c.backup);
    EXPECT_EQ(mode_of(program.dir.file("doc.txt")), c.document);
  }
}

// A document made read-only while it is checked is refused at the
// write-back; once the user may write it, the next run checks it: nothing
// the first run left is read-only.
TEST(Permissions, AReadOnlyDocumentMadeWritableIsCheckedByTheNextRun) {
  WrodRun program;
  program.terminal.at_wait([&program] { ASSERT_EQ(::chmod(program.dir.file("doc.txt").c_str(), 0444), 0); });
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: doc.txt");
  EXPECT_EQ(mode_of(program.dir.file("doc.!S!")), 0644u);
  EXPECT_EQ(mode_of(program.dir.file("vocra.$$$")), 0600u);

  ASSERT_EQ(::chmod(program.dir.file("doc.txt").c_str(), 0644), 0);
  ProgramRun next;
  next.working_directory = program.dir.path();
  next.terminal.type("Mword\r");
  EXPECT_EQ(next.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
}

// The mode the document has at the write-back is the one it keeps: a chmod
// made during the run stays.
TEST(Permissions, AChangeOfModeDuringTheRunStays) {
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "by rename");
    WrodRun program;
    if (in_place) {
      ASSERT_EQ(::link(program.dir.file("doc.txt").c_str(), program.dir.file("o.txt").c_str()), 0);
    }
    program.terminal.at_wait([&] { ASSERT_EQ(::chmod(program.dir.file("doc.txt").c_str(), 0640), 0); });
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(mode_of(program.dir.file("doc.txt")), 0640u);
    EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
  }
}

// The file a symbolic link leads to is replaced and the link stays; a
// document with another name is rewritten in place, so both names keep it.
TEST(WriteBack, ALinkedDocumentIsRewrittenWhereTheLinkLeads) {
  for (const bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic" : "hard");
    WrodRun program;
    const std::string link = program.dir.file("link.txt");
    const std::string doc = program.dir.file("doc.txt");
    ASSERT_EQ(symbolic ? ::symlink(doc.c_str(), link.c_str()) : ::link(doc.c_str(), link.c_str()), 0);
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"link.txt"}), exit_completed);
    EXPECT_EQ(S_ISLNK(entry_of(link).st_mode), symbolic);
    EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
    EXPECT_EQ(program.dir.read("link.txt"), WrodRun::corrected);
  }
}

struct NotAFile {
  const char* name;
  const char* document;
  const char* message;
};

void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

class NoRegularFile : public ::testing::TestWithParam<NotAFile> {};

// Refused at once, before any file is written, and never waited on.
TEST_P(NoRegularFile, EndsInItsAccessErrorBeforeAnythingIsWritten) {
  WrodRun program;
  ASSERT_EQ(::mkfifo(program.dir.file("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(program.dir.file("folder").c_str(), 0755), 0);
  if (std::string(GetParam().name) == "fifo_as_vocra_dic") {
    ASSERT_EQ(::unlink(program.dir.file("vocra.dic").c_str()), 0);
    ASSERT_EQ(::mkfifo(program.dir.file("vocra.dic").c_str(), 0644), 0);
  }
  EXPECT_EQ(program.run({GetParam().document}), exit_fatal);
  expect_fatal_banner(program.screen(), GetParam().message);
  EXPECT_FALSE(entry_present("/dev/zero.!S!"));
  for (const char* name : {"fifo.!S!", "folder.!S!", "doc.!S!", "vocra.$$$"}) {
    EXPECT_FALSE(program.dir.exists(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoRegularFile,
                         ::testing::Values(NotAFile{"device", "/dev/zero", "Unable To Access: /dev/zero"},
                                           NotAFile{"fifo", "fifo", "Unable To Access: fifo"},
                                           NotAFile{"directory", "folder", "Unable To Access: folder"},
                                           NotAFile{"fifo_as_vocra_dic", "doc.txt",
                                                    "Unable To Access: vocra.dic"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// A user.dic that is no file holds no user words and is never opened (a
// FIFO would wait for a writer): the run checks the document all the same.
// Only a save that must write it fails, with its access error, once the
// document is written.
TEST(Dictionaries, AUserDictionaryThatIsNoFileIsNoWords) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "fifo" : "directory");
    for (const char* keys : {"Mword\r", "A"}) {
      SCOPED_TRACE(keys);
      WrodRun program;
      const std::string user = program.dir.file("user.dic");
      ASSERT_EQ(fifo ? ::mkfifo(user.c_str(), 0644) : ::mkdir(user.c_str(), 0755), 0);
      program.terminal.type(keys);
      const bool adds = std::string(keys) == "A";
      EXPECT_EQ(program.run({"doc.txt"}), adds ? exit_fatal : exit_completed);
      if (adds) {
        expect_fatal_banner(program.screen(), "Unable To Access: user.dic");
        EXPECT_EQ(program.dir.read("doc.txt"), crlf(WrodRun::document));
      } else {
        EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
      }
      EXPECT_EQ(program.dir.read("vocra.dic"), WrodRun::dictionary);
      EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
    }
  }
}

// The dictionary save would overwrite the corrections made to it.
TEST(Dictionaries, ADocumentThatIsADictionaryIsRefusedBeforeAnythingIsWritten) {
  for (const char* name : {"user.dic", "vocra.dic", "./USER.DIC.link"}) {
    SCOPED_TRACE(name);
    WrodRun program;
    program.dir.write("user.dic", "WROD\r\nTHISS\r\n");
    ASSERT_EQ(::symlink(program.dir.file("user.dic").c_str(), program.dir.file("USER.DIC.link").c_str()), 0);
    const std::string before = program.dir.read(std::string(name) == "vocra.dic" ? "vocra.dic" : "user.dic");
    program.terminal.type("Mthis\r");
    EXPECT_EQ(program.run({name}), exit_fatal);
    expect_fatal_banner(program.screen(), std::string("Unable To Access: ") + name);
    EXPECT_EQ(program.dir.read(std::string(name) == "vocra.dic" ? "vocra.dic" : "user.dic"), before);
    EXPECT_FALSE(program.dir.exists("vocra.$$$"));
  }
}

}  // namespace
}  // namespace rizevevi::testing
