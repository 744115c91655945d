// Whole runs in which the document, or what its name leads to, changes while
// a prompt waits or while the checked text is written back: the checked text
// goes only into the file that was checked, as it was then, and whatever
// another program put in its place keeps what it holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/fatal_banner.hpp"
#include "support/wrod_run.hpp"

namespace rizevevi::testing {
namespace {

void replace_by_rename(const TempDir& dir, const std::string& text) {
  dir.write("editor.tmp", text);
  ASSERT_EQ(::rename(dir.file("editor.tmp").c_str(), dir.file("doc.txt").c_str()), 0);
}

struct Change {
  const char* name;
  bool linked;  // the document has a second name, so it is copied in place
  std::function<void(const TempDir&)> make;
  // What doc.txt must read afterwards.
  std::string kept;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class DocumentChangedAtThePrompt : public ::testing::TestWithParam<Change> {};

// The run ends in the document's access error, vocra.$$$ holding the checked
// text and the backup the text that was checked, as for a read-only document.
TEST_P(DocumentChangedAtThePrompt, KeepsWhatTheOtherProgramPutThere) {
  WrodRun program;
  if (GetParam().linked) {
    ASSERT_EQ(::link(program.dir.file("doc.txt").c_str(), program.dir.file("second.txt").c_str()), 0);
  }
  program.dir.write("other.txt", "another file\n");
  // As root the run could give any file any owner: it gives none.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(program.dir.file("doc.txt").c_str(), 12345, 12345), 0);
  }
  ASSERT_EQ(::chmod(program.dir.file("other.txt").c_str(), 0604), 0);
  struct stat other_before {};
  ASSERT_EQ(::stat(program.dir.file("other.txt").c_str(), &other_before), 0);
  program.terminal.at_wait([&] { GetParam().make(program.dir); });
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: doc.txt");
  EXPECT_EQ(program.dir.read("doc.txt"), GetParam().kept);
  EXPECT_EQ(program.dir.read("other.txt"), "another file\n");
  struct stat other_after {};
  ASSERT_EQ(::stat(program.dir.file("other.txt").c_str(), &other_after), 0);
  EXPECT_EQ(other_after.st_uid, other_before.st_uid);
  EXPECT_EQ(other_after.st_gid, other_before.st_gid);
  EXPECT_EQ(other_after.st_mode, other_before.st_mode);
  EXPECT_EQ(program.dir.read("vocra.$$$"), WrodRun::corrected);
  EXPECT_EQ(program.dir.read("doc.!S!"), WrodRun::document);
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
}

const auto swapped_for_a_link = [](const TempDir& dir) {
  ASSERT_EQ(::unlink(dir.file("doc.txt").c_str()), 0);
  ASSERT_EQ(::symlink(dir.file("other.txt").c_str(), dir.file("doc.txt").c_str()), 0);
};
const auto saved_by_rename = [](const TempDir& dir) { replace_by_rename(dir, "The editor's text\n"); };
// The same size as before, so only the time of the change tells.
const auto saved_in_place = [](const TempDir& dir) { dir.write("doc.txt", "This is a WROD\n"); };

INSTANTIATE_TEST_SUITE_P(
    Changes, DocumentChangedAtThePrompt,
    ::testing::Values(
        Change{"swapped_for_a_link_to_another_file", false, swapped_for_a_link, "another file\n"},
        Change{"swapped_for_a_link_when_copied_in_place", true, swapped_for_a_link, "another file\n"},
        Change{"saved_by_an_editor_renaming_over_it", false, saved_by_rename, "The editor's text\n"},
        Change{"saved_by_an_editor_in_place", false, saved_in_place, "This is a WROD\n"},
        Change{"saved_in_place_when_copied_in_place", true, saved_in_place, "This is a WROD\n"}),
    [](const auto& change) { return std::string(change.param.name); });

// An editor's save between the last write of the new file beside the
// document and its rename over the document: the rename would throw that
// save away, so the run ends as for a change at the prompt. The saves here
// change the size too: a save in place within the same tick of the file
// system's clock could otherwise look like no change at all.
class DocumentChangedBeforeTheRename : public ::testing::TestWithParam<Change> {};

TEST_P(DocumentChangedBeforeTheRename, KeepsTheEditorsSave) {
  WrodRun program;
  // The new file is closed once the whole checked text is in it and on the disk.
  program.faults.push_back(
      {FileFault::Operation::close, "doc.txt.new", 1, EIO, [&program] { GetParam().make(program.dir); }});
  program.terminal.type("Mword\r");
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: doc.txt");
  EXPECT_EQ(program.dir.read("doc.txt"), GetParam().kept);
  EXPECT_EQ(program.dir.read("vocra.$$$"), WrodRun::corrected);
  EXPECT_EQ(program.dir.read("doc.!S!"), WrodRun::document);
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
}

const auto saved_in_place_longer = [](const TempDir& dir) { dir.write("doc.txt", "The editor's text\n"); };

INSTANTIATE_TEST_SUITE_P(Changes, DocumentChangedBeforeTheRename,
                         ::testing::Values(Change{"saved_by_an_editor_renaming_over_it", false,
                                                  saved_by_rename, "The editor's text\n"},
                                           Change{"saved_by_an_editor_in_place", false, saved_in_place_longer,
                                                  "The editor's text\n"}),
                         [](const auto& change) { return std::string(change.param.name); });

// Refused before the backup, which would be made of the very file it empties.
TEST(DocumentNamed, VocraTemporaryIsRefusedBeforeAnythingIsWritten) {
  WrodRun program;
  program.dir.write("vocra.$$$", WrodRun::document);
  EXPECT_EQ(program.run({"vocra.$$$"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: vocra.$$$");
  EXPECT_EQ(program.dir.read("vocra.$$$"), WrodRun::document);
  EXPECT_FALSE(program.dir.exists("vocra.!S!"));
}

}  // namespace
}  // namespace rizevevi::testing
