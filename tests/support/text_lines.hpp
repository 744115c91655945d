#pragma once
// Documents and dictionaries of many lines, built in one call.
#include <string>
#include <string_view>

namespace rizevevi::testing {

// `count` copies of `text`, one after the other.
std::string repeated(std::string_view text, int count);
// For each N from `from` to `to`, one line: `before`, N in decimal, `line_end`.
std::string numbered_lines(int from, int to, std::string_view before, std::string_view line_end = "\n");

}  // namespace rizevevi::testing
