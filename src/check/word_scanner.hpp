#pragma once
// Cutting the words of a page out one run at a time.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/byte_runs.hpp"
#include "text/letters.hpp"

namespace rizevevi {

// The longest word the scan cuts out; a longer run of word characters is
// taken in pieces of this length.
inline constexpr std::size_t max_word_length = 80;
static_assert(max_word_length % 8 == 0);

// One scanned run: the word, the hyphens and apostrophes stripped from its end
// (they stay in the page) and the separator that ended it, if one was consumed.
struct ScannedRun {
  std::size_t start = 0;  // place in the page of the run's first character
  std::string word;       // current_word: the run without its trailing strip
  std::size_t strip = 0;
  // The bytes of the separator: none, or its character's (one but in UTF-8).
  std::uint8_t separator_size = 0;

  bool has_separator() const { return separator_size != 0; }
  // The scan position just past what the run consumed.
  std::size_t end() const { return start + word.size() + strip + separator_size; }
};

// Where a run lies in the page, for the loops that look most words up and
// need no copy of them.
struct RunExtent {
  std::size_t start = 0;
  std::size_t word_size = 0;
  std::size_t strip = 0;
  std::uint8_t separator_size = 0;

  bool has_separator() const { return separator_size != 0; }
  std::size_t end() const { return start + word_size + strip + separator_size; }
  friend bool operator==(const RunExtent&, const RunExtent&) = default;
};

// Whether a run that begins on the character is more than a separator alone.
constexpr bool starts_word(char c) { return is_letter(c) || c == '-'; }

// The run scan_extent gives from a letter or a hyphen. Letters are most of a
// run, so they are passed in a loop of their own; a hyphen joins the words
// around it, but two in a row are a dash, and the first of them is a
// separator (the end of the page is not a hyphen).
inline RunExtent scan_word_extent(std::string_view page, std::size_t position) {
  RunExtent run;
  run.start = position;
  const std::size_t limit = std::min(page.size(), position + max_word_length);
  const char* const text = page.data();
  std::size_t scan = position;
  for (;;) {
    scan += letter_run(std::string_view(text + scan, limit - scan));
    if (scan == limit) break;
    const char c = text[scan];
    const bool joins =
        c == '-' ? scan + 1 >= page.size() || text[scan + 1] != '-' : c == '\'' && scan > position;
    if (!joins) break;
    ++scan;
  }
  // Stopped short of the limit, the scan stands on the separator.
  run.separator_size = scan < limit ? 1 : 0;
  std::size_t word_end = scan;
  while (word_end > position && !is_letter(text[word_end - 1])) --word_end;
  run.strip = scan - word_end;
  run.word_size = word_end - position;
  return run;
}

// The run scan_run would give from `position`, without its word. Nearly
// half the runs of prose are a separator alone, the blank or the mark after
// a word: any character but a letter or a hyphen is one, whatever follows.
inline RunExtent scan_extent(std::string_view page, std::size_t position) {
  if (!starts_word(page[position])) return {.start = position, .separator_size = 1};
  return scan_word_extent(page, position);
}

// Where the next run that is not a separator alone begins: the first letter
// or hyphen from `position` on, eight bytes tested at a time, or the end of
// the page. The runs before it are known words, empty, each of one separator.
inline std::size_t next_word_start(std::string_view page, std::size_t position) {
  std::size_t at = position;
  for (; at + sizeof(std::uint64_t) <= page.size(); at += sizeof(std::uint64_t)) {
    const std::uint64_t starts = letter_or_hyphen_flags(eight_bytes_at(page.data() + at));
    if (starts != 0) return at + first_flagged(starts);
  }
  while (at < page.size() && !starts_word(page[at])) ++at;
  return at;
}

// A scanned word in upper case, as it is looked up, in a buffer of its own
// rather than a string.
class LookupWord {
 public:
  // The word of the run, read out of the page and upper-cased eight bytes
  // at a time as far as the page holds eight more.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): letters_ is filled as far as the word goes
  LookupWord(std::string_view page, const RunExtent& run) : size_(std::min(run.word_size, max_word_length)) {
    const std::string_view word = page.substr(run.start);
    std::size_t at = 0;
    for (; at < size_ && at + sizeof(std::uint64_t) <= word.size(); at += sizeof(std::uint64_t)) {
      put_eight_bytes(letters_.data() + at, upper_cased_letters(eight_bytes_at(word.data() + at)));
    }
    for (; at < size_; ++at) letters_[at] = to_upper_letter(word[at]);
  }
  std::string_view view() const { return {letters_.data(), size_}; }

 private:
  // Only the word's letters are written, and what follows them in the page
  // up to the next multiple of eight: filling the rest would cost every word
  // its time. The size is at most max_word_length, so eight bytes from a
  // multiple of eight below it always fit.
  std::array<char, max_word_length> letters_;
  std::size_t size_;
};

// Scans one run from `position`, which is inside the page. Letters (A to Z,
// a to z), a hyphen not followed by another hyphen, and an apostrophe after
// the run's first character are word characters; any other character,
// NUL included, ends the run as its separator, so a run may be empty.
ScannedRun scan_run(std::string_view page, std::size_t position);
// The run of an extent, its word copied out of the page.
ScannedRun scanned_run(std::string_view page, const RunExtent& extent);

// Only a word that begins with a letter is looked up; an empty run and a run
// that begins with a hyphen are taken as known.
inline bool is_looked_up(std::string_view lookup_word) {
  return !lookup_word.empty() && is_letter(lookup_word.front());
}

}  // namespace rizevevi
