#include "correct/similarity.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "text/letters.hpp"

namespace rizevevi {

using namespace byte_flags;

namespace {

constexpr std::size_t key_padding = 16;

// The bytes of the first `count` (at most 8) places.
constexpr std::uint64_t first_bytes(std::size_t count) {
  return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Where the word's terminator stands, none coming before `from`; the span's
// size without one.
std::size_t word_length(std::span<const std::uint8_t> word, std::size_t from) {
  std::size_t at = from;
  for (; at + 8 <= word.size(); at += 8) {
    const std::uint64_t zeros = zero_bytes(load(word.data() + at));
    if (zeros != 0) return at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
  }
  const void* end = std::memchr(word.data() + at, 0, word.size() - at);
  return end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - word.data()) : word.size();
}

// At most `shorter` positions can agree, so lengths this far apart are
// never similar, whatever their letters. The percentage, fraction dropped,
// is more than 50 exactly when 100 * part >= 51 * longer, which needs no
// division. Two empty words have no position in common; the search never
// tests one.
constexpr bool lengths_allow(std::size_t shorter, std::size_t longer) {
  return longer != 0 && 100 * shorter >= 51 * longer;
}

// 26 of 51 is 50 per cent, not enough.
constexpr bool enough_matches(std::size_t matches, std::size_t longer) {
  return 100 * matches >= 51 * longer;
}

}  // namespace

SimilarityKey::SimilarityKey(std::string_view key)
    : lowered_(key), case_bits_(key.size(), '\0'), size_(key.size()) {
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (is_letter(key[i])) {
      lowered_[i] = static_cast<char>(to_lower_letter(static_cast<std::uint8_t>(key[i])));
      case_bits_[i] = 0x20;
    }
  }
  lowered_.append(key_padding, '\0');
  case_bits_.append(key_padding, '\0');
  // Every length a word ending within sixteen bytes can have.
  for (std::size_t length = 0; length < 16; ++length) {
    for (std::size_t differing = 0; differing <= length; ++differing) {
      const std::size_t longer = std::max(length, size_);
      verdicts_[length + 16 * differing] =
          lengths_allow(std::min(length, size_), longer) && enough_matches(length - differing, longer);
    }
  }
  short_words_similar_ = std::ranges::find(verdicts_, true) != verdicts_.end();
}

// Tested eight bytes at a time up to the shorter length, the bytes past it
// left out.
bool SimilarityKey::similar_beyond_sixteen(std::span<const std::uint8_t> word) const {
  const std::size_t length = word_length(word, word.size() >= 16 ? 16 : 0);
  const std::size_t longer = std::max(length, size_);
  const std::size_t shorter = std::min(length, size_);
  if (!lengths_allow(shorter, longer)) return false;
  std::size_t matches = 0;
  std::size_t at = 0;
  for (; at < shorter && at + 8 <= word.size(); at += 8) {
    const std::uint64_t same =
        zero_bytes((load(word.data() + at) | bytes(case_bits_, at)) ^ bytes(lowered_, at));
    matches += flagged_bytes(same & first_bytes(shorter - at));
  }
  for (; at < shorter; ++at) {
    if ((word[at] | static_cast<std::uint8_t>(case_bits_[at])) == static_cast<std::uint8_t>(lowered_[at]))
      ++matches;
  }
  return enough_matches(matches, longer);
}

bool similar_enough_plainly(std::span<const std::uint8_t> word, std::string_view key) {
  std::size_t length = 0;
  while (length < word.size() && word[length] != 0) ++length;
  const std::size_t longer = std::max(length, key.size()), shorter = std::min(length, key.size());
  if (longer == 0) return false;
  std::size_t matches = 0;
  for (std::size_t i = 0; i < shorter; ++i) {
    if (to_upper_letter(word[i]) == to_upper_letter(static_cast<std::uint8_t>(key[i]))) ++matches;
  }
  return matches * 100 / longer > 50;
}

}  // namespace rizevevi
