/*
 * Works out in memory what a DOS text file should hold and what reading one should give, without
 * touching a file.
 */
#include "support/dos_text.hpp"

#include <algorithm>

namespace rizevevi::testing {

std::string text_read_from(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\r') {
      // A run of carriage returns before a line feed goes; else each is a line end.
      const std::size_t run_end = std::min(bytes.find_first_not_of('\r', at), bytes.size());
      if (run_end < bytes.size() && bytes[run_end] == '\n') {
        // The loop's ++at then lands on the line feed: "a\r\r\nb" gives "a\nb", while "a\r\rb"
        // gives "a\n\nb".
        at = run_end - 1;
        continue;
      }
    }
    text += bytes[at] == '\r' ? '\n' : bytes[at];
  }
  const std::size_t last = text.find_last_not_of('\x1a');
  // With nothing but Ctrl-Z, or no text, the search gives npos and the erase starts from 0.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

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
