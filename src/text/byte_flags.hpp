#pragma once
// Bytes tested eight at a time, as one number whose lowest byte is the first
// of them: each test leaves its answer in the high bit of every byte.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "text/fast_path_check.hpp"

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

// The high bit of each byte for which flagged(byte), a byte at a time: the
// plain form the tests below are checked against.
template <typename Flagged>
constexpr std::uint64_t flags_plainly(std::uint64_t x, Flagged flagged) {
  std::uint64_t flags = 0;
  for (int at = 0; at < 64; at += 8) {
    if (flagged(static_cast<std::uint8_t>(x >> at))) flags |= std::uint64_t{0x80} << at;
  }
  return flags;
}

// The lowest flag alone, none when there is none.
constexpr std::uint64_t lowest_flag(std::uint64_t flags) { return flags & (~flags + 1); }

// The high bit of each byte that is zero, and of no other.
constexpr std::uint64_t zero_bytes_plainly(std::uint64_t x) {
  return flags_plainly(x, [](std::uint8_t byte) { return byte == 0; });
}
constexpr std::uint64_t zero_bytes(std::uint64_t x) {
  const std::uint64_t flags = ~(((x & low_sevens) + low_sevens) | x | low_sevens);
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "zero_bytes", [&] { return flags == zero_bytes_plainly(x); }, [&] { return hex_bytes(x); });
  }
  return flags;
}

// The high bit set in each byte that is not zero, clear in each that is;
// the other bits are left to the caller to clear.
constexpr std::uint64_t nonzero_bytes(std::uint64_t x) {
  const std::uint64_t flags = ((x & low_sevens) + low_sevens) | x;
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "nonzero_bytes", [&] { return (flags & highs) == (~zero_bytes_plainly(x) & highs); },
        [&] { return hex_bytes(x); });
  }
  return flags;
}

// The high bit of the first zero byte, and of some others after it: a
// borrow runs upward only from a zero byte, so the lowest flag is exact.
constexpr std::uint64_t first_zero(std::uint64_t x) {
  const std::uint64_t flags = (x - ones) & ~x & highs;
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "first_zero", [&] { return lowest_flag(flags) == lowest_flag(zero_bytes_plainly(x)); },
        [&] { return hex_bytes(x); });
  }
  return flags;
}

// The high bit of each byte before the first flagged one; of every byte
// when none is flagged.
constexpr std::uint64_t before_first_plainly(std::uint64_t flags) {
  std::uint64_t before = 0;
  for (int at = 0; at < 64 && ((flags >> at) & 0x80) == 0; at += 8) before |= std::uint64_t{0x80} << at;
  return before;
}
constexpr std::uint64_t before_first(std::uint64_t flags) {
  const std::uint64_t before = (flags - 1) & ~flags & highs;
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "before_first", [&] { return before == before_first_plainly(flags & highs); },
        [&] { return hex_bytes(flags); });
  }
  return before;
}

// How many bytes have their high bit set, where no other bit is: the flags,
// one to a byte, are added up in the highest byte by one multiplication
// (a popcount instruction is not in every processor the program runs on).
constexpr std::size_t flagged_bytes(std::uint64_t flags) {
  const std::size_t count = ((flags >> 7) * ones) >> 56;
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "flagged_bytes", [&] { return count == static_cast<std::size_t>(std::popcount(flags & highs)); },
        [&] { return hex_bytes(flags); });
  }
  return count;
}

}  // namespace rizevevi::byte_flags
