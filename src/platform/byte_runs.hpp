#pragma once
// Finding the end of a run of ordinary bytes in text, for the readers and
// writers that look at control codes only: eight bytes are tested at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rizevevi {

// The length of the run at the start of `text` of bytes from `least` up
// (least at most 128). Eight bytes are tested at a time, the first byte in
// the lowest place: the test flags every byte below `least`, and the borrow
// of the first such byte may flag bytes behind it falsely, so the lowest
// flag is exact and ends the run.
inline std::size_t run_from(std::string_view text, unsigned char least) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t below = (word - ones * least) & ~word & high_bits;
    if (below != 0) return at + static_cast<std::size_t>(std::countr_zero(below)) / 8;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= least) ++at;
  return at;
}

}  // namespace rizevevi
