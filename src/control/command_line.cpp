/*
 * Turns the arguments and the text of the file of defaults into settings on one CommandLine,
 * looking both up in the same option table. parse_command_line applies options until the first
 * file and stops at an unknown one; add_defaults then works on the same object and takes only
 * entries marked as_default. Each setter stores a fixed value or raises the mode, so the order in
 * which options are applied does not change the result.
 */
#include "control/command_line.hpp"

#include <algorithm>
#include <array>

#include "text/escaped_text.hpp"

namespace rizevevi {

namespace {

struct Option {
  std::string_view name;  // without its dashes, as the file of defaults has it
  // Whether it may stand in the file of defaults: only the rules of checking.
  bool as_default;
  // A plain function pointer is enough because the lambdas below capture nothing, and it lets the
  // table be constexpr.
  void (*set)(CommandLine&);
};

// The modes rank check < list < version < help, and the highest asked for
// wins: help is answered whatever else was asked.
void ask_for(CommandLine& line, CommandLine::Mode mode) { line.mode = std::max(line.mode, mode); }

constexpr std::array<Option, 9> options{{
    {"list", false, [](CommandLine& line) { ask_for(line, CommandLine::Mode::list); }},
    {"keep-line-ends", true, [](CommandLine& line) { line.checking.line_ends = LineEndsWritten::as_read; }},
    {"ranked", true, [](CommandLine& line) { line.checking.ranked_offers = true; }},
    {"compounds", true, [](CommandLine& line) { line.checking.compounds = true; }},
    {"skip-urls", true, [](CommandLine& line) { line.checking.skip_urls = true; }},
    {"utf8", true, [](CommandLine& line) { line.checking.encoding = TextEncoding::utf8; }},
    {"dos", false, [](CommandLine& line) { line.read_defaults = false; }},
    {"help", false, [](CommandLine& line) { ask_for(line, CommandLine::Mode::help); }},
    {"version", false, [](CommandLine& line) { ask_for(line, CommandLine::Mode::version); }},
}};

const Option* find_option(std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [name](const Option& option) { return option.name == name; });
  // The pointer leads into the constant table, so it stays valid for the whole run.
  return found == options.end() ? nullptr : &*found;
}

constexpr std::string_view blanks = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(blanks);
  // Text of blanks alone must leave here: substr from npos would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool CommandLine::files_fit() const {
  switch (mode) {
    case Mode::check:
      return files.size() == 1;
    case Mode::list:
      return true;
    case Mode::help:
    case Mode::version:
      return files.empty();
  }
  return false;
}

CommandLine parse_command_line(std::span<const std::string> arguments) {
  CommandLine line;
  std::size_t next = 1;
  for (; next < arguments.size(); ++next) {
    const std::string& argument = arguments[next];
    if (argument == "--") {
      ++next;
      break;
    }
    // The size test comes first because front() needs a character; an empty argument therefore
    // counts as a file, as "-" does.
    if (argument.size() < 2 || argument.front() != '-') break;
    const Option* option = argument == "-h"             ? find_option("help")
                           : argument.starts_with("--") ? find_option(std::string_view(argument).substr(2))
                                                        : nullptr;
    if (!option) {
      // The files are still empty on this return, so a caller has to look at unknown_option before
      // it trusts files_fit().
      line.unknown_option = argument;
      return line;
    }
    option->set(line);
  }
  // With no arguments at all, next is 1 and the size 0; the minimum keeps the iterator inside the
  // span.
  line.files.assign(arguments.begin() + static_cast<std::ptrdiff_t>(std::min(next, arguments.size())),
                    arguments.end());
  return line;
}

std::optional<std::string> add_defaults(std::string_view text, std::string_view path, CommandLine& line) {
  std::size_t number = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number in a refusal matches the
    // line in the file.
    ++number;
    content = trimmed(content.substr(0, content.find('#')));
    if (content.empty()) continue;
    const Option* option = find_option(content);
    const std::string where = escape_control_bytes(path) + ", line " + std::to_string(number) + ": ";
    if (!option) return where + "unknown option '" + escape_control_bytes(content) + "'";
    // The content equals a name from the table here, so unlike the unknown one it needs no
    // escaping.
    if (!option->as_default) return where + "'" + std::string(content) + "' cannot be a default";
    option->set(line);
  }
  return std::nullopt;
}

std::optional<std::string> defaults_file_path(const char* xdg_config_home, const char* home) {
  constexpr std::string_view file = "/rizevevi/options";
  if (xdg_config_home && xdg_config_home[0] == '/') return std::string(xdg_config_home).append(file);
  if (home && home[0] != '\0') return std::string(home).append("/.config").append(file);
  return std::nullopt;
}

}  // namespace rizevevi
