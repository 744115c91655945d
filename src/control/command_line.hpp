#pragma once
// What a command line asks for. `rizevevi document` is the DOS program;
// beside it, options a Linux user's day needs, the DOS behaviour staying the
// default. `--help` and `--version` are answered before a run starts.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/checking_options.hpp"

namespace rizevevi {

struct CommandLine {
  enum class Mode { check, list };
  Mode mode = Mode::check;
  // The document to check, or the files to list the unknown words of ("-"
  // or none at all: standard input).
  std::vector<std::string> files;
  // The rules of checking and writing back, for a check; a list takes the
  // rules of checking alone.
  CheckingOptions checking;
};

// `arguments` holds the program name first. Nothing when they fit no form:
//   document | --keep-line-ends document | --ranked document | --list [FILE...]
std::optional<CommandLine> parse_command_line(std::span<const std::string> arguments);

}  // namespace rizevevi
