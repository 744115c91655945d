/*
 * Decides whether one text is another with given words replaced in order, and makes bytes readable
 * for failure messages. The decision is a search that backs up: at each place where a word could
 * have been replaced it first takes the replacement, and if that leads nowhere it goes on as if
 * the word had been left alone.
 */
#include "support/text_model.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>

namespace rizevevi::testing {

namespace {

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Needs at <= text.size(), or the unsigned subtraction wraps; the search keeps this by moving on
// only over text that matched.
bool stands_at(std::string_view text, std::size_t at, const Replacement& r) {
  if (text.size() - at < r.text.size()) return false;
  if (!r.letters_in_any_case) return text.substr(at, r.text.size()) == r.text;
  return std::equal(r.text.begin(), r.text.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, char b) { return folded(a) == folded(b); });
}

}  // namespace

bool replaced_in_order(std::string_view original, std::string_view result,
                       const std::vector<Replacement>& replacements) {
  // Walks both texts side by side; where the next word starts in the original
  // and its text in the result, both ways on are tried. A place that failed
  // once, with the same replacements left, fails again, so it is tried once.
  const std::size_t width = replacements.size() + 1;
  std::unordered_set<std::size_t> failed;
  std::function<bool(std::size_t, std::size_t, std::size_t)> fits = [&](std::size_t from, std::size_t to,
                                                                        std::size_t next) -> bool {
    for (;;) {
      if (next < replacements.size()) {
        const Replacement& r = replacements[next];
        // The place in the result need not be part of the key: it follows from `from` and `next`,
        // as each replacement taken shifts it by a fixed length. With two replacements the width
        // is 3, so from 4 and next 1 give 13, which no other pair gives.
        const std::size_t place = from * width + next;
        if (!failed.contains(place) && original.substr(from, r.word.size()) == r.word &&
            stands_at(result, to, r)) {
          if (fits(from + r.word.size(), to + r.text.size(), next + 1)) return true;
          failed.insert(place);
        }
      }
      // Checked after the replacement, so a last word replaced by nothing still matches: "ab"
      // against "a" with b removed.
      if (from == original.size() || to == result.size()) {
        return from == original.size() && to == result.size() && next == replacements.size();
      }
      if (original[from] != result[to]) return false;
      ++from;
      ++to;
    }
  };
  return fits(0, 0, 0);
}

std::string escaped(std::string_view bytes) {
  std::string text = "\"";
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (code < 32 || code >= 127) {
      char octal[8];
      // Three digits keep a digit that follows apart: byte 1 before '2' gives \0012.
      std::snprintf(octal, sizeof octal, "\\%03o", code);
      text += octal;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

}  // namespace rizevevi::testing
