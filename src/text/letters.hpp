#pragma once
// The program's letters are A to Z and a to z only: digits, punctuation,
// control codes and every code from 128 to 255 are never letters and are
// never converted, whatever the host locale says. DOS folded the case of
// file names by the same rule.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/byte_flags.hpp"
#include "text/byte_runs.hpp"
#include "text/fast_path_check.hpp"

namespace rizevevi {

constexpr bool is_upper_letter(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower_letter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_letter(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  return is_upper_letter(code) || is_lower_letter(code);
}

constexpr std::uint8_t to_upper_letter(std::uint8_t c) {
  return is_lower_letter(c) ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}
constexpr std::uint8_t to_lower_letter(std::uint8_t c) {
  return is_upper_letter(c) ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}
constexpr char to_upper_letter(char c) {
  return static_cast<char>(to_upper_letter(static_cast<std::uint8_t>(c)));
}

inline std::string upper_cased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = to_upper_letter(c);
  return upper;
}

// The letters among eight bytes (see eight_bytes_at), each flagged by its
// high bit.
constexpr std::uint64_t letter_flags_plainly(std::uint64_t bytes) {
  return byte_flags::flags_plainly(bytes,
                                   [](std::uint8_t byte) { return is_letter(static_cast<char>(byte)); });
}
// The same at once. Each byte is tested apart: with its own high bit cleared
// and bit 5 set, which makes a letter lower case, no sum below carries into
// the next byte.
constexpr std::uint64_t letter_flags(std::uint64_t bytes) {
  using byte_flags::highs, byte_flags::ones;
  const std::uint64_t lowered = (bytes | ones * 0x20) & ~highs;
  const std::uint64_t from_a = lowered + ones * (0x80 - 'a');
  const std::uint64_t past_z = lowered + ones * (0x80 - 'z' - 1);
  const std::uint64_t flags = from_a & ~past_z & ~bytes & highs;
  if (!std::is_constant_evaluated()) {
    check_fast_path(
        "letter_flags", [&] { return flags == letter_flags_plainly(bytes); },
        [&] { return hex_bytes(bytes); });
  }
  return flags;
}

// The letters and hyphens among eight bytes, flagged so: the lowest flag is
// exact, though a flag above a hyphen may be false.
constexpr std::uint64_t letter_or_hyphen_flags(std::uint64_t bytes) {
  return letter_flags(bytes) | byte_flags::first_zero(bytes ^ (byte_flags::ones * '-'));
}

// The eight bytes with their letters in upper case: bit 5 cleared.
constexpr std::uint64_t upper_cased_letters(std::uint64_t bytes) {
  return bytes & ~(letter_flags(bytes) >> 2);
}

// The length of the run of letters at the start of the text, eight bytes
// tested at a time.
inline std::size_t letter_run(std::string_view text) {
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    const std::uint64_t others = ~letter_flags(eight_bytes_at(text.data() + at)) & byte_flags::highs;
    if (others != 0) return at + first_flagged(others);
  }
  while (at < text.size() && is_letter(text[at])) ++at;
  return at;
}

}  // namespace rizevevi
