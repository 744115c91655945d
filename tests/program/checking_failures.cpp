// Whole runs in which a file fails while the document is checked or written
// back: the banner names the failure, and the disk keeps what it must.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/case_names.hpp"
#include "support/dos_text.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"
#include "support/text_lines.hpp"

namespace rizevevi::testing {
namespace {

using Operation = FileFault::Operation;

// The document has an unknown word on its first page and one on its second
// (the first page holds 16 lines).
const std::string original =
    "Thhe first\n" + numbered_lines(2, 16, "line ") + "second badd\n" + numbered_lines(18, 20, "line ");
const std::string corrected =
    "The first\n" + numbered_lines(2, 16, "line ") + "second bad\n" + numbered_lines(18, 20, "line ");
const std::string correct_both = "Mthe\rMbad\r";

struct FailingRun : ProgramRun {
  explicit FailingRun(const std::string& document = original) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", "BAD\r\nFIRST\r\nLINE\r\nSECOND\r\nTHE\r\n");
  }
  bool showed_writing_back() const {
    const auto& screens = terminal.screens_shown();
    return std::any_of(screens.begin(), screens.end(), [](const Screen& screen) {
      return text_at(screen, 27, 23, 24) == "Writing Updated File....";
    });
  }
};

struct Failure {
  const char* name;
  FileFault fault;
  std::string keys;
  std::string message;
};

void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.name; }

// The document is untouched; the backup made before checking holds it too.
class FailureBeforeTheDocumentIsRewritten : public ::testing::TestWithParam<Failure> {};

TEST_P(FailureBeforeTheDocumentIsRewritten, LeavesTheDocumentAsItWas) {
  FailingRun program;
  program.faults.push_back(GetParam().fault);
  program.terminal.type(GetParam().keys);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), GetParam().message);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_EQ(program.dir.read("doc.txt"), original);
  EXPECT_EQ(program.dir.read("doc.!S!"), original);
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  EXPECT_EQ(program.blocks_left(), 0u);
}

// The backup copy reads the document's 20 lines with 21 reads; the reads of
// the checking are counted on from there.
constexpr int backup_reads = 21;

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureBeforeTheDocumentIsRewritten,
    ::testing::Values(
        Failure{"first page write", {Operation::write, "vocra.$$$", 1}, "Mthe\r", "Disk write error"},
        Failure{"second page write", {Operation::write, "vocra.$$$", 2}, correct_both, "Disk write error"},
        Failure{"copy of the rest after Q", {Operation::write, "vocra.$$$", 2}, "Q", "Disk write error"},
        Failure{"pages held in the buffer fail on their way out",
                {Operation::flush, "vocra.$$$", 1},
                correct_both,
                "Disk write error"},
        Failure{"sync of the backup", {Operation::sync, "doc.!S!.new", 1}, correct_both, "Disk write error"},
        Failure{"vocra.$$$ cannot be created",
                {Operation::open, "vocra.$$$", 1},
                "",
                "Unable To Access: vocra.$$$"},
        Failure{"document cannot be opened for the write-back",
                {Operation::open, "doc.txt", 3},
                correct_both,
                "Unable To Access: doc.txt"},
        Failure{"vocra.$$$ cannot be read again",
                {Operation::seek, "vocra.$$$", 1},
                correct_both,
                "Unable To Access: vocra.$$$"},
        Failure{"read of the first page",
                {Operation::read, "doc.txt", backup_reads + 2},
                "",
                "Unable To Access: doc.txt"},
        Failure{"read of the second page",
                {Operation::read, "doc.txt", backup_reads + 17},
                "Mthe\r",
                "Unable To Access: doc.txt"},
        Failure{"read of the rest after Q",
                {Operation::read, "doc.txt", backup_reads + 18},
                "Q",
                "Unable To Access: doc.txt"}),
    NamedByCase{});

TEST(TemporaryFile, ThatCannotBeReadAgainKeepsTheCheckedText) {
  FailingRun program;
  program.faults.push_back({Operation::seek, "vocra.$$$", 1});
  program.terminal.type(correct_both);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  EXPECT_EQ(program.dir.read("vocra.$$$"), crlf(corrected));
}

TEST(TemporaryFile, PageWriteThatFailsIsNotFollowedByAnyOther) {
  FailingRun program;
  program.faults.push_back({Operation::write, "vocra.$$$", 2});
  program.terminal.type(correct_both);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  // Only the first page reached the file.
  EXPECT_EQ(program.dir.read("vocra.$$$"), crlf("The first\n" + numbered_lines(2, 16, "line ")));
}

// The write-back would refuse it, so the run does at once: no prompt, no
// backup, no vocra.$$$.
TEST(ReadOnlyDocument, IsRefusedBeforeAnythingIsWritten) {
  FailingRun program;
  ASSERT_EQ(chmod(program.dir.file("doc.txt").c_str(), 0444), 0);
  program.terminal.type(correct_both);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  EXPECT_EQ(program.terminal.keys_left(), correct_both.size());
  expect_fatal_banner(program.screen(), "Unable To Access: doc.txt");
  EXPECT_EQ(program.standard_error(), "rizevevi: doc.txt: Permission denied\n");
  EXPECT_EQ(program.dir.read("doc.txt"), original);
  EXPECT_EQ(program.dir.names(), (std::vector<std::string>{"doc.txt", "vocra.dic"}));
}

// Made read-only while its pages are checked, it is refused at the
// write-back, the checked text kept in vocra.$$$.
TEST(ReadOnlyDocument, MadeSoDuringTheRunIsCheckedWholeThenRefused) {
  FailingRun program;
  program.terminal.at_wait([&program] { ASSERT_EQ(chmod(program.dir.file("doc.txt").c_str(), 0444), 0); });
  program.terminal.type(correct_both);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_TRUE(program.showed_writing_back());
  expect_fatal_banner(program.screen(), "Unable To Access: doc.txt");
  EXPECT_EQ(program.standard_error(), "rizevevi: doc.txt: Permission denied\n");
  EXPECT_EQ(program.dir.read("doc.txt"), original);
  EXPECT_EQ(program.dir.read("vocra.$$$"), crlf(corrected));
}

// Once the document is being rewritten, vocra.$$$ stays behind with the whole
// checked text, and the backup holds the document as it was.
TEST(WriteBack, FailureWhileRewritingTheDocumentKeepsTheCheckedTextAndTheBackup) {
  // The checked text is written to a new file beside doc.txt (doc.txt.new
  // to the faults), which then replaces doc.txt.
  const struct {
    const char* name{};
    FileFault fault;
    const char* message{};
  } cases[] = {
      {"write to the new document", {Operation::write, "doc.txt.new", 1}, "Disk write error"},
      {"close of the new document", {Operation::close, "doc.txt.new", 0}, "Disk write error"},
      {"sync of the new document", {Operation::sync, "doc.txt.new", 1}, "Disk write error"},
      {"read of vocra.$$$", {Operation::read, "vocra.$$$", 3}, "Unable To Access: vocra.$$$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FailingRun program;
    program.faults.push_back(c.fault);
    program.terminal.type(correct_both);
    EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
    expect_fatal_banner(program.screen(), c.message);
    EXPECT_EQ(program.dir.read("vocra.$$$"), crlf(corrected));
    EXPECT_EQ(program.dir.read("doc.!S!"), original);
    EXPECT_EQ(program.dir.read("doc.txt"), original);
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  }
}

// Where no new file can take the document's place whole (it cannot be made,
// given the document's mode, owner or attributes, or renamed), the checked
// text is copied into the document itself, and the run ends as any other.
TEST(WriteBack, WhereNoRenameCanServeTheCopyInPlaceDoes) {
  const struct {
    const char* name{};
    FileFault fault;
  } cases[] = {
      {"the new file cannot be made", {Operation::open, "doc.txt.new", 1}},
      {"the new file cannot take the document's mode", {Operation::permissions, "doc.txt.new", 1}},
      {"the document's attributes cannot be read", {Operation::attributes, "doc.txt", 1}},
      {"the new file cannot take the attributes", {Operation::attributes, "doc.txt.new", 1}},
      {"the rename fails", {Operation::rename, "doc.txt", 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FailingRun program;
    ASSERT_EQ(chmod(program.dir.file("doc.txt").c_str(), 0640), 0);
    program.faults.push_back(c.fault);
    program.terminal.type(correct_both);
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(program.faults_met().failed_paths().size(), 1u);
    EXPECT_EQ(program.dir.read("doc.txt"), crlf(corrected));
    EXPECT_EQ(program.dir.read("doc.!S!"), original);
    struct stat info {};
    ASSERT_EQ(stat(program.dir.file("doc.!S!").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << "the backup is left read-only";
    EXPECT_FALSE(program.dir.exists("vocra.$$$"));
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  }
}

TEST(WriteBack, CompletedRunLeavesNoTemporaryFile) {
  FailingRun program;
  program.dir.write("vocra.$$$", "from an earlier run\r\n");
  program.terminal.type(correct_both);
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_TRUE(program.showed_writing_back());
  EXPECT_EQ(program.dir.read("doc.txt"), crlf(corrected));
  EXPECT_FALSE(program.dir.exists("vocra.$$$"));
}

}  // namespace
}  // namespace rizevevi::testing
