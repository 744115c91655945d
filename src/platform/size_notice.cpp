#include "platform/size_notice.hpp"

#include <algorithm>
#include <cstddef>

namespace rizevevi {

std::vector<std::string> size_notice_lines(TerminalSize size) {
  const std::string notice = "RIZEVEVI needs a terminal of " + std::to_string(Screen::columns) + "x" +
                             std::to_string(Screen::rows) + "; this one is " + std::to_string(size.columns) +
                             "x" + std::to_string(size.rows);
  const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t start = 0; start < notice.size();) {
    const std::size_t blank = std::min(notice.find(' ', start), notice.size());
    const std::string word = notice.substr(start, blank - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line.substr(0, width));
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = blank + 1;
  }
  lines.push_back(line.substr(0, width));
  if (lines.size() > static_cast<std::size_t>(std::max(size.rows, 0))) {
    lines.resize(static_cast<std::size_t>(std::max(size.rows, 0)));
  }
  return lines;
}

}  // namespace rizevevi
