#pragma once
// The order of dictionary words.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rizevevi {

// Unsigned byte comparison of two words; a word that ends first is the
// smaller, as its terminating zero byte meeting a letter would make it.
// Dictionary words are short: a loop kept inline costs less than a call to
// memcmp for a few bytes, and a lookup makes a dozen of these.
inline int compare_words(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Eight bytes as a number whose highest byte is the first of them.
inline std::uint64_t load_big_endian(const void* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// How many bytes an order key holds.
inline constexpr std::size_t order_key_bytes = 8;

// The first eight bytes of a word without zero bytes, padded with zeros, as
// one number: two words' keys order as compare_words orders the words, except
// that equal keys of words of eight bytes or more leave it to the bytes after.
//
// Gathered in registers, from two loads that may overlap: bytes stored one
// by one and loaded as eight would stall the load until the stores are done.
inline std::uint64_t order_key(std::string_view word) {
  const std::size_t size = std::min(word.size(), order_key_bytes);
  if constexpr (std::endian::native != std::endian::little) {
    std::array<unsigned char, order_key_bytes> bytes{};
    std::memcpy(bytes.data(), word.data(), size);
    return load_big_endian(bytes.data());
  }
  // Byte i of the word goes to bits 8i..8i+7, then the whole is reversed.
  const char* const data = word.data();
  std::uint64_t gathered = 0;
  if (size >= 4) {
    std::uint32_t first = 0, last = 0;
    std::memcpy(&first, data, 4);
    std::memcpy(&last, data + size - 4, 4);
    gathered = first | std::uint64_t{last} << (8 * (size - 4));
  } else if (size > 0) {
    const auto byte = [data](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(data[i])}; };
    gathered = byte(0) | byte(size / 2) << (8 * (size / 2)) | byte(size - 1) << (8 * (size - 1));
  }
  return __builtin_bswap64(gathered);
}

}  // namespace rizevevi
