#pragma once
// The test that decides whether a dictionary word is worth offering.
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

  // The key upper-cased, then eight zero bytes, so that it can be read
  // eight bytes at a time up to its end.
  std::string folded_;
  std::size_t size_;
};

// `word` is a terminated word at the start of the span (the whole span when
// no zero byte ends it, as in a full fetched window). True when more than
// half of the positions of the longer of the two hold the same byte in both,
// comparing aligned positions only and both words as if upper-cased.
bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key);

}  // namespace rizevevi
