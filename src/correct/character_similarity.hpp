#pragma once
// The similarity test of key C's search in UTF-8: similar_enough's rule
// over characters rather than bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "correct/similarity.hpp"

namespace rizevevi {

// `word` is a terminated word at the start of the span, as for
// similar_enough. True when more than half of the characters of the longer
// of the two, counted in characters, are the same as the character at the
// same place in the other, both taken in Unicode's simple upper case; a
// byte that is not UTF-8 is the same only as that byte.
bool similar_in_characters_plainly(std::span<const std::uint8_t> word, std::string_view key);

// The word searched for, made ready once for a scan in UTF-8.
class CharacterSimilarityKey {
 public:
  explicit CharacterSimilarityKey(std::string_view key);

  // similar_in_characters_plainly's answer: for an ASCII key and an ASCII
  // word, where bytes are characters, that of similar_enough eight bytes at
  // a time.
  bool similar(std::span<const std::uint8_t> word) const;

 private:
  bool similar_characters(std::string_view word) const;

  std::string key_;
  // The key's characters as they are compared.
  std::u32string characters_;
  bool ascii_;
  SimilarityKey bytes_;
};

}  // namespace rizevevi
