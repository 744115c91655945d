#include "correct/similarity.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/letters.hpp"

namespace rizevevi {

namespace {

// A full scan tests every dictionary word, so the words are read eight bytes
// at a time, as one number whose lowest byte is the first of them.

constexpr std::uint64_t ones = 0x0101'0101'0101'0101;
constexpr std::uint64_t low_sevens = 0x7F7F'7F7F'7F7F'7F7F;
constexpr std::uint64_t highs = 0x8080'8080'8080'8080;

std::uint64_t load(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

// The high bit of each byte that is zero, and of no other.
constexpr std::uint64_t zero_bytes(std::uint64_t x) {
  return ~(((x & low_sevens) + low_sevens) | x | low_sevens);
}

// Each byte from 'a' to 'z' made upper case, every other byte left as it is.
constexpr std::uint64_t upper_cased(std::uint64_t x) {
  const std::uint64_t sevens = x & low_sevens;
  const std::uint64_t from_a = sevens + ones * (0x80 - 'a');
  const std::uint64_t past_z = sevens + ones * (0x80 - 'z' - 1);
  const std::uint64_t lower = from_a & ~past_z & ~x & highs;
  return x ^ (lower >> 2);
}

// How many bytes have their high bit set, where no other bit is: the flags,
// one to a byte, are added up in the highest byte by one multiplication
// (a popcount instruction is not in every processor the program runs on).
constexpr std::size_t flagged_bytes(std::uint64_t flags) { return ((flags >> 7) * ones) >> 56; }

// The bytes of the first `count` (at most 8) places.
constexpr std::uint64_t first_bytes(std::size_t count) {
  return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
}

// Where the word's terminator stands; the span's size without one. Most
// words end within sixteen bytes, which are looked at without a branch.
std::size_t word_length(std::span<const std::uint8_t> word) {
  std::size_t at = 0;
  if (word.size() >= 16) {
    const auto first = static_cast<std::size_t>(std::countr_zero(zero_bytes(load(word.data())))) / 8;
    const auto second = static_cast<std::size_t>(std::countr_zero(zero_bytes(load(word.data() + 8)))) / 8;
    const std::size_t length = first + (first == 8 ? second : 0);
    if (length < 16) return length;
    at = 16;
  }
  for (; at + 8 <= word.size(); at += 8) {
    const std::uint64_t zeros = zero_bytes(load(word.data() + at));
    if (zeros != 0) return at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
  }
  const void* end = std::memchr(word.data() + at, 0, word.size() - at);
  return end ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - word.data()) : word.size();
}

}  // namespace

SimilarityKey::SimilarityKey(std::string_view key) : folded_(key), size_(key.size()) {
  for (char& c : folded_) c = to_upper_letter(c);
  folded_.append(8, '\0');
}

bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key) {
  const std::size_t length = word_length(word);
  const std::size_t longer = std::max(length, key.size_);
  // Two empty words have no position in common; the search never tests one.
  if (longer == 0) return false;
  const std::size_t shorter = std::min(length, key.size_);
  // At most `shorter` positions can agree, so lengths this far apart are
  // never similar, whatever their letters: most words of a scan end here.
  // The percentage, fraction dropped, is more than 50 exactly when
  // 100 * part >= 51 * longer, which needs no division.
  if (100 * shorter < 51 * longer) return false;
  const auto* folded = reinterpret_cast<const std::uint8_t*>(key.folded_.data());
  std::size_t matches = 0;
  std::size_t at = 0;
  for (; at < shorter && at + 8 <= word.size(); at += 8) {
    const std::uint64_t same = zero_bytes(upper_cased(load(word.data() + at)) ^ load(folded + at));
    matches += flagged_bytes(same & first_bytes(shorter - at));
  }
  for (; at < shorter; ++at) {
    if (to_upper_letter(word[at]) == folded[at]) ++matches;
  }
  // 26 of 51 is 50 per cent, not enough.
  return 100 * matches >= 51 * longer;
}

}  // namespace rizevevi
