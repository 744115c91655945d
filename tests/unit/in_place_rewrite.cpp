// A file rewritten in place, cut off at every step as a kill would cut it:
// whatever the step, the next opening gives back the old text, or the new
// one once it is whole.
#include "platform/in_place_rewrite.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

// A file whose process dies after `lives` changes to it: from then on
// nothing reaches the file, as nothing does after a kill.
class DyingFile final : public FileHandle {
 public:
  DyingFile(std::unique_ptr<FileHandle> file, int lives) : file_(std::move(file)), lives_(lives) {}
  // True only once a change has been refused. A file that has spent exactly its last life still
  // counts as alive, so a rewrite with just enough lives can finish.
  bool died() const { return lives_ < 0; }

  std::optional<std::size_t> read(std::span<char> into) override { return file_->read(into); }
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> into) override {
    if (died()) return std::nullopt;
    return file_->read_at(offset, into);
  }
  // The life is taken first, so a refused change never reaches the real file.
  bool write_at(std::uint64_t offset, std::string_view bytes) override {
    return live() && file_->write_at(offset, bytes);
  }
  bool reserve(std::uint64_t size) override { return live() && file_->reserve(size); }
  bool cut_at(std::uint64_t size) override { return live() && file_->cut_at(size); }
  // A sync costs a life like a write does, so a kill is also tried between a write and its sync.
  bool sync() override { return live() && file_->sync(); }
  std::optional<FileStatus> status() override {
    if (died()) return std::nullopt;
    return file_->status();
  }
  // This and the other calls that simply refuse cost no life.
  bool write(std::string_view) override { return false; }
  bool flush() override { return !died(); }
  bool close() override { return file_->close(); }
  bool start_writeback() override { return false; }
  bool rewind() override { return false; }
  bool truncate() override { return false; }
  bool cut_here() override { return false; }
  bool lock() override { return false; }
  PermissionsMatch match_permissions(const FileStatus&) override { return PermissionsMatch::failed; }
  bool set_mode(mode_t) override { return false; }
  std::optional<std::vector<ExtendedAttribute>> attributes() override { return std::nullopt; }
  bool set_attributes(const std::vector<ExtendedAttribute>&) override { return false; }

 private:
  // Counts down before testing: with 2 lives, two changes pass and the third brings the count to
  // -1 and is refused, as is each one after it.
  bool live() { return --lives_ >= 0; }
  std::unique_ptr<FileHandle> file_;
  int lives_;
};

// Opens without O_CREAT, so the test must have written the file first. It is open for writing too
// because recovery may change it.
std::unique_ptr<FileHandle> open_file(const TempDir& dir) {
  return std::make_unique<HostFileHandle>(UniqueFd(::open(dir.file("words").c_str(), O_RDWR | O_CLOEXEC)));
}

std::string words(int count, std::string_view line_end) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "WORD" + std::to_string(i) + std::string(line_end);
  return text;
}

TEST(InPlaceRewrite, AKillAtAnyStepLeavesTheOldTextOrTheNewWholeForTheNextOpening) {
  const struct {
    const char* label;
    std::string old_text;
    std::string new_text;
  } cases[] = {
      {"longer", words(3000, "\n"), words(3000, "\r\n")},
      {"shorter", words(3000, "\r\n"), words(20, "\r\n")},
      {"more than a block of each", words(20000, "\n"), words(20001, "\r\n")},
      {"from nothing", "", words(5, "\r\n")},
      {"to nothing", words(5, "\n"), ""},
  };
  for (const auto& c : cases) {
    bool finished = false;
    bool old_text_given_back = false;
    // Each round starts from a fresh file and allows one change more, until the whole rewrite fits
    // within its lives.
    for (int lives = 0; !finished; ++lives) {
      SCOPED_TRACE(std::string(c.label) + ", killed after " + std::to_string(lives) + " changes");
      TempDir dir;
      dir.write("words", c.old_text);
      {
        // The inner block destroys the rewrite and closes the file before the next opening, as the
        // end of a process would.
        DyingFile file(open_file(dir), lives);
        std::optional<InPlaceRewrite> rewrite = InPlaceRewrite::begin(file, c.new_text.size());
        // Pieces of 1000 bytes put kills in the middle of the text as well: 28890 bytes take 29
        // pieces, the last of 890. An empty new text makes no pass at all.
        for (std::size_t at = 0; rewrite && at < c.new_text.size(); at += 1000) {
          if (!rewrite->write(std::string_view(c.new_text).substr(at, 1000))) break;
        }
        // Also reached after a failed write, where finishing on the dead file must fail too.
        finished = rewrite && rewrite->finish();
        EXPECT_EQ(finished, !file.died());
      }
      const std::unique_ptr<FileHandle> next = open_file(dir);
      // Recovery works through a new handle with no limit on its changes.
      const Recovery recovery = recover_old_text(*next);
      EXPECT_NE(recovery, Recovery::failed);
      const std::string now = dir.read("words");
      if (finished) {
        EXPECT_EQ(recovery, Recovery::nothing_to_do);
        EXPECT_EQ(now, c.new_text);
      } else if (now != c.new_text) {
        EXPECT_EQ(now, c.old_text);
        // Kills that leave the old file untouched would pass without any recovery, so at least one
        // round must really have restored the text from a copy.
        old_text_given_back = old_text_given_back || recovery == Recovery::recovered;
      }
      // The optional keeps a plain "no" apart from a check that could not be made.
      EXPECT_EQ(holds_old_text(*next), std::optional<bool>(false));
    }
    EXPECT_TRUE(old_text_given_back) << c.label << ": no kill left a copy to recover from";
  }
}

// Only the rewrite's own mark, its numbers fitting the file, is ever taken
// for one: a word list that happens to end in such a line is a word list.
TEST(InPlaceRewrite, NoOtherFileIsTakenForOneCutShort) {
  // Both numbers are 4, so 8 bytes must stand before the mark. "NEW!OLD!" fits; one byte more, or
  // "OLD!" alone, does not.
  const std::string mark_line = "\nRIZEVEVI OLD TEXT C 0000000000000004 0000000000000004\n";
  const struct {
    std::string text;
    bool held;
  } cases[] = {
      {"", false},
      {"ALPHA\r\nBETA\r\n", false},
      {"NEW!OLD!" + mark_line, true},
      {"NEW!OLD!x" + mark_line, false},
      {"OLD!" + mark_line, false},
      {"NEW!OLD!\nRIZEVEVI OLD TEXT X 0000000000000004 0000000000000004\n", false},
      {"NEW!OLD!\nRIZEVEVI OLD TEXT C 000000000000000g 0000000000000004\n", false},
      {"NEW!OLD!\nrizevevi old text C 0000000000000004 0000000000000004\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    dir.write("words", c.text);
    const std::unique_ptr<FileHandle> file = open_file(dir);
    // Asked before recovering, since recovery cuts the file down to the old text and the mark goes
    // with it.
    EXPECT_EQ(holds_old_text(*file), std::optional<bool>(c.held));
    EXPECT_EQ(recover_old_text(*file), c.held ? Recovery::recovered : Recovery::nothing_to_do);
    // A file that is not taken for a rewrite must keep its bytes exactly, including the line that
    // resembles a mark.
    EXPECT_EQ(dir.read("words"), c.held ? "OLD!" : c.text);
  }
}

}  // namespace
}  // namespace rizevevi
