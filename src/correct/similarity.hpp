#pragma once
// The test that decides whether a dictionary word is worth offering.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "text/byte_flags.hpp"
#include "text/fast_path_check.hpp"

namespace rizevevi {

class SimilarityKey;

// `word` is a terminated word at the start of the span (the whole span when
// no zero byte ends it, as in a full fetched window). True when more than
// half of the positions of the longer of the two hold the same byte in both,
// comparing aligned positions only and both words as if upper-cased.
// Inline, as a scan calls it for every dictionary word.
inline bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key);
// The same rule taken a byte at a time, as plainly as it is said.
bool similar_enough_plainly(std::span<const std::uint8_t> word, std::string_view key);

// The word searched for, made ready once for a scan that tests it against
// every dictionary word.
class SimilarityKey {
 public:
  explicit SimilarityKey(std::string_view key);

  // The key with its letters in lower case, which the rule does not tell
  // from the key itself.
  std::string_view text() const { return std::string_view(lowered_).substr(0, size_); }
  // similar_enough, eight bytes at a time.
  bool similar_at_once(std::span<const std::uint8_t> word) const;

 private:
  // similar_enough for a word that runs past the first sixteen bytes, none
  // of them its terminator, or a span shorter than sixteen bytes.
  bool similar_beyond_sixteen(std::span<const std::uint8_t> word) const;

  // Eight bytes of lowered_ or case_bits_ from `at`.
  static std::uint64_t bytes(const std::string& text, std::size_t at) {
    return byte_flags::load(reinterpret_cast<const std::uint8_t*>(text.data()) + at);
  }

  // A dictionary byte w matches key byte k when (w | case_bits_[i]) ==
  // lowered_[i]: case_bits_ holds 0x20 where the key has a letter and 0
  // elsewhere, lowered_ the key with its letters in lower case. Both end in
  // sixteen zero bytes, so that they can be read eight bytes at a time past
  // the key's end, where no byte before a word's terminator matches them.
  std::string lowered_;
  std::string case_bits_;
  std::size_t size_;
  // The answer for a word that ends within sixteen bytes, at its length +
  // 16 * the positions that differ.
  std::array<bool, 256> verdicts_{};
  // False when every verdict is, as for a key of 30 bytes or more: then the
  // letters of a word that short need no look.
  bool short_words_similar_ = false;
};

inline bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key) {
  const bool similar = key.similar_at_once(word);
  check_fast_path(
      "similar_enough", [&] { return similar == similar_enough_plainly(word, key.text()); },
      [&] { return hex_bytes(word) + " against " + hex_bytes(key.text()); });
  return similar;
}

inline bool SimilarityKey::similar_at_once(std::span<const std::uint8_t> word) const {
  using namespace byte_flags;
  if (word.size() < 16) return similar_beyond_sixteen(word);
  // Nearly every word ends within sixteen bytes, which are tested without a
  // branch: the flags of the bytes before the terminator give its length and
  // keep the count of differing positions to the word. Past the key's end
  // its padding differs from every byte of the word.
  const std::uint64_t first = load(word.data()), second = load(word.data() + 8);
  const std::uint64_t first_zeros = first_zero(first), second_zeros = first_zero(second);
  if ((first_zeros | second_zeros) == 0) return similar_beyond_sixteen(word);
  // A key of 30 bytes or more is too long for any word that ends here.
  if (!short_words_similar_) return false;
  const std::uint64_t first_before = before_first(first_zeros);
  // All ones when the terminator is not among the first eight bytes, else none.
  const auto past_first = static_cast<std::uint64_t>(static_cast<std::int64_t>(first_before) >> 63);
  const std::uint64_t second_before = before_first(second_zeros) & past_first;
  const std::uint64_t first_differing =
      nonzero_bytes((first | bytes(case_bits_, 0)) ^ bytes(lowered_, 0)) & first_before;
  const std::uint64_t second_differing =
      nonzero_bytes((second | bytes(case_bits_, 8)) ^ bytes(lowered_, 8)) & second_before;
  // The length and the differing positions, at most 15 each, counted in the
  // low and high four bits of each byte and added up in the highest one.
  const std::uint64_t counts =
      ((first_before >> 7) + (second_before >> 7) + (first_differing >> 3) + (second_differing >> 3)) * ones;
  return verdicts_[counts >> 56];
}

}  // namespace rizevevi
