#pragma once
// Finding the end of a run of ordinary bytes in text, for the readers and
// writers that look at control codes only: eight bytes are tested at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace rizevevi {

// The length of the run at the start of `text` of bytes from `least` up
// (least at most 128). The test of eight bytes at a time is exact whether
// they hold a byte below `least`, which is all that is asked of it.
inline std::size_t run_from(std::string_view text, unsigned char least) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    if (((word - ones * least) & ~word & high_bits) != 0) break;
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= least) ++at;
  return at;
}

}  // namespace rizevevi
