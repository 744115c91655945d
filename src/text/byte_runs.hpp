#pragma once
// Finding the end of a run of ordinary bytes in text, for the readers and
// writers that look at control codes only: eight bytes are tested at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/byte_flags.hpp"

namespace rizevevi {

// Eight bytes of text as one word, the first byte in the lowest place.
inline std::uint64_t eight_bytes_at(const char* text) {
  return byte_flags::load(reinterpret_cast<const std::uint8_t*>(text));
}

// Puts the eight bytes of such a word back into text.
inline void put_eight_bytes(char* text, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(text, &word, sizeof word);
}

// The place of the first byte flagged by its high bit in a word of eight.
inline std::size_t first_flagged(std::uint64_t flags) {
  return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

// The length of the run at the start of `text` of bytes from `least` up
// (least at most 128). Eight bytes are tested at a time: the test flags
// every byte below `least`, and the borrow of the first such byte may flag
// bytes behind it falsely, so the lowest flag is exact and ends the run.
inline std::size_t run_from(std::string_view text, unsigned char least) {
  using byte_flags::highs, byte_flags::ones;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    const std::uint64_t word = eight_bytes_at(text.data() + at);
    const std::uint64_t below = (word - ones * least) & ~word & highs;
    if (below != 0) return at + first_flagged(below);
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= least) ++at;
  return at;
}

}  // namespace rizevevi
