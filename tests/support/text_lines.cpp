/*
 * Builds test texts by appending to one growing string, so a count of zero or less, or a start
 * above the end, gives empty text.
 */
#include "support/text_lines.hpp"

namespace rizevevi::testing {

std::string repeated(std::string_view text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

std::string numbered_lines(int from, int to, std::string_view before, std::string_view line_end) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    text += before;
    text += std::to_string(i);
    text += line_end;
  }
  return text;
}

}  // namespace rizevevi::testing
