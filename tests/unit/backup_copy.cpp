/*
 * Checks how a backup is named and copied, using real files in a fresh directory for each copy. A
 * document goes from open_document to copy_text_file through a FailingFileLayer rooted in that
 * directory, and the results are then read back through TempDir, outside the layer. Faults are
 * added to the layer before the document is opened, because some of them strike the opening
 * itself. Errors arrive as FatalError, which failure_of turns into its message for comparison.
 */
#include "control/backup_copy.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/fatal_exit.hpp"
#include "platform/unique_fd.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

TEST(BackupName, CutsTheFileNameAtItsFirstDotAfterItsLeadingDotsBesideTheDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"LETTER.TXT", "LETTER.!S!"},
      {"LETTER", "LETTER.!S!"},
      {"NOTES.OLD.TXT", "NOTES.!S!"},
      {"..\\DOCS\\LETTER.TXT", "..\\DOCS\\LETTER.!S!"},
      {"../docs/letter.txt", "../docs/letter.!S!"},
      {"../my.docs/letter", "../my.docs/letter.!S!"},
      {"/home/ann/letter", "/home/ann/letter.!S!"},
      // A dotfile's leading dots belong to its name, with a directory part or without.
      {".bashrc", ".bashrc.!S!"},
      {".config.old", ".config.!S!"},
      {"dir/.bashrc", "dir/.bashrc.!S!"},
      {"../.profile.d/.bashrc.old", "../.profile.d/.bashrc.!S!"},
      {"..\\DOCS\\.notes.txt", "..\\DOCS\\.notes.!S!"},
      {"..notes.txt", "..notes.!S!"},
      {"./letter.txt", "./letter.!S!"},
  };
  for (const auto& [document, backup] : cases) EXPECT_EQ(backup_name(document), backup) << document;
}

// The message of the fatal error `make` ends in, or "" when it ends in none.
template <typename Make>
std::string failure_of(Make&& make) {
  // An exception of another type passes through and fails the test. A run that ends without an
  // error gives "", which matches none of the expected messages.
  try {
    make();
  } catch (const FatalError& failure) {
    return failure.message;
  }
  return "";
}

mode_t mode_of(const std::string& path) {
  // Zeroed first, so that a failed stat is reported and then gives mode 0 instead of an
  // indeterminate value.
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  // The mask drops the file type bits and keeps the permissions together with the set-id and
  // sticky bits.
  return info.st_mode & 07777;
}

// Whatever text mode would change, the backup keeps: it can give any
// document back as it was.
TEST(CopyTextFile, TheBackupIsTheDocumentsBytes) {
  // The binary case passes its length, 5, because a string built from the bare literal would stop
  // at its leading zero byte and be empty.
  const std::pair<const char*, std::string> cases[] = {
      {"line feeds alone", "one\ntwo\n"},
      {"a lone carriage return", "one\rtwo\r\n"},
      {"carriage returns before a line feed", "one\r\r\ntwo"},
      {"a final Ctrl-Z", "text\r\n\x1a\x1a"},
      {"a Ctrl-Z and text behind it", "text\x1amore\r\n"},
      {"binary bytes", std::string("\0\xff\x80\n\0", 5)},
      {"a line of 450 characters", std::string(450, 'x') + "\n"},
      {"nothing", ""},
      {"more than one read", std::string(200'000, 'w')},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    TempDir dir;
    dir.write("doc.txt", bytes);
    FailingFileLayer files(dir.path());
    OpenDocument document = open_document(files, "doc.txt");
    Backup backup = copy_text_file(files, document, "doc.!S!");
    // copy_text_file hands the backup back still open, so the test closes it and checks the result
    // before comparing bytes.
    ASSERT_TRUE(backup.file->close());
    EXPECT_EQ(dir.read("doc.!S!"), bytes);
    // The document is read again from its start.
    std::array<char, 3> start{};
    // For the empty document the read must succeed with 0 bytes, and substr(0, 3) of an empty
    // string is empty too, so the same comparison serves each case.
    const std::optional<std::size_t> got = document.file->read(start);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(start.data(), *got), bytes.substr(0, 3));
  }
}

// The backup never blocks the next run: its owner may always read and write it.
TEST(CopyTextFile, TheBackupHasTheDocumentsModeWithReadAndWriteForItsOwner) {
  // The backup's mode is the document's with 0600 added: 0444 becomes 0644 and 0000 becomes 0600,
  // while the group's and others' bits carry over unchanged.
  const std::pair<mode_t, mode_t> cases[] = {{0644, 0644}, {0444, 0644}, {0640, 0640},
                                             {0400, 0600}, {0604, 0604}, {0000, 0600}};
  for (const auto& [document_mode, backup_mode] : cases) {
    // Printed in decimal: 0644 shows as 420.
    SCOPED_TRACE(document_mode);
    TempDir dir;
    dir.write("doc.txt", "text\n");
    FailingFileLayer files(dir.path());
    OpenDocument document = open_document(files, "doc.txt");
    // The mode changes after the opening, since an ordinary user could not open a file of mode
    // 0400 for writing or one of mode 0000 at all. The open descriptor stays usable, and the
    // status kept in the document is set to match by hand.
    ASSERT_EQ(::chmod(dir.file("doc.txt").c_str(), document_mode), 0);
    document.status.permissions = document_mode;
    Backup backup = copy_text_file(files, document, "doc.!S!");
    EXPECT_EQ(mode_of(dir.file("doc.!S!")), backup_mode);
    EXPECT_EQ(backup.mode, backup_mode);
  }
}

// A number after the file name picks which matching call fails, such as the second status call on
// doc.!S!.new. The messages name doc.!S!, the name the user knows, even when the fault is on the
// .new file.
TEST(CopyTextFile, FailuresEndWithTheirMessages) {
  struct Case {
    FileFault fault;
    std::string message;
  } cases[] = {
      {{FileFault::Operation::open, "doc.txt"}, "Unable To Access: doc.txt"},
      {{FileFault::Operation::status, "doc.txt"}, "Unable To Access: doc.txt"},
      // The backup is made whole as doc.!S!.new, then renamed.
      {{FileFault::Operation::open, "doc.!S!.new"}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::status, "doc.!S!.new"}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::status, "doc.!S!.new", 2}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::permissions, "doc.!S!.new"}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::write, "doc.!S!.new"}, "Disk write error"},
      {{FileFault::Operation::flush, "doc.!S!.new"}, "Disk write error"},
      {{FileFault::Operation::rename, "doc.!S!"}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::read, "doc.txt", 2}, "Unable To Access: doc.txt"},
      {{FileFault::Operation::seek, "doc.txt"}, "Unable To Access: doc.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message + " at " + std::string(operation_name(c.fault.operation)));
    TempDir dir;
    dir.write("doc.txt", "text\nmore text\n");
    FailingFileLayer files(dir.path());
    files.faults().add(c.fault);
    // The opening stands inside the lambda because the open and status faults on doc.txt can end
    // the run there, before any copying starts.
    EXPECT_EQ(failure_of([&] {
                OpenDocument document = open_document(files, "doc.txt");
                copy_text_file(files, document, "doc.!S!");
              }),
              c.message);
    EXPECT_EQ(dir.read("doc.txt"), "text\nmore text\n");
    EXPECT_FALSE(dir.exists("doc.!S!"));
    // The new files made beside others have names that begin with a dot, so an empty list means
    // none was left behind.
    EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
  }
}

// A backup cut short, wherever, leaves the one before it as it was and no
// part of the new one.
TEST(CopyTextFile, ABackupCutShortLeavesThePreviousOneAsItWas) {
  const struct {
    FileFault fault;
    std::string message;
  } cases[] = {
      {{FileFault::Operation::write, "doc.!S!.new", 1}, "Disk write error"},
      {{FileFault::Operation::write, "doc.!S!.new", 2}, "Disk write error"},
      {{FileFault::Operation::flush, "doc.!S!.new", 1}, "Disk write error"},
      {{FileFault::Operation::rename, "doc.!S!", 1}, "Unable To Access: doc.!S!"},
  };
  // 4000 lines of 43 bytes make 172,000 bytes, so that the copy takes more than one write. With a
  // text that fits in one, the fault on the second write would never strike and failure_of would
  // return "".
  std::string text;
  for (int line = 0; line < 4000; ++line) text += "a line of the document that is long enough\n";
  for (const auto& [fault, message] : cases) {
    // The number tells the two write cases apart, as their messages are the same.
    SCOPED_TRACE(std::string(operation_name(fault.operation)) + " #" + std::to_string(fault.nth));
    TempDir dir;
    dir.write("doc.txt", text);
    // Written straight to the directory, not through the layer, so this setup is no part of the
    // writes that the faults count.
    dir.write("doc.!S!", "the previous backup\n");
    FailingFileLayer files(dir.path());
    files.faults().add(fault);
    EXPECT_EQ(failure_of([&] {
                OpenDocument document = open_document(files, "doc.txt");
                copy_text_file(files, document, "doc.!S!");
              }),
              message);
    EXPECT_EQ(dir.read("doc.!S!"), "the previous backup\n");
    EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
  }
}

// backup_name cuts LETTER.!S! to LETTER and adds .!S! again, so source and target are one file.
// The copy has to refuse before it touches the target, or the document's sole text would be at
// stake.
TEST(CopyTextFile, ADocumentThatIsItsOwnBackupIsNotEmptied) {
  TempDir dir;
  dir.write("LETTER.!S!", "keep me\n");
  FailingFileLayer files(dir.path());
  EXPECT_EQ(failure_of([&] {
              OpenDocument document = open_document(files, "LETTER.!S!");
              copy_text_file(files, document, backup_name("LETTER.!S!"));
            }),
            "Unable To Access: LETTER.!S!");
  EXPECT_EQ(dir.read("LETTER.!S!"), "keep me\n");
}

// The error comes from open_document, so copy_text_file is never reached. The name checked is the
// one backup_name would derive from missing.txt.
TEST(CopyTextFile, MissingDocumentCreatesNoBackup) {
  TempDir dir;
  FailingFileLayer files(dir.path());
  EXPECT_EQ(failure_of([&] { open_document(files, "missing.txt"); }), "Unable To Access: missing.txt");
  EXPECT_FALSE(files.exists("missing.!S!"));
}

// A leftover backup is a new file's name only: whoever holds the old one
// open keeps reading the old text, and never reads or writes this run's.
TEST(CopyTextFile, ALeftoverBackupHeldOpenIsReplacedByANewFile) {
  TempDir dir;
  dir.write("doc.txt", "the document\n");
  dir.write("doc.!S!", "an old backup\n");
  // Opened before the copy, so the descriptor stays tied to the old file even after its name has
  // passed to the new one.
  const UniqueFd held(::open(dir.file("doc.!S!").c_str(), O_RDWR | O_CLOEXEC));
  FailingFileLayer files(dir.path());
  OpenDocument document = open_document(files, "doc.txt");
  Backup backup = copy_text_file(files, document, "doc.!S!");
  ASSERT_TRUE(backup.file->close());
  EXPECT_EQ(dir.read("doc.!S!"), "the document\n");
  std::array<char, 64> seen{};
  const ssize_t got = ::pread(held.get(), seen.data(), seen.size(), 0);
  // pread gives -1 on failure. Raising that to 0 before the cast avoids a huge length and lets the
  // comparison fail on an empty string instead.
  EXPECT_EQ(std::string(seen.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "an old backup\n");
  // This byte lands in the old file. Had the copy rewritten that file in place, the backup would
  // now begin with "Xhe document".
  ASSERT_EQ(::pwrite(held.get(), "X", 1, 0), 1);
  EXPECT_EQ(dir.read("doc.!S!"), "the document\n");
}

// A read-only backup is refused, as a read-only file always was, and keeps its text.
TEST(CopyTextFile, AReadOnlyLeftoverBackupIsRefused) {
  TempDir dir;
  dir.write("doc.txt", "the document\n");
  dir.write("doc.!S!", "the only old text\n");
  // Renaming over a file needs write permission on its directory, not on the file, so mode 0444
  // would not by itself stop the replacement. The refusal has to come from a check made by the
  // copy.
  ASSERT_EQ(::chmod(dir.file("doc.!S!").c_str(), 0444), 0);
  FailingFileLayer files(dir.path());
  EXPECT_EQ(failure_of([&] {
              OpenDocument document = open_document(files, "doc.txt");
              copy_text_file(files, document, "doc.!S!");
            }),
            "Unable To Access: doc.!S!");
  EXPECT_EQ(dir.read("doc.!S!"), "the only old text\n");
}

}  // namespace
}  // namespace rizevevi
