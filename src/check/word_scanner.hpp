#pragma once
// Cutting the words of a page out one run at a time.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/letters.hpp"

namespace rizevevi {

// The longest word the scan cuts out; a longer run of word characters is
// taken in pieces of this length.
inline constexpr std::size_t max_word_length = 80;

// One scanned run: the word, the hyphens and apostrophes stripped from its end
// (they stay in the page) and the separator that ended it, if one was consumed.
struct ScannedRun {
  std::size_t start = 0;  // place in the page of the run's first character
  std::string word;       // current_word: the run without its trailing strip
  std::size_t strip = 0;
  bool has_separator = false;

  // The scan position just past what the run consumed.
  std::size_t end() const { return start + word.size() + strip + (has_separator ? 1 : 0); }
};

// Where a run lies in the page, for the loops that look most words up and
// need no copy of them.
struct RunExtent {
  std::size_t start = 0;
  std::size_t word_size = 0;
  std::size_t strip = 0;
  bool has_separator = false;

  std::size_t end() const { return start + word_size + strip + (has_separator ? 1 : 0); }
};

// The run scan_run would give from `position`, without its word.
RunExtent scan_extent(std::string_view page, std::size_t position);

// A scanned word in upper case, as it is looked up, in a buffer of its own
// rather than a string.
class LookupWord {
 public:
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): letters_ is filled as far as the word goes
  explicit LookupWord(std::string_view word) : size_(std::min(word.size(), max_word_length)) {
    std::transform(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(size_), letters_.begin(),
                   [](char c) { return to_upper_letter(c); });
  }
  std::string_view view() const { return {letters_.data(), size_}; }

 private:
  // Only the first size_ letters are written: filling the rest would cost
  // every word its time.
  std::array<char, max_word_length> letters_;
  std::size_t size_;
};

// Scans one run from `position`, which is inside the page. Letters (A to Z,
// a to z), a hyphen not followed by another hyphen, and an apostrophe after
// the run's first character are word characters; any other character,
// NUL included, ends the run as its separator, so a run may be empty.
ScannedRun scan_run(std::string_view page, std::size_t position);

// Only a word that begins with a letter is looked up; an empty run and a run
// that begins with a hyphen are taken as known.
bool is_looked_up(std::string_view lookup_word);

}  // namespace rizevevi
