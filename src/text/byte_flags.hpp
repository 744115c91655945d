#pragma once
// Bytes tested eight at a time, as one number whose lowest byte is the first
// of them: each test leaves its answer in the high bit of every byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rizevevi::byte_flags {

inline constexpr std::uint64_t ones = 0x0101'0101'0101'0101;
inline constexpr std::uint64_t low_sevens = 0x7F7F'7F7F'7F7F'7F7F;
inline constexpr std::uint64_t highs = 0x8080'8080'8080'8080;

inline std::uint64_t load(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
  return value;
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

}  // namespace rizevevi::byte_flags
