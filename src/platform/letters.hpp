#pragma once
// The program's letters are A to Z and a to z only: digits, punctuation,
// control codes and every code from 128 to 255 are never letters and are
// never converted, whatever the host locale says. DOS folded the case of
// file names by the same rule.
#include <cstdint>
#include <string>
#include <string_view>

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

}  // namespace rizevevi
