#include "control/backup_copy.hpp"

#include <gtest/gtest.h>

#include "platform/fatal_exit.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

TEST(BackupName, CutsTheFileNameAtItsFirstDotBesideTheDocument) {
  const std::pair<const char*, const char*> cases[] = {
      {"LETTER.TXT", "LETTER.!S!"},
      {"LETTER", "LETTER.!S!"},
      {"NOTES.OLD.TXT", "NOTES.!S!"},
      {"..\\DOCS\\LETTER.TXT", "..\\DOCS\\LETTER.!S!"},
      {"../docs/letter.txt", "../docs/letter.!S!"},
      {"../my.docs/letter", "../my.docs/letter.!S!"},
      {"/home/ann/letter", "/home/ann/letter.!S!"},
  };
  for (const auto& [document, backup] : cases) EXPECT_EQ(backup_name(document), backup) << document;
}

TEST(CopyTextFile, CopiesLongLinesWholeWithDosLineEnds) {
  TempDir dir;
  const std::string long_line(450, 'x');
  dir.write("doc.txt", long_line + "\nshort\r\nlast");
  FailingFileLayer files(dir.path());
  copy_text_file(files, "doc.txt", "doc.!S!");
  EXPECT_EQ(dir.read("doc.!S!"), long_line + "\r\nshort\r\nlast");
}

TEST(CopyTextFile, LongLineTravelsInPiecesOf199) {
  TempDir dir;
  dir.write("doc.txt", std::string(450, 'y') + "\n");
  FailingFileLayer files(dir.path());
  // A write fault on the third piece shows there are exactly three.
  files.faults().add({FileFault::Operation::write, "doc.!S!", 4});
  EXPECT_NO_THROW(copy_text_file(files, "doc.txt", "doc.!S!"));
  files.faults().add({FileFault::Operation::write, "doc2.!S!", 3});
  EXPECT_THROW(copy_text_file(files, "doc.txt", "doc2.!S!"), FatalError);
}

TEST(CopyTextFile, FailuresEndWithTheirMessages) {
  TempDir dir;
  dir.write("doc.txt", "text\n");
  struct Case {
    FileFault fault;
    std::string message;
  } cases[] = {
      {{FileFault::Operation::open, "doc.txt"}, "Unable To Access: doc.txt"},
      {{FileFault::Operation::open, "doc.!S!"}, "Unable To Access: doc.!S!"},
      {{FileFault::Operation::write, "doc.!S!"}, "Disk write error"},
      {{FileFault::Operation::flush, "doc.!S!"}, "Disk write error"},
      {{FileFault::Operation::read, "doc.txt"}, "Unable To Access: doc.txt"},
  };
  for (const auto& c : cases) {
    FailingFileLayer files(dir.path());
    files.faults().add(c.fault);
    try {
      copy_text_file(files, "doc.txt", "doc.!S!");
      ADD_FAILURE() << c.message << ": no failure";
    } catch (const FatalError& failure) {
      EXPECT_EQ(failure.message, c.message);
    }
  }
}

TEST(CopyTextFile, ADocumentThatIsItsOwnBackupIsNotEmptied) {
  TempDir dir;
  dir.write("LETTER.!S!", "keep me\n");
  FailingFileLayer files(dir.path());
  try {
    copy_text_file(files, "LETTER.!S!", backup_name("LETTER.!S!"));
    ADD_FAILURE() << "the document was copied over itself";
  } catch (const FatalError& failure) {
    EXPECT_EQ(failure.message, "Unable To Access: LETTER.!S!");
  }
  EXPECT_EQ(dir.read("LETTER.!S!"), "keep me\n");
}

TEST(CopyTextFile, MissingDocumentCreatesNoBackup) {
  TempDir dir;
  FailingFileLayer files(dir.path());
  EXPECT_THROW(copy_text_file(files, "missing.txt", "missing.!S!"), FatalError);
  EXPECT_FALSE(files.exists("missing.!S!"));
}

}  // namespace
}  // namespace rizevevi
