#pragma once
// Cutting the words of a page out with --utf8. The runs are those of the
// default scan (see word_scanner.hpp) read by characters: a letter is a
// Unicode letter, a combining mark after a run's first character runs a word
// on, and so does the apostrophe ’ (U+2019) as ' does. A byte that is not
// UTF-8 is a separator. The 80-character limit counts characters. ASCII,
// which is most of any prose, takes the default scan's eight-bytes-at-a-time
// paths; only a byte from 128 up is decoded.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/word_scanner.hpp"
#include "text/byte_flags.hpp"
#include "text/byte_runs.hpp"
#include "text/fast_path_check.hpp"
#include "text/letters.hpp"

namespace rizevevi {

// What a character is to a run.
enum class WordPart : std::uint8_t { letter, mark, hyphen, apostrophe, other };

struct ScannedCharacter {
  WordPart part = WordPart::other;
  std::uint8_t size = 1;
};

// The character at the start of `text` (not empty), from its first byte up
// when that is from 128 up.
ScannedCharacter scanned_character_beyond_ascii(std::string_view text);
inline ScannedCharacter scanned_character(std::string_view text) {
  const char c = text.front();
  if (static_cast<std::uint8_t>(c) >= 0x80) return scanned_character_beyond_ascii(text);
  if (is_letter(c)) return {WordPart::letter, 1};
  if (c == '-') return {WordPart::hyphen, 1};
  if (c == '\'') return {WordPart::apostrophe, 1};
  return {WordPart::other, 1};
}

// Whether a run from `position` is more than a separator alone: it begins on
// a letter or a hyphen.
inline bool starts_word_utf8(std::string_view page, std::size_t position) {
  const WordPart part = scanned_character(page.substr(position)).part;
  return part == WordPart::letter || part == WordPart::hyphen;
}

// The run from `position`, character by character: the plain form the
// scan below is checked against.
RunExtent scan_word_extent_utf8_plainly(std::string_view page, std::size_t position);

// The run from a letter or a hyphen at `position`. A hyphen or an
// apostrophe stripped from the word's end takes the marks after it along:
// the word ends on a letter or on a mark of one.
inline RunExtent scan_word_extent_utf8(std::string_view page, std::size_t position) {
  const char* const text = page.data();
  std::size_t scan = position;
  std::size_t characters = 0;
  std::size_t word_end = position;
  std::uint8_t separator_size = 0;
  for (;;) {
    const std::size_t room = std::min(page.size() - scan, max_word_length - characters);
    const std::size_t letters = letter_run(std::string_view(text + scan, room));
    if (letters != 0) {
      scan += letters;
      characters += letters;
      word_end = scan;
    }
    if (characters == max_word_length || scan == page.size()) break;
    const ScannedCharacter c = scanned_character(page.substr(scan));
    bool joins = false;
    switch (c.part) {
      case WordPart::letter:
        joins = true;
        break;
      case WordPart::mark:
      case WordPart::apostrophe:
        joins = scan > position;
        break;
      case WordPart::hyphen:
        joins = scan + 1 >= page.size() || text[scan + 1] != '-';
        break;
      case WordPart::other:
        break;
    }
    if (!joins) {
      separator_size = c.size;
      break;
    }
    if (c.part == WordPart::letter || (c.part == WordPart::mark && word_end == scan))
      word_end = scan + c.size;
    scan += c.size;
    ++characters;
  }
  const RunExtent run{.start = position,
                      .word_size = word_end - position,
                      .strip = scan - word_end,
                      .separator_size = separator_size};
  check_fast_path(
      "scan_word_extent_utf8", [&] { return run == scan_word_extent_utf8_plainly(page, position); },
      [&] { return hex_bytes(page.substr(position, 4 * max_word_length)); });
  return run;
}

// The run from `position`, which is inside the page: a separator alone
// unless it begins on a letter or a hyphen.
inline RunExtent scan_extent_utf8(std::string_view page, std::size_t position) {
  const ScannedCharacter first = scanned_character(page.substr(position));
  if (first.part != WordPart::letter && first.part != WordPart::hyphen) {
    return {.start = position, .separator_size = first.size};
  }
  return scan_word_extent_utf8(page, position);
}

// The plain form of next_word_start_utf8, a character at a time.
std::size_t next_word_start_utf8_plainly(std::string_view page, std::size_t position);

// Where the next run that is not a separator alone begins, from `position`
// (a character's start) on: the first letter or hyphen, or the end of the
// page. Eight bytes are tested at a time for an ASCII letter, a hyphen or a
// byte from 128 up; only such a byte is decoded.
inline std::size_t next_word_start_utf8(std::string_view page, std::size_t position) {
  const char* const text = page.data();
  std::size_t at = position;
  for (;;) {
    for (; at + sizeof(std::uint64_t) <= page.size(); at += sizeof(std::uint64_t)) {
      const std::uint64_t bytes = eight_bytes_at(text + at);
      const std::uint64_t flags = letter_or_hyphen_flags(bytes) | (bytes & byte_flags::highs);
      if (flags != 0) {
        at += first_flagged(flags);
        break;
      }
    }
    while (at < page.size() && static_cast<std::uint8_t>(text[at]) < 0x80 && !starts_word(text[at])) ++at;
    if (at == page.size() || static_cast<std::uint8_t>(text[at]) < 0x80) break;
    const ScannedCharacter c = scanned_character_beyond_ascii(page.substr(at));
    if (c.part == WordPart::letter) break;
    at += c.size;
  }
  check_fast_path(
      "next_word_start_utf8", [&] { return at == next_word_start_utf8_plainly(page, position); },
      [&] { return hex_bytes(page.substr(position)); });
  return at;
}

// Only a word that begins with a letter is looked up: an empty run and one
// that begins with a hyphen are taken as known.
inline bool is_looked_up_utf8(std::string_view word) {
  return !word.empty() && scanned_character(word).part == WordPart::letter;
}

// The word as it is looked up, the plain form of Utf8LookupWord: upper case
// by Unicode's simple mappings, ’ as ', bytes that are not UTF-8 as they
// are, and composed where it holds a combining mark.
std::string utf8_lookup_word_plainly(std::string_view word);

// A scanned word as it is looked up (see utf8_lookup_word_plainly), in a
// buffer of its own. Its bytes may be more or fewer than the word's: ’ is
// three bytes and ' one, and a few case mappings change a character's size.
class Utf8LookupWord {
 public:
  // The `size` bytes from `start` of `text`: ASCII eight bytes at a time as
  // far as the text holds eight more, the rest a character at a time. At most
  // max_word_length characters are taken.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): letters_ is filled as far as the word goes
  Utf8LookupWord(std::string_view text, std::size_t start, std::size_t size) {
    const std::string_view word = text.substr(start, size);
    std::size_t in = 0;
    // Most words are ASCII through and through, and are taken as the
    // default's words are, up to a byte from 128 up inside the word.
    while (in < word.size() && in < max_word_length && start + in + sizeof(std::uint64_t) <= text.size()) {
      const std::uint64_t bytes = eight_bytes_at(word.data() + in);
      put_eight_bytes(letters_.data() + in, upper_cased_letters(bytes));
      const std::uint64_t high = bytes & byte_flags::highs;
      if (high != 0 && in + first_flagged(high) < word.size()) {
        in += first_flagged(high);
        break;
      }
      in += sizeof(std::uint64_t);
    }
    in = std::min({in, word.size(), max_word_length});
    size_ = in;
    for (std::size_t characters = in; in < word.size() && characters < max_word_length;) {
      if (start + in + sizeof(std::uint64_t) <= text.size()) {
        const std::uint64_t bytes = eight_bytes_at(word.data() + in);
        const std::uint64_t high = bytes & byte_flags::highs;
        const std::size_t ascii = std::min({high == 0 ? sizeof(std::uint64_t) : first_flagged(high),
                                            word.size() - in, max_word_length - characters});
        if (ascii != 0) {
          put_eight_bytes(letters_.data() + size_, upper_cased_letters(bytes));
          in += ascii;
          size_ += ascii;
          characters += ascii;
          continue;
        }
      }
      in += put_character(word.substr(in));
      ++characters;
    }
    // A letter written with combining marks is looked up in its composed
    // form, which dictionaries hold: e and U+0301 are looked up as É.
    if (composing_) compose();
    check_fast_path(
        "Utf8LookupWord", [&] { return view() == utf8_lookup_word_plainly(word.substr(0, in)); },
        [&] { return hex_bytes(word); });
  }
  Utf8LookupWord(std::string_view page, const RunExtent& run)
      : Utf8LookupWord(page, run.start, run.word_size) {}

  std::string_view view() const { return {letters_.data(), size_}; }

 private:
  static constexpr std::size_t longest_character = 4;
  // Puts the first character of `word` in its looked-up form after what the
  // buffer holds; gives its size in the word.
  std::size_t put_character(std::string_view word);
  void compose();

  // Each character takes at most four bytes; an ASCII stretch writes eight
  // bytes where it may keep fewer, as the default word does.
  std::array<char, longest_character * max_word_length + sizeof(std::uint64_t)> letters_;
  std::size_t size_ = 0;
  bool composing_ = false;  // a combining mark was put
};

// Scans one run from `position` as scan_extent_utf8 does, the word copied out.
ScannedRun scan_run_utf8(std::string_view page, std::size_t position);

}  // namespace rizevevi
