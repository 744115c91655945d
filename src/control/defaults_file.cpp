#include "control/defaults_file.hpp"

#include "text/escaped_text.hpp"

namespace rizevevi {

namespace {
// The size of each read; the pieces of a longer line are joined again.
constexpr std::size_t read_limit = 4096;
}  // namespace

std::optional<std::string> read_defaults(FileLayer& files, std::string_view path, CommandLine& line) {
  std::optional<TextStream> file = files.open(path, OpenMode::read);
  if (!file && !files.exists(path)) return std::nullopt;
  const std::string cannot_be_read = escape_control_bytes(path) + ": cannot be read";
  if (!file) return cannot_be_read;
  std::string text;
  while (file->read_line_onto(text, read_limit)) {
  }
  if (file->read_failed()) return cannot_be_read;
  return add_defaults(text, path, line);
}

}  // namespace rizevevi
