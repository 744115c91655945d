// Whole runs of the program frame: start-up refusals, the phases around the
// checking, the fatal-error banner and the exit screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/fatal_banner.hpp"
#include "support/golden_screen.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

// The same text is expected for no argument and for two. Its leading and trailing newlines count,
// because the tests compare the whole of standard output.
const std::string usage = "\nERROR: Usage is RIZEVEVI document\n";

// Two separate conditions: the terminal was never opened, and no screen was shown on it.
bool screen_untouched(const ProgramRun& program) {
  return !program.terminal_opened() && program.terminal.shows() == 0;
}

// One row of the table below: `xms` shapes the memory the run finds, and `message` is everything
// it may print, not a part of it.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  XmsOptions xms;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failure would show the parameter as raw bytes instead of the case's name.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class StartupRefusal : public ::testing::TestWithParam<Refusal> {};

// Each refusal is one message on standard output, with nothing drawn and no
// extended memory kept.
TEST_P(StartupRefusal, PrintsItsMessageAndTouchesNothing) {
  const Refusal& refusal = GetParam();
  ProgramRun program;
  program.xms_options = refusal.xms;
  EXPECT_EQ(program.run(refusal.arguments), exit_refused);
  EXPECT_EQ(program.standard_output(), refusal.message);
  EXPECT_TRUE(screen_untouched(program));
  // This matters most for index_block_refused: allocation 1 has been granted when allocation 2 is
  // refused, so the run must give the first block back before it ends.
  EXPECT_EQ(program.blocks_left(), 0u);
}

XmsOptions without_driver() {
  XmsOptions options;
  options.driver_installed = false;
  return options;
}

XmsOptions with_conventional_allocations(int count) {
  XmsOptions options;
  options.conventional_allocations = count;
  return options;
}

// `number` picks the request that fails, counted from 1. Requests 1 and 2 end in the same message,
// so only the case names tell them apart.
XmsOptions refusing_allocation(int number) {
  XmsOptions options;
  options.refuse_allocation = number;
  return options;
}

// A missing driver is reported before the arguments are looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupRefusal,
    ::testing::Values(
        Refusal{"no_argument", {}, {}, usage}, Refusal{"two_arguments", {"a.txt", "b.txt"}, {}, usage},
        Refusal{"no_driver_and_no_argument", {}, without_driver(), "\nXMS Not Available\n"},
        Refusal{"no_driver", {"a.txt"}, without_driver(), "\nXMS Not Available\n"},
        Refusal{"no_memory_for_the_transfer_buffers",
                {"a.txt"},
                with_conventional_allocations(1),
                "\nNot enough memory\n"},
        Refusal{"text_block_refused", {"a.txt"}, refusing_allocation(1), "\nUnable to allocate XMS\n"},
        Refusal{"index_block_refused", {"a.txt"}, refusing_allocation(2), "\nUnable to allocate XMS\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(NoTerminal, RefusesToStartAndTouchesNothing) {
  ProgramRun program;
  program.has_terminal = false;
  // A document and a dictionary are both in place, so the lack of a terminal is the only reason
  // left to refuse.
  program.dir.write("doc.txt", "text\n");
  program.dir.write("vocra.dic", "TEXT\r\n");
  EXPECT_EQ(program.run({"doc.txt"}), exit_refused);
  EXPECT_EQ(program.standard_output(), "");
  const std::string error = program.standard_error();
  EXPECT_NE(error.find("terminal"), std::string::npos);
  // One newline in all, and that one at the end, means the message is a single complete line.
  // Apart from the word "terminal" its wording is left free.
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
  EXPECT_EQ(error.back(), '\n');
  EXPECT_EQ(program.blocks_left(), 0u);
  // The refusal has to come before the backup phase, which would have made this file.
  EXPECT_FALSE(program.dir.exists("doc.!S!"));
  EXPECT_EQ(program.dir.read("vocra.dic"), "TEXT\r\n");
}

TEST(FatalError, MissingDocumentShowsTheBackupMessageThenTheBannerWithTheNameAsTyped) {
  ProgramRun program;
  // With a dictionary present the run gets as far as the backup, where the missing document is
  // first noticed.
  program.dir.write("vocra.dic", "TEXT\r\n");
  EXPECT_EQ(program.run({"Missing.Txt"}), exit_fatal);
  EXPECT_TRUE(program.showed(28, 23, "Making Backup File...."));
  expect_screen(program.screen(), "fatal_banner");
  EXPECT_TRUE(program.screen().cursor_visible());
  EXPECT_EQ(program.screen().cursor_start_line, 6);
  EXPECT_FALSE(program.dir.exists("Missing.!S!"));
  EXPECT_EQ(program.blocks_left(), 0u);
  EXPECT_EQ(program.standard_output(), "");
}

TEST(FatalError, ALongNameIsShownWhole) {
  ProgramRun program;
  program.dir.write("vocra.dic", "TEXT\r\n");
  // The name has 4 + 150 + 4 = 158 characters, and with the 18 of "Unable To Access: " the message
  // has 176, more than two rows of 80. The directory sub is never made, so the document cannot be
  // opened.
  const std::string name = "sub/" + std::string(150, 'n') + ".txt";
  EXPECT_EQ(program.run({name}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: " + name);
}

TEST(FatalError, BackupThatCannotBeWrittenNamesTheBackup) {
  ProgramRun program;
  program.dir.write("vocra.dic", "TEXT\r\n");
  program.dir.write("doc.txt", "text\n");
  program.dir.write("doc.!S!", "old backup\n");
  ASSERT_EQ(chmod(program.dir.file("doc.!S!").c_str(), 0444), 0);
  EXPECT_EQ(program.run({"doc.txt"}), exit_fatal);
  expect_fatal_banner(program.screen(), "Unable To Access: doc.!S!");
  // A failed attempt must not empty the old backup first: its bytes are compared, not just its
  // presence.
  EXPECT_EQ(program.dir.read("doc.!S!"), "old backup\n");
}

TEST(Run, StartupScreenPhasesAndExitScreenOfAnEmptyDocument) {
  ProgramRun program;
  program.dir.write("vocra.dic", "TEXT\r\n");
  program.dir.write("empty.txt", "");
  EXPECT_EQ(program.run({"empty.txt"}), exit_completed);

  EXPECT_TRUE(program.showed(28, 23, "Reading Dictionary...."));
  EXPECT_TRUE(program.showed(28, 23, "Making Backup File...."));
  const auto& screens = program.terminal.screens_shown();
  // Takes the first screen with the message, whichever position it has in the sequence. The 22 is
  // the length of "Making Backup File....", read from column 28 of row 23.
  const auto backup = std::find_if(screens.begin(), screens.end(), [](const Screen& screen) {
    return text_at(screen, 28, 23, 22) == "Making Backup File....";
  });
  // An assertion that ends the test, since the iterator is dereferenced below.
  ASSERT_NE(backup, screens.end());
  // The title bar stays above the status messages, which are black on light grey.
  EXPECT_EQ(text_at(*backup, 4, 3, 8), "VOCRA V3");
  EXPECT_TRUE(has_attribute(*backup, 1, 23, 80, black_on_light_grey));
  EXPECT_FALSE(backup->cursor_visible());

  EXPECT_EQ(program.dir.read("empty.!S!"), "");
  EXPECT_EQ(program.dir.read("empty.txt"), "");
  // The temporary file must not outlive a completed run.
  EXPECT_FALSE(program.dir.exists("vocra.$$$"));

  const Screen& last = program.screen();
  expect_screen(last, "exit");
  EXPECT_TRUE(last.cursor_visible());
  EXPECT_EQ(last.cursor_start_line, 6);
  EXPECT_EQ(last.cursor_row, 0);
  EXPECT_EQ(last.cursor_column, 0);
  EXPECT_EQ(program.blocks_left(), 0u);
}

TEST(Run, StartOfCheckingTurnsTheScreenBlack) {
  ProgramRun program;
  program.dir.write("vocra.dic", "TEXT\r\n");
  // The only word is in the dictionary, so the run finishes without a question and no keys need to
  // be typed.
  program.dir.write("doc.txt", "text\n");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  const auto& screens = program.terminal.screens_shown();
  const auto start = std::find_if(screens.begin(), screens.end(), [](const Screen& screen) {
    return text_at(screen, 29, 2, 21) == "Checking Spelling....";
  });
  ASSERT_NE(start, screens.end());
  EXPECT_EQ(attribute_at(*start, 29, 2), white_on_black);
  EXPECT_TRUE(has_attribute(*start, 1, 25, 80, white_on_black));
  // Row 3 carried the title during the earlier phases, so an empty row 3 shows that the title bar
  // is gone and not merely recoloured.
  EXPECT_EQ(row_trimmed(*start, 3), "");
}

TEST(Run, AnInterruptedRunGivesBackItsMemoryAndLeavesTheDocumentAlone) {
  ProgramRun program;
  program.dir.write("vocra.dic", "TEXT\r\n");
  program.dir.write("doc.txt", "text wrongg\n");
  // Arranged before the run, because run is expected to leave by an exception and never return
  // here.
  program.terminal.interrupt(SIGTERM);
  try {
    program.run({"doc.txt"});
    // Reached only if run returns normally, which would otherwise let the test pass without any
    // interruption.
    ADD_FAILURE() << "the run went on after the signal";
  } catch (const Interrupted& interrupted) {
    EXPECT_EQ(interrupted.signal_number, SIGTERM);
  }
  EXPECT_EQ(program.blocks_left(), 0u);
  EXPECT_EQ(program.dir.read("doc.txt"), "text wrongg\n");
  // The backup is already whole when the signal takes effect, so it equals the untouched document.
  EXPECT_EQ(program.dir.read("doc.!S!"), "text wrongg\n");
  EXPECT_EQ(program.dir.read("vocra.dic"), "TEXT\r\n");
}

// Names under which the document would be emptied before it is read: its
// own backup name, and the temporary file's.
TEST(FatalError, ADocumentThatIsItsOwnBackupOrTheTemporaryFileIsLeftWhole) {
  // A backup takes the document's name with the extension !S!, as doc.txt gives doc.!S!.
  // LETTER.!S! therefore maps to itself, and copying it would overwrite the source.
  const std::pair<const char*, const char*> cases[] = {
      {"LETTER.!S!", "Unable To Access: LETTER.!S!"},
      {"vocra.$$$", "Unable To Access: vocra.$$$"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    // A new run for each name, so that files left by the first case cannot affect the second.
    ProgramRun program;
    program.dir.write("vocra.dic", "TEXT\r\n");
    program.dir.write(name, "text wrongg\n");
    EXPECT_EQ(program.run({name}), exit_fatal);
    expect_fatal_banner(program.screen(), message);
    EXPECT_EQ(program.dir.read(name), "text wrongg\n");
  }
}

}  // namespace
}  // namespace rizevevi::testing
