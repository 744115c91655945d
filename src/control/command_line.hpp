#pragma once
// What a command line asks for. `rizevevi document` is the DOS program;
// beside it, options a Linux user's day needs, the DOS behaviour staying the
// default. Every option is parsed here, and so is the file of defaults,
// which takes the same options without their dashes.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "check/checking_options.hpp"

namespace rizevevi {

struct CommandLine {
  // In the order of their weight: see parse_command_line.
  enum class Mode { check, list, version, help };
  Mode mode = Mode::check;
  // The document to check, or the files to list the unknown words of ("-"
  // or none at all: standard input).
  std::vector<std::string> files;
  // The rules of checking and writing back, for a check; a list takes the
  // rules of checking alone.
  CheckingOptions checking;
  // False after --dos: the file of defaults is left unread.
  bool read_defaults = true;
  // The first argument that looked like an option and named none; the run
  // is refused with it.
  std::optional<std::string> unknown_option;

  // Whether the files fit the mode: one document to check, none beside
  // --help or --version, any number to list.
  bool files_fit() const;
};

// `arguments` holds the program name first. Options come first, in any
// order; the first argument that is not one ("-" included), or everything
// after "--", is a file. So options never follow the document, and a
// document named like an option is reached as ./--list or after --.
// Options are taken whole, never by a prefix, so that a later option can
// never change what an abbreviation meant. --help is answered whatever else
// is asked, then --version, then --list.
CommandLine parse_command_line(std::span<const std::string> arguments);

// The file of defaults, read before the command line: one option a line,
// named without its dashes, blanks around it ignored; '#' begins a comment
// to the line's end; blank lines are passed over. Only the rules of
// checking may stand there: an option that changes what a run does
// (list, help, version, dos) is no default. Every option only switches a
// rule on, so the options it names are added to those of `line`, and the
// command line's own come out as if given after them. `path` names the file
// in a refusal. Returns the refusal of the first line that cannot be taken,
// "PATH, line N: unknown option 'NAME'" or "PATH, line N: 'NAME' cannot be
// a default", or nothing.
std::optional<std::string> add_defaults(std::string_view text, std::string_view path, CommandLine& line);

// Where the file of defaults stands: $XDG_CONFIG_HOME/rizevevi/options, or
// $HOME/.config/rizevevi/options when that is unset, empty or relative (a
// relative one would name another file in every directory). Nothing when
// neither can be had.
std::optional<std::string> defaults_file_path(const char* xdg_config_home, const char* home);

}  // namespace rizevevi
