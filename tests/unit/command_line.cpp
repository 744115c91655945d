// The command line and the file of defaults as the parser takes them: which
// mode, which files, which rules of checking, and what it refuses.
#include "control/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rizevevi {
namespace {

using Mode = CommandLine::Mode;

// The rules of checking as a short text, so that a table row names them:
// the options' names, in a fixed order, that are on.
std::string rules(const CheckingOptions& checking) {
  // The order of the add calls fixes the order of the names, whatever the order of the arguments:
  // --skip-urls before --ranked still reads "ranked skip-urls". A new option needs a call here and
  // its place in the expected texts.
  std::string on;
  // The blank goes in front of each name but the first, so no options gives "" and there is no
  // trailing blank to upset a comparison.
  const auto add = [&on](bool set, const char* name) {
    if (set) on += on.empty() ? name : std::string(" ") + name;
  };
  add(checking.line_ends == LineEndsWritten::as_read, "keep-line-ends");
  add(checking.ranked_offers, "ranked");
  add(checking.compounds, "compounds");
  add(checking.skip_urls, "skip-urls");
  add(checking.encoding == TextEncoding::utf8, "utf8");
  return on;
}

// Puts the program's name in front, as main receives it, so that the cases list just the arguments
// after it.
CommandLine parsed(const std::vector<std::string>& arguments) {
  std::vector<std::string> command_line{"rizevevi"};
  command_line.insert(command_line.end(), arguments.begin(), arguments.end());
  return parse_command_line(command_line);
}

// The last column holds the rule for the number of files. Checking fits one file, not none or two;
// --list fits none or three; --help fits none, and an extra file makes it false.
TEST(CommandLine, TakesOptionsInAnyOrderBeforeTheFiles) {
  // Several rows fix which option wins. --help replaces an earlier --version and is not undone by
  // a later --list. --dos turns read_defaults off but keeps a --ranked given before it. The first
  // -- is dropped and ends the options, so in "--ranked -- -- x" the second one is a file.
  const struct {
    std::vector<std::string> arguments;
    Mode mode;
    std::vector<std::string> files;
    std::string rules;
    bool read_defaults;
    bool files_fit;
  } cases[] = {
      {{"doc.txt"}, Mode::check, {"doc.txt"}, "", true, true},
      {{}, Mode::check, {}, "", true, false},
      {{"a.txt", "b.txt"}, Mode::check, {"a.txt", "b.txt"}, "", true, false},
      {{"--ranked", "--keep-line-ends", "notes.txt"},
       Mode::check,
       {"notes.txt"},
       "keep-line-ends ranked",
       true,
       true},
      {{"--skip-urls", "--compounds", "--ranked", "--keep-line-ends", "n.txt"},
       Mode::check,
       {"n.txt"},
       "keep-line-ends ranked compounds skip-urls",
       true,
       true},
      {{"--compounds", "--compounds", "n.txt"}, Mode::check, {"n.txt"}, "compounds", true, true},
      {{"--dos", "n.txt"}, Mode::check, {"n.txt"}, "", false, true},
      {{"--ranked", "--dos", "n.txt"}, Mode::check, {"n.txt"}, "ranked", false, true},
      // The first file ends the options: what follows it is a file too.
      {{"n.txt", "--ranked"}, Mode::check, {"n.txt", "--ranked"}, "", true, false},
      {{"--", "--list"}, Mode::check, {"--list"}, "", true, true},
      {{"--ranked", "--", "--", "x"}, Mode::check, {"--", "x"}, "ranked", true, false},
      {{"./--help"}, Mode::check, {"./--help"}, "", true, true},
      {{"-"}, Mode::check, {"-"}, "", true, true},
      {{"--list"}, Mode::list, {}, "", true, true},
      {{"--list", "a", "-", "b"}, Mode::list, {"a", "-", "b"}, "", true, true},
      {{"--compounds", "--list", "--skip-urls", "a"}, Mode::list, {"a"}, "compounds skip-urls", true, true},
      {{"--utf8", "--list", "a"}, Mode::list, {"a"}, "utf8", true, true},
      {{"--list", "a", "--compounds"}, Mode::list, {"a", "--compounds"}, "", true, true},
      {{"--help"}, Mode::help, {}, "", true, true},
      {{"-h"}, Mode::help, {}, "", true, true},
      {{"--version"}, Mode::version, {}, "", true, true},
      {{"--version", "--help"}, Mode::help, {}, "", true, true},
      {{"--help", "--list"}, Mode::help, {}, "", true, true},
      {{"--list", "--version"}, Mode::version, {}, "", true, true},
      {{"--help", "extra"}, Mode::help, {"extra"}, "", true, false},
  };
  for (const auto& c : cases) {
    std::string label;
    for (const std::string& argument : c.arguments) label += " " + argument;
    SCOPED_TRACE("rizevevi" + label);
    const CommandLine line = parsed(c.arguments);
    EXPECT_EQ(line.unknown_option, std::nullopt);
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.files, c.files);
    EXPECT_EQ(rules(line.checking), c.rules);
    EXPECT_EQ(line.read_defaults, c.read_defaults);
    EXPECT_EQ(line.files_fit(), c.files_fit);
  }
}

// The first argument that looks like an option and names none stops the
// parse; nothing after it is taken.
TEST(CommandLine, NamesTheFirstUnknownOption) {
  // Names match whole and in their exact case: --rank is no short form of --ranked, -hv is not
  // split into letters, and --ranked=yes takes no value. After --list an unknown option is still
  // found.
  const struct {
    std::vector<std::string> arguments;
    std::string unknown;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--ranked", "--bogus", "--nope", "doc.txt"}, "--bogus"},
      {{"-x", "doc.txt"}, "-x"},
      {{"-hv"}, "-hv"},
      {{"--rank", "doc.txt"}, "--rank"},
      {{"--ranked=yes", "doc.txt"}, "--ranked=yes"},
      {{"--Ranked", "doc.txt"}, "--Ranked"},
      {{"---list"}, "---list"},
      {{"--list", "--bogus", "a"}, "--bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unknown);
    // An empty optional is unequal to any string, so a parse that overlooks the option fails here
    // too.
    EXPECT_EQ(parsed(c.arguments).unknown_option, c.unknown);
  }
}

// A refused parse comes first, then one with a rule, then a plain one, so a leftover of either
// kind would show in the next result.
TEST(CommandLine, HoldsNoStateFromOneParseToTheNext) {
  EXPECT_EQ(parsed({"--bogus"}).unknown_option, "--bogus");
  const CommandLine after = parsed({"--ranked", "doc.txt"});
  EXPECT_EQ(after.unknown_option, std::nullopt);
  EXPECT_EQ(rules(after.checking), "ranked");
  EXPECT_EQ(rules(parsed({"doc.txt"}).checking), "");
}

TEST(DefaultsFile, AddsItsOptionsOrNamesTheLineItCannotTake) {
  const struct {
    const char* label;
    std::string text;
    std::optional<std::string> refusal;
    std::string rules;
  } cases[] = {
      {"empty", "", std::nullopt, ""},
      {"one option", "ranked\n", std::nullopt, "ranked"},
      {"every default, no final line feed", "skip-urls\ncompounds\nkeep-line-ends\nutf8\nranked",
       std::nullopt, "keep-line-ends ranked compounds skip-urls utf8"},
      {"comments, blanks and blank lines", "# my defaults\n\n  compounds\t# hyphens\n\t\n   # ranked\n",
       std::nullopt, "compounds"},
      {"unknown", "ranked\n\nbogus\n", "opts, line 3: unknown option 'bogus'", ""},
      {"with its dashes", "--ranked\n", "opts, line 1: unknown option '--ranked'", ""},
      {"blanks inside", "keep line ends\n", "opts, line 1: unknown option 'keep line ends'", ""},
      {"first bad line wins", "# x\nnope\nlist\n", "opts, line 2: unknown option 'nope'", ""},
      {"control bytes shown escaped", "ran\x1b[2Jked\n", "opts, line 1: unknown option 'ran\\033[2Jked'", ""},
      {"list", "list\n", "opts, line 1: 'list' cannot be a default", ""},
      {"help", "ranked\nhelp\n", "opts, line 2: 'help' cannot be a default", ""},
      {"version", "version\n", "opts, line 1: 'version' cannot be a default", ""},
      {"dos", "dos\n", "opts, line 1: 'dos' cannot be a default", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    CommandLine line;
    // The name "opts" serves for the messages alone; the text is passed in directly and no file is
    // opened.
    const std::optional<std::string> refusal = add_defaults(c.text, "opts", line);
    EXPECT_EQ(refusal, c.refusal);
    // After a refusal the rules are not compared, so the empty rules in those rows promise nothing
    // about options that stood before the bad line, such as ranked before help.
    if (!c.refusal) {
      EXPECT_EQ(rules(line.checking), c.rules);
      EXPECT_EQ(line.mode, Mode::check);
      EXPECT_TRUE(line.read_defaults);
    }
  }
}

// The command line's options come on top of the file's: both are on.
TEST(DefaultsFile, TheCommandLineAddsToIt) {
  // The arguments are parsed first and the file's options are then added to the same CommandLine,
  // so add_defaults must leave the files and the options already on as they are. The expected
  // order is that of rules(), not of arrival.
  CommandLine line = parsed({"--compounds", "doc.txt"});
  EXPECT_EQ(add_defaults("ranked\n", "opts", line), std::nullopt);
  EXPECT_EQ(rules(line.checking), "ranked compounds");
  EXPECT_EQ(line.files, std::vector<std::string>{"doc.txt"});
}

TEST(DefaultsFile, StandsUnderTheConfigDirectory) {
  // A null pointer is an unset variable, as getenv reports it. The first directory counts when it
  // is an absolute path; when empty or relative it gives way to .config under the home directory.
  // An empty home counts as unset, and with neither there is no path.
  const struct {
    const char* xdg_config_home{};
    const char* home{};
    std::optional<std::string> path;
  } cases[] = {
      {"/etc/xdg-me", "/home/ann", "/etc/xdg-me/rizevevi/options"},
      {nullptr, "/home/ann", "/home/ann/.config/rizevevi/options"},
      {"", "/home/ann", "/home/ann/.config/rizevevi/options"},
      {"relative/dir", "/home/ann", "/home/ann/.config/rizevevi/options"},
      {"/x", nullptr, "/x/rizevevi/options"},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const auto& c : cases) {
    // A std::string cannot be made from a null pointer, hence the words put in its place.
    SCOPED_TRACE(std::string(c.xdg_config_home ? c.xdg_config_home : "(unset)") + " " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(defaults_file_path(c.xdg_config_home, c.home), c.path);
  }
}

}  // namespace
}  // namespace rizevevi
