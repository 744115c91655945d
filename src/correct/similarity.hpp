#pragma once
// The test that decides whether a dictionary word is worth offering.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rizevevi {

// The word searched for, made ready once for a scan that tests it against
// every dictionary word.
class SimilarityKey {
 public:
  explicit SimilarityKey(std::string_view key);

 private:
  friend bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key);

  // A dictionary byte w matches key byte k when (w | case_bits_[i]) ==
  // lowered_[i]: case_bits_ holds 0x20 where the key has a letter and 0
  // elsewhere, lowered_ the key with its letters in lower case. Both end in
  // sixteen zero bytes, so that they can be read eight bytes at a time past
  // the key's end, where no byte before a word's terminator matches them.
  std::string lowered_;
  std::string case_bits_;
  std::size_t size_;
  // The answer for a word shorter than 16 bytes, at length + 16 * the positions that differ.
  std::array<bool, 256> verdicts_{};
};

// `word` is a terminated word at the start of the span (the whole span when
// no zero byte ends it, as in a full fetched window). True when more than
// half of the positions of the longer of the two hold the same byte in both,
// comparing aligned positions only and both words as if upper-cased.
bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key);

}  // namespace rizevevi
