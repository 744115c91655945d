#include "control/command_line.hpp"

namespace rizevevi {

// An option is recognised only where it stands first, so any other argument
// is a document's name; a document named like an option is reached as
// ./--list.
std::optional<CommandLine> parse_command_line(std::span<const std::string> arguments) {
  if (arguments.size() < 2) return std::nullopt;
  const std::string& first = arguments[1];
  if (first == "--list") {
    return CommandLine{CommandLine::Mode::list, {arguments.begin() + 2, arguments.end()}, {}};
  }
  if (first == "--keep-line-ends") {
    if (arguments.size() != 3) return std::nullopt;
    return CommandLine{CommandLine::Mode::check, {arguments[2]}, {.line_ends = LineEndsWritten::as_read}};
  }
  if (first == "--ranked") {
    if (arguments.size() != 3) return std::nullopt;
    return CommandLine{CommandLine::Mode::check, {arguments[2]}, {.ranked_offers = true}};
  }
  if (arguments.size() != 2) return std::nullopt;
  return CommandLine{CommandLine::Mode::check, {first}, {}};
}

}  // namespace rizevevi
