// Whole runs of command lines and files of defaults: what each refuses, with
// its exact message and status, before anything is drawn or written; what
// the defaults change in a run, and --dos, which leaves them unread.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "control/help_text.hpp"
#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"

namespace rizevevi::testing {
namespace {

const std::string usage = "\nERROR: Usage is RIZEVEVI document\n";
const std::string try_help = "Try 'rizevevi --help' for more information.\n";

struct OptionsRun : ProgramRun {
  // A run whose file of defaults holds `defaults`; none when nothing.
  explicit OptionsRun(const std::optional<std::string>& defaults = std::nullopt) {
    defaults_file = dir.file("config/rizevevi/options");
    if (defaults) {
      std::filesystem::create_directories(dir.file("config/rizevevi"));
      dir.write("config/rizevevi/options", *defaults);
    }
    dir.write("vocra.dic", dictionary_file({"ONE", "TWO"}));
    dir.write("doc.txt", "one\ntwo\n");
  }
  bool touched_nothing() const {
    return !terminal_opened() && terminal.shows() == 0 && blocks_left() == 0 && !dir.exists("doc.!S!") &&
           !dir.exists("vocra.$$$") && dir.read("doc.txt") == "one\ntwo\n";
  }
};

TEST(CommandLineRefusal, SaysWhyWithStatusOneAndTouchesNothing) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::optional<std::string> defaults;
    std::string output, error;
  } cases[] = {
      {"no document", {}, std::nullopt, usage, try_help},
      {"two documents", {"doc.txt", "doc.txt"}, std::nullopt, usage, try_help},
      {"options and no document", {"--ranked", "--compounds"}, std::nullopt, usage, try_help},
      {"an option after the document", {"doc.txt", "--ranked"}, std::nullopt, usage, try_help},
      {"--help and a document", {"--help", "doc.txt"}, std::nullopt, usage, try_help},
      {"unknown option",
       {"--bogus", "doc.txt"},
       std::nullopt,
       "",
       "rizevevi: unknown option '--bogus'\n" + try_help},
      {"unknown short option",
       {"-k", "doc.txt"},
       std::nullopt,
       "",
       "rizevevi: unknown option '-k'\n" + try_help},
      {"unknown option among known ones",
       {"--ranked", "--bogus", "--compounds", "doc.txt"},
       std::nullopt,
       "",
       "rizevevi: unknown option '--bogus'\n" + try_help},
      {"unknown option without a document",
       {"--bogus"},
       std::nullopt,
       "",
       "rizevevi: unknown option '--bogus'\n" + try_help},
      {"unknown option with control bytes",
       {"--\x1b]0;owned\x07\n", "doc.txt"},
       std::nullopt,
       "",
       "rizevevi: unknown option '--\\033]0;owned\\007\\n'\n" + try_help},
      {"a line of the defaults unknown",
       {"doc.txt"},
       "# mine\nranked\nbogus\n",
       "",
       "rizevevi: CONFIG/rizevevi/options, line 3: unknown option 'bogus'\n" + try_help},
      {"a line of the defaults no default",
       {"doc.txt"},
       "list\n",
       "",
       "rizevevi: CONFIG/rizevevi/options, line 1: 'list' cannot be a default\n" + try_help},
      {"the defaults before the command line",
       {"--bogus"},
       "nope\n",
       "",
       "rizevevi: CONFIG/rizevevi/options, line 1: unknown option 'nope'\n" + try_help},
      {"the defaults in a list run too",
       {"--list", "doc.txt"},
       "version\n",
       "",
       "rizevevi: CONFIG/rizevevi/options, line 1: 'version' cannot be a default\n" + try_help},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OptionsRun program(c.defaults);
    std::string error = c.error;
    if (const std::size_t at = error.find("CONFIG"); at != std::string::npos) {
      error.replace(at, 6, program.dir.file("config"));
    }
    EXPECT_EQ(program.run(c.arguments), exit_refused);
    EXPECT_EQ(program.standard_output(), c.output);
    EXPECT_EQ(program.standard_error(), error);
    EXPECT_TRUE(program.touched_nothing());
  }
}

// The extended-memory check comes first, as in the DOS program, and an
// unknown option or a broken file of defaults is not even looked at.
TEST(CommandLineRefusal, MissingDriverIsSaidBeforeTheArguments) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, std::vector<std::string>{},
        std::vector<std::string>{"doc.txt"}}) {
    OptionsRun program("bogus\n");
    program.xms_options.driver_installed = false;
    EXPECT_EQ(program.run(arguments), exit_refused);
    EXPECT_EQ(program.standard_output(), "\nXMS Not Available\n");
    EXPECT_EQ(program.standard_error(), "");
    EXPECT_TRUE(program.touched_nothing());
  }
}

// A file of defaults that is there but cannot be read stops the run: its
// user meant its rules to hold.
TEST(CommandLineRefusal, DefaultsThatCannotBeReadStopTheRun) {
  OptionsRun program;
  std::filesystem::create_directories(program.dir.file("config/rizevevi/options"));
  EXPECT_EQ(program.run({"doc.txt"}), exit_refused);
  EXPECT_EQ(program.standard_output(), "");
  EXPECT_EQ(program.standard_error(),
            "rizevevi: " + program.dir.file("config/rizevevi/options") + ": cannot be read\n" + try_help);
  EXPECT_TRUE(program.touched_nothing());
}

// --help and --version are answered without memory, dictionary, terminal
// or file of defaults, and a broken file of defaults does not hide them.
TEST(CommandLineAnswer, HelpAndVersionNeedNothing) {
  const struct {
    std::vector<std::string> arguments;
    std::string_view output;
  } cases[] = {
      {{"--help"}, help_text},
      {{"-h"}, help_text},
      {{"--ranked", "--help"}, help_text},
      {{"--version", "--help"}, help_text},
      {{"--version"}, version_text},
      {{"--", "--version"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    OptionsRun program("bogus\n");
    program.xms_options.driver_installed = false;
    const int status = program.run(c.arguments);
    if (c.output.empty()) {
      // After -- it is a document's name, and the run goes to its checks.
      EXPECT_EQ(status, exit_refused);
      EXPECT_EQ(program.standard_output(), "\nXMS Not Available\n");
      continue;
    }
    EXPECT_EQ(status, exit_completed);
    EXPECT_EQ(program.standard_output(), c.output);
    EXPECT_EQ(program.standard_error(), "");
    EXPECT_TRUE(program.touched_nothing());
  }
}

// keep-line-ends is the default whose effect is in the file written back:
// the document's LF line ends are kept with it, and become CR LF without it.
TEST(DefaultsRun, TheFileGivesItsRulesAndDosLeavesItUnread) {
  const struct {
    const char* label;
    std::optional<std::string> defaults;
    std::vector<std::string> arguments;
    std::string written;
  } cases[] = {
      {"no file", std::nullopt, {"doc.txt"}, "one\r\ntwo\r\n"},
      {"an empty file", "", {"doc.txt"}, "one\r\ntwo\r\n"},
      {"keep-line-ends in the file", "# keep my line ends\nkeep-line-ends\n", {"doc.txt"}, "one\ntwo\n"},
      {"in a file with CR LF", "ranked\r\nkeep-line-ends\r\n", {"doc.txt"}, "one\ntwo\n"},
      {"the same on the command line", "ranked\n", {"--keep-line-ends", "doc.txt"}, "one\ntwo\n"},
      {"--dos", "keep-line-ends\n", {"--dos", "doc.txt"}, "one\r\ntwo\r\n"},
      {"--dos leaves even a bad file unread", "bogus\n", {"--dos", "doc.txt"}, "one\r\ntwo\r\n"},
      {"--dos and the option itself", "bogus\n", {"--dos", "--keep-line-ends", "doc.txt"}, "one\ntwo\n"},
      {"after --", "keep-line-ends\n", {"--", "doc.txt"}, "one\ntwo\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OptionsRun program(c.defaults);
    EXPECT_EQ(program.run(c.arguments), exit_completed) << program.standard_error();
    EXPECT_EQ(program.standard_error(), "");
    EXPECT_EQ(program.dir.read("doc.txt"), c.written);
  }
}

// One process, runs in a row: nothing of one command line is left for the
// next, whatever the first one was.
TEST(DefaultsRun, RunsInARowEachTakeTheirOwnCommandLine) {
  OptionsRun program;
  EXPECT_EQ(program.run({"--bogus"}), exit_refused);
  EXPECT_EQ(program.run({"--keep-line-ends", "doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), "one\ntwo\n");
  EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(program.standard_error(), "rizevevi: unknown option '--bogus'\n" + try_help);
}

}  // namespace
}  // namespace rizevevi::testing
