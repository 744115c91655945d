/*
 * Sorts characters beyond ASCII into the parts a run is made of, and holds the slower halves of
 * the header's inline scans. The plain functions go one character at a time and give the results
 * the eight-byte paths are checked against. Utf8LookupWord's constructor comes here for characters
 * it cannot take as plain ASCII, and once more at the end when a combining mark was put.
 */
#include "check/utf8_word_scanner.hpp"

#include <cstring>

#include "text/utf8.hpp"
#include "text/utf8_lookup_form.hpp"

namespace rizevevi {

namespace {

constexpr char32_t right_single_quote = U'\u2019';

}  // namespace

// General Punctuation, U+2000 to U+203F, holds the quotes, dashes and
// spaces of typographic prose and no letter or mark: told from its bytes.
ScannedCharacter scanned_character_beyond_ascii(std::string_view text) {
  // E2 80 99 is the apostrophe and E2 80 94, a dash, is other, both of size 3. The test of the
  // third byte sends a broken sequence such as E2 80 41 on to the decoder.
  if (text.size() >= 3 && text[0] == '\xE2' && text[1] == '\x80' &&
      (static_cast<unsigned char>(text[2]) & 0xC0) == 0x80) {
    return {text[2] == '\x99' ? WordPart::apostrophe : WordPart::other, 3};
  }
  const Utf8Character c = decode_utf8(text);
  // One byte is passed, so the scan resumes at the very next byte.
  if (!c.well_formed) return {WordPart::other, 1};
  if (c.code == right_single_quote) return {WordPart::apostrophe, c.size};
  if (is_unicode_letter(c.code)) return {WordPart::letter, c.size};
  if (is_combining_mark(c.code)) return {WordPart::mark, c.size};
  return {WordPart::other, c.size};
}

RunExtent scan_word_extent_utf8_plainly(std::string_view page, std::size_t position) {
  std::size_t scan = position;
  std::size_t word_end = position;
  std::uint8_t separator_size = 0;
  for (std::size_t characters = 0; scan < page.size() && characters < max_word_length; ++characters) {
    const ScannedCharacter c = scanned_character(page.substr(scan));
    // In "well--known" the first hyphen ends the run as its separator, and the next run is
    // "-known".
    const bool joins = c.part == WordPart::letter ||
                       ((c.part == WordPart::mark || c.part == WordPart::apostrophe) && scan > position) ||
                       (c.part == WordPart::hyphen && page.substr(scan, 2) != "--");
    if (!joins) {
      separator_size = c.size;
      break;
    }
    if (c.part == WordPart::letter || (c.part == WordPart::mark && word_end == scan))
      word_end = scan + c.size;
    scan += c.size;
  }
  // In "don't- " the word is 5 bytes, the strip 1 and the separator 1. A run ended by the length
  // limit or the page's end has separator size 0.
  return {.start = position,
          .word_size = word_end - position,
          .strip = scan - word_end,
          .separator_size = separator_size};
}

std::size_t next_word_start_utf8_plainly(std::string_view page, std::size_t position) {
  std::size_t at = position;
  while (at < page.size() && !starts_word_utf8(page, at)) at += scanned_character(page.substr(at)).size;
  return at;
}

std::string utf8_lookup_word_plainly(std::string_view word) { return utf8_lookup_form(word); }

void Utf8LookupWord::compose() {
  const std::string composed = utf8_composed(view());
  // Composing never makes a word longer, but for the few characters Unicode
  // keeps apart; such a word is then looked up as it was written.
  if (composed.size() > letters_.size()) return;
  std::memcpy(letters_.data(), composed.data(), composed.size());
  size_ = composed.size();
}

std::size_t Utf8LookupWord::put_character(std::string_view word) {
  const Utf8Character c = decode_utf8(word);
  if (!c.well_formed || c.code < 0x80) {
    letters_[size_++] = to_upper_letter(word.front());
    return c.size;
  }
  if (c.code == right_single_quote) {
    letters_[size_++] = '\'';
    return c.size;
  }
  const char32_t upper = simple_upper_case(c.code);
  if (upper == c.code) {
    // The flag stays set for the rest of the word, as composing waits until every character is in
    // the buffer.
    composing_ = composing_ || is_combining_mark(c.code);
    std::memcpy(letters_.data() + size_, word.data(), c.size);
    size_ += c.size;
  } else {
    const std::string bytes = utf8_of(upper);
    std::memcpy(letters_.data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  return c.size;
}

ScannedRun scan_run_utf8(std::string_view page, std::size_t position) {
  return scanned_run(page, scan_extent_utf8(page, position));
}

}  // namespace rizevevi
