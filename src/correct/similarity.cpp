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
constexpr std::size_t key_padding = 16;

std::uint64_t load(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
}

std::uint64_t load(std::string_view bytes, std::size_t at) {
  return load(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at);
}

// The high bit of each byte that is zero, and of no other.
constexpr std::uint64_t zero_bytes(std::uint64_t x) {
  return ~(((x & low_sevens) + low_sevens) | x | low_sevens);
}

// The high bit set in each byte that is not zero, clear in each that is;
// the other bits are left to the caller to clear.
constexpr std::uint64_t nonzero_bytes(std::uint64_t x) { return ((x & low_sevens) + low_sevens) | x; }

// The high bit of the first zero byte, and of some others after it: a
// borrow runs upward only from a zero byte, so the lowest flag is exact.
constexpr std::uint64_t first_zero(std::uint64_t x) { return (x - ones) & ~x & highs; }

// The high bit of each byte before the first flagged one; of every byte
// when none is flagged.
constexpr std::uint64_t before_first(std::uint64_t flags) { return (flags - 1) & ~flags & highs; }

// How many bytes have their high bit set, where no other bit is: the flags,
// one to a byte, are added up in the highest byte by one multiplication
// (a popcount instruction is not in every processor the program runs on).
constexpr std::size_t flagged_bytes(std::uint64_t flags) { return ((flags >> 7) * ones) >> 56; }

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

// A word that runs past sixteen bytes, or a span shorter than that, with no
// terminator before `from`: tested eight bytes at a time up to the shorter
// length, the bytes past it left out.
bool similar_beyond_sixteen(std::span<const std::uint8_t> word, std::string_view lowered,
                            std::string_view case_bits, std::size_t key_size, std::size_t from) {
  const std::size_t length = word_length(word, from);
  const std::size_t longer = std::max(length, key_size);
  const std::size_t shorter = std::min(length, key_size);
  if (!lengths_allow(shorter, longer)) return false;
  std::size_t matches = 0;
  std::size_t at = 0;
  for (; at < shorter && at + 8 <= word.size(); at += 8) {
    const std::uint64_t same = zero_bytes((load(word.data() + at) | load(case_bits, at)) ^ load(lowered, at));
    matches += flagged_bytes(same & first_bytes(shorter - at));
  }
  for (; at < shorter; ++at) {
    if ((word[at] | static_cast<std::uint8_t>(case_bits[at])) == static_cast<std::uint8_t>(lowered[at]))
      ++matches;
  }
  return enough_matches(matches, longer);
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
}

bool similar_enough(std::span<const std::uint8_t> word, const SimilarityKey& key) {
  if (word.size() < 16) return similar_beyond_sixteen(word, key.lowered_, key.case_bits_, key.size_, 0);
  // Nearly every word ends within sixteen bytes, which are tested without a
  // branch: the flags of the bytes before the terminator give its length and
  // keep the count of differing positions to the word. Past the key's end
  // its padding differs from every byte of the word.
  const std::uint64_t first = load(word.data()), second = load(word.data() + 8);
  const std::uint64_t first_zeros = first_zero(first), second_zeros = first_zero(second);
  if ((first_zeros | second_zeros) == 0) {
    return similar_beyond_sixteen(word, key.lowered_, key.case_bits_, key.size_, 16);
  }
  const std::uint64_t first_before = before_first(first_zeros);
  // All ones when the terminator is not among the first eight bytes, else none.
  const auto past_first = static_cast<std::uint64_t>(static_cast<std::int64_t>(first_before) >> 63);
  const std::uint64_t second_before = before_first(second_zeros) & past_first;
  const std::uint64_t first_differing =
      nonzero_bytes((first | load(key.case_bits_, 0)) ^ load(key.lowered_, 0)) & first_before;
  const std::uint64_t second_differing =
      nonzero_bytes((second | load(key.case_bits_, 8)) ^ load(key.lowered_, 8)) & second_before;
  // The length and the differing positions, at most 15 each, counted in the
  // low and high four bits of each byte and added up in the highest one.
  const std::uint64_t counts =
      ((first_before >> 7) + (second_before >> 7) + (first_differing >> 3) + (second_differing >> 3)) * ones;
  return key.verdicts_[counts >> 56];
}

}  // namespace rizevevi
