#include "platform/size_notice.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace rizevevi {

namespace {

// One paragraph broken between words into lines of at most `width`, a word
// wider than that cut at its edge.
void add_broken(std::string_view paragraph, std::size_t width, std::vector<std::string>& lines) {
  std::string line;
  for (std::size_t start = 0; start < paragraph.size();) {
    const std::size_t blank = std::min(paragraph.find(' ', start), paragraph.size());
    const std::string_view word = paragraph.substr(start, blank - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line.substr(0, width));
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    start = blank + 1;
  }
  lines.push_back(line.substr(0, width));
}

}  // namespace

// The way out comes on a line of its own: nobody is left guessing how to
// leave a screen they cannot use.
std::vector<std::string> size_notice_lines(TerminalSize size) {
  const std::string size_needed = "RIZEVEVI needs a terminal of " +
                                  std::to_string(smallest_terminal.columns) + "x" +
                                  std::to_string(smallest_terminal.rows) + "; this one is " +
                                  std::to_string(size.columns) + "x" + std::to_string(size.rows);
  constexpr std::string_view way_out = "Ctrl-C quits and leaves the document as it was.";
  const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
  std::vector<std::string> lines;
  add_broken(size_needed, width, lines);
  add_broken(way_out, width, lines);
  if (lines.size() > static_cast<std::size_t>(std::max(size.rows, 0))) {
    lines.resize(static_cast<std::size_t>(std::max(size.rows, 0)));
  }
  return lines;
}

}  // namespace rizevevi
