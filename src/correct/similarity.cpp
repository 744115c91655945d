#include "correct/similarity.hpp"

#include <algorithm>
#include <cstring>

#include "platform/letters.hpp"

namespace rizevevi {

bool similar_enough(std::span<const std::uint8_t> word, std::string_view key) {
  // Reads the fetched window itself: a full dictionary scan tests every
  // word, and only the few similar ones are worth a copy.
  const void* end = std::memchr(word.data(), 0, word.size());
  const std::size_t word_length =
      end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - word.data()) : word.size();

  const std::size_t longer = std::max(word_length, key.size());
  // Two empty words have no position in common; the search never tests one.
  if (longer == 0) return false;
  const std::size_t shorter = std::min(word_length, key.size());
  // At most `shorter` positions can agree, so lengths this far apart are
  // never similar, whatever their letters: most words of a scan end here.
  if (shorter * 100 / longer <= 50) return false;
  std::size_t matches = 0;
  for (std::size_t i = 0; i < shorter; ++i) {
    if (to_upper_letter(word[i]) == to_upper_letter(static_cast<std::uint8_t>(key[i]))) ++matches;
  }
  // Integer percentage, fraction dropped: 26 of 51 is 50, not enough.
  return matches * 100 / longer > 50;
}

}  // namespace rizevevi
