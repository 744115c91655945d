/*
 * Judges whether a dictionary word resembles the key by comparing the two character by character
 * at the same places, without regard to case. The key is decoded once, at construction; each word
 * is then decoded as it is compared. When both are ASCII the byte comparison answers instead,
 * since each byte is then one character. A plain version decodes both words afresh and serves as
 * the reference for the fast answer.
 */
#include "correct/character_similarity.hpp"

#include <algorithm>
#include <cstring>

#include "text/byte_flags.hpp"
#include "text/letters.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {

// A character as the rule compares it: in simple upper case; a byte that is
// not UTF-8 as the lone surrogate 0xDC00 + the byte, which no well-formed
// character is.
char32_t compared(const Utf8Character& c, char byte) {
  if (!c.well_formed) return 0xDC00 + static_cast<std::uint8_t>(byte);
  if (c.code < 0x80) return static_cast<std::uint8_t>(to_upper_letter(static_cast<char>(c.code)));
  return simple_upper_case(c.code);
}

std::u32string compared_characters(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    const Utf8Character c = decode_utf8(text);
    characters.push_back(compared(c, text.front()));
    text.remove_prefix(c.size);
  }
  return characters;
}

// Without a zero byte the word fills the whole span.
std::string_view terminated(std::span<const std::uint8_t> word) {
  const void* end = std::memchr(word.data(), 0, word.size());
  const std::size_t size =
      end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - word.data()) : word.size();
  return {reinterpret_cast<const char*>(word.data()), size};
}

// Whether every byte before the word's terminator is ASCII, eight at a time.
bool ascii_word(std::span<const std::uint8_t> word) {
  using namespace byte_flags;
  std::size_t at = 0;
  // Eight bytes are loaded only while eight remain, so the load stays within the span; the loop
  // below takes the rest singly.
  for (; at + 8 <= word.size(); at += 8) {
    const std::uint64_t bytes = load(word.data() + at);
    const std::uint64_t zeros = first_zero(bytes);
    // Bytes after the terminator are not the word's, so a high bit there must not count.
    if (zeros != 0) return (bytes & before_first(zeros)) == 0;
    if ((bytes & highs) != 0) return false;
  }
  for (; at < word.size() && word[at] != 0; ++at) {
    if (word[at] >= 0x80) return false;
  }
  return true;
}

// 26 of 51 is 50 per cent, not enough; two empty words are not similar.
constexpr bool enough_matches(std::size_t matches, std::size_t longer) {
  // Multiplying keeps the test in whole numbers: 2 of 3 passes, as 200 is at least 153.
  return longer != 0 && 100 * matches >= 51 * longer;
}

}  // namespace

bool similar_in_characters_plainly(std::span<const std::uint8_t> word, std::string_view key) {
  const std::u32string word_characters = compared_characters(terminated(word));
  const std::u32string key_characters = compared_characters(key);
  const std::size_t shorter = std::min(word_characters.size(), key_characters.size());
  std::size_t matches = 0;
  for (std::size_t i = 0; i < shorter; ++i) {
    if (word_characters[i] == key_characters[i]) ++matches;
  }
  return enough_matches(matches, std::max(word_characters.size(), key_characters.size()));
}

CharacterSimilarityKey::CharacterSimilarityKey(std::string_view key)
    : key_(key),
      characters_(compared_characters(key)),
      ascii_(std::ranges::all_of(key, [](char c) { return static_cast<std::uint8_t>(c) < 0x80; })),
      bytes_(key) {}

bool CharacterSimilarityKey::similar_characters(std::string_view word) const {
  std::size_t length = 0, matches = 0;
  while (!word.empty()) {
    const Utf8Character c = decode_utf8(word);
    // Past the key's end nothing can match, but counting goes on because the longer length is the
    // divisor: cafés against CAFÉ gives 4 matches of 5.
    if (length < characters_.size() && compared(c, word.front()) == characters_[length]) ++matches;
    ++length;
    word.remove_prefix(c.size);
  }
  return enough_matches(matches, std::max(length, characters_.size()));
}

bool CharacterSimilarityKey::similar(std::span<const std::uint8_t> word) const {
  // An accented letter takes several bytes in UTF-8, which would shift later places and skew the
  // count, so one non-ASCII side is enough to require decoding.
  const bool similar =
      ascii_ && ascii_word(word) ? bytes_.similar_at_once(word) : similar_characters(terminated(word));
  check_fast_path(
      "similar in characters", [&] { return similar == similar_in_characters_plainly(word, key_); },
      [&] { return hex_bytes(word) + " against " + hex_bytes(key_); });
  return similar;
}

}  // namespace rizevevi
