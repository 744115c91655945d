#include "correct/similarity.hpp"

#include <algorithm>

#include "platform/letters.hpp"

namespace rizevevi {

bool similar_enough(std::span<const std::uint8_t> word, std::string_view key) {
  // Reads the fetched window itself: a full dictionary scan tests every
  // word, and only the few similar ones are worth a copy.
  const auto end = std::find(word.begin(), word.end(), std::uint8_t{0});
  const auto word_length = static_cast<std::size_t>(end - word.begin());

  const std::size_t longer = std::max(word_length, key.size());
  // Two empty words have no position in common; the search never tests one.
  if (longer == 0) return false;
  const std::size_t shorter = std::min(word_length, key.size());
  std::size_t matches = 0;
  for (std::size_t i = 0; i < shorter; ++i) {
    if (to_upper_letter(word[i]) == to_upper_letter(static_cast<std::uint8_t>(key[i]))) ++matches;
  }
  // Integer percentage, fraction dropped: 26 of 51 is 50, not enough.
  return matches * 100 / longer > 50;
}

}  // namespace rizevevi
