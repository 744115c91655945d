#include "support/dos_text.hpp"

#include <algorithm>

namespace rizevevi::testing {

std::string crlf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string crlf_lines(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  return text;
}

std::string dictionary_file(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return crlf_lines(words);
}

}  // namespace rizevevi::testing
