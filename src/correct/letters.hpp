#pragma once
// The program's letters are A to Z and a to z only: digits, punctuation,
// control codes and every code from 128 to 255 are never letters and are
// never converted, whatever the host locale says.
#include <cstdint>

namespace rizevevi {

constexpr bool is_upper_letter(std::uint8_t c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_lower_letter(std::uint8_t c) { return c >= 'a' && c <= 'z'; }

constexpr std::uint8_t to_upper_letter(std::uint8_t c) {
  return is_lower_letter(c) ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}
constexpr std::uint8_t to_lower_letter(std::uint8_t c) {
  return is_upper_letter(c) ? static_cast<std::uint8_t>(c - 'A' + 'a') : c;
}

}  // namespace rizevevi
