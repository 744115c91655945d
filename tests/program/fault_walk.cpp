// A whole run that writes everything the program ever writes (the backup,
// vocra.$$$ over two pages, the document replaced by a rename, both
// dictionaries saved) repeated with each of its file operations failed in
// turn: whichever fails, the run ends in the banner of that step and every
// file of the user is either as it was or as the run meant it to be, whole.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

using Operation = FileFault::Operation;

// Twenty-four lines: more than the sixteen pieces of a page, so the second
// page has the second unknown word.
std::string lines_with(std::string_view first_unknown, std::string_view second_unknown) {
  std::string text;
  for (int line = 1; line <= 24; ++line) {
    if (line == 3) {
      text += "The " + std::string(first_unknown) + " is here.\n";
    } else if (line == 20) {
      text += "A " + std::string(second_unknown) + " is there.\n";
    } else {
      text += "This is a line.\n";
    }
  }
  return text;
}

const std::string old_document = crlf(lines_with("wrod", "zorp"));
const std::string new_document = crlf(lines_with("word", "zorp"));
// Old files with line feeds alone, so a rewritten one (CR LF) tells apart.
const std::string old_dictionary = "A\nHERE\nIS\nLINE\nTHE\nTHERE\nTHIS\nWORD\n";
const std::string new_dictionary = crlf(old_dictionary);
const std::string old_user_dictionary = "QUUX\n";
const std::string new_user_dictionary = "QUUX\r\nZORP\r\n";

struct WalkRun : ProgramRun {
  explicit WalkRun(std::vector<FileFault> planned) {
    faults = std::move(planned);
    dir.write("doc.txt", old_document);
    dir.write("vocra.dic", old_dictionary);
    dir.write("user.dic", old_user_dictionary);
    terminal.type("Mword\r");
    terminal.type("A");
  }
  int run() { return ProgramRun::run({"doc.txt"}); }
};

// What the banner on the screen says after "FATAL ERROR: ", or nothing.
std::string banner_message(const Screen& screen) {
  std::string shown;
  for (int row = 4; row <= Screen::rows && !row_trimmed(screen, row).empty(); ++row) {
    shown += row_text(screen, row);
  }
  shown.erase(shown.find_last_not_of(' ') + 1);
  constexpr std::string_view prefix = "FATAL ERROR: ";
  return shown.starts_with(prefix) ? shown.substr(prefix.size()) : std::string();
}

// A failed operation that loses nothing lets the run end as it would
// without it:
// - a close or flush of a file the run only read, or of vocra.$$$ once its
//   text is in the document: nothing of it is still to be kept;
// - the removal of vocra.$$$ at the end: the document holds its text already;
// - a status probe of the program's own names, or of a dictionary before the
//   save: the creation itself is exclusive and never follows a link, and a
//   dictionary's permission bits are taken again at its rename.
// Every other failure ends in the fatal banner.
bool harmless(Operation operation, std::string_view file) {
  const bool kept_text = file == "doc.!S!" || file.ends_with(".new");
  switch (operation) {
    case Operation::close:
    case Operation::flush:
      return !kept_text;
    case Operation::remove:
      return file == "vocra.$$$";
    case Operation::status:
      return file != "doc.txt";
    default:
      return false;
  }
}

// The messages a failure at that file may end in: the access error of the
// name the user knows it by (a new file is refused under the name of the
// file it is to replace), the disk error of any write, and for the main
// dictionary the error of a loading cut short.
std::set<std::string> banners_for(std::string_view file) {
  std::string name(file);
  if (name.ends_with(".new")) name.resize(name.size() - 4);
  std::set<std::string> messages{"Unable To Access: " + name, "Disk write error"};
  if (name == "vocra.dic") messages.insert("Unable to read entire dictionary");
  return messages;
}

void expect_exit_screen(const Screen& screen) {
  for (int row = 1; row <= Screen::rows; ++row) {
    EXPECT_EQ(row_trimmed(screen, row), "") << dump(screen);
    EXPECT_TRUE(has_attribute(screen, 1, row, Screen::columns, 0x07)) << "row " << row;
  }
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_start_line, 6);
}

void expect_one_of(const TempDir& dir, const char* name, const std::string& before, const std::string& after) {
  ASSERT_TRUE(dir.exists(name)) << name;
  const std::string now = dir.read(name);
  EXPECT_TRUE(now == before || now == after) << name << " is neither old nor new, whole:\n" << now;
}

// The operations of each kind in the run without faults.
const OperationCounts& clean_run_counts() {
  static const OperationCounts counts = [] {
    WalkRun clean({});
    EXPECT_EQ(clean.run(), exit_completed) << dump(clean.screen());
    return clean.faults_met().counted();
  }();
  return counts;
}

int operations_of(Operation operation) {
  const auto found = clean_run_counts().find(operation);
  return found == clean_run_counts().end() ? 0 : found->second;
}

TEST(FaultWalkRun, WithoutFaultsWritesEverything) {
  WalkRun clean({});
  ASSERT_EQ(clean.run(), exit_completed) << dump(clean.screen());
  expect_exit_screen(clean.screen());
  EXPECT_EQ(clean.dir.read("doc.txt"), new_document);
  EXPECT_EQ(clean.dir.read("doc.!S!"), old_document);
  EXPECT_EQ(clean.dir.read("vocra.dic"), new_dictionary);
  EXPECT_EQ(clean.dir.read("user.dic"), new_user_dictionary);
  EXPECT_FALSE(clean.dir.exists("vocra.$$$"));
  EXPECT_EQ(clean.terminal.keys_left(), 0u);
  int points = 0;
  for (const Operation operation : all_file_operations) {
    std::cout << "fault walk: " << operation_name(operation) << " " << operations_of(operation) << "\n";
    points += operations_of(operation);
  }
  std::cout << "fault walk: " << points << " fault points\n";
  RecordProperty("fault_points", points);
}

class FaultWalk : public ::testing::TestWithParam<Operation> {};

TEST_P(FaultWalk, EachFailureEndsInItsBannerWithEveryFileOldOrNewAndWhole) {
  const Operation operation = GetParam();
  for (int nth = 1; nth <= operations_of(operation); ++nth) {
    SCOPED_TRACE(std::string(operation_name(operation)) + " " + std::to_string(nth));
    WalkRun program({{operation, "", nth}});
    int status = -1;
    try {
      status = program.run();
    } catch (const ScriptExhausted& exhausted) {
      ADD_FAILURE() << "the run asked for more keys than the run without faults:\n" << dump(exhausted.screen);
      continue;
    }
    const auto& failed = program.faults_met().failed_paths();
    ASSERT_EQ(failed.size(), 1u);
    const std::string file = failed.front().substr(program.dir.path().size() + 1);
    SCOPED_TRACE("at " + file);

    if (harmless(operation, file)) {
      EXPECT_EQ(status, exit_completed);
      expect_exit_screen(program.screen());
      EXPECT_EQ(program.dir.read("doc.txt"), new_document);
      EXPECT_EQ(program.dir.read("vocra.dic"), new_dictionary);
      EXPECT_EQ(program.dir.read("user.dic"), new_user_dictionary);
    } else {
      EXPECT_EQ(status, exit_fatal);
      const std::string message = banner_message(program.screen());
      EXPECT_TRUE(banners_for(file).contains(message)) << "banner: " << message;
      expect_fatal_banner(program.screen(), message);
      expect_one_of(program.dir, "vocra.dic", old_dictionary, new_dictionary);
      expect_one_of(program.dir, "user.dic", old_user_dictionary, new_user_dictionary);
    }
    expect_one_of(program.dir, "doc.txt", old_document, new_document);
    if (program.dir.read("doc.txt") != old_document) {
      EXPECT_EQ(program.dir.read("doc.!S!"), old_document);
    }
    for (const char* name : {"doc.txt.new", "vocra.dic.new", "user.dic.new"}) {
      EXPECT_FALSE(program.dir.exists(name)) << name;
    }
    EXPECT_EQ(program.blocks_left(), 0u);
    EXPECT_TRUE(program.terminal_given_back());
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, FaultWalk, ::testing::ValuesIn(all_file_operations),
                         [](const auto& kind) { return std::string(operation_name(kind.param)); });

}  // namespace
}  // namespace rizevevi::testing
