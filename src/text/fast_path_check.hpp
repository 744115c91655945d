#pragma once
// The check build (RIZEVEVI_CHECK_FAST_PATHS) compares each fast routine
// with its plain form, kept beside it, on every call: a mismatch ends the
// run at once with the routine's name and its input, before a wrong answer
// can reach the screen or a file. Other builds compile the comparison away.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace rizevevi {

#ifdef RIZEVEVI_CHECK_FAST_PATHS
inline constexpr bool check_fast_paths = true;
#else
inline constexpr bool check_fast_paths = false;
#endif

// The bytes as hex, so that zero bytes and bytes past a terminator show.
inline std::string hex_bytes(std::span<const unsigned char> bytes) {
  static constexpr std::string_view digits = "0123456789ABCDEF";
  std::string text;
  for (const unsigned char byte : bytes) {
    if (!text.empty()) text += ' ';
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}
inline std::string hex_bytes(std::string_view bytes) {
  return hex_bytes(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

// Eight bytes held as one number, its lowest byte first.
inline std::string hex_bytes(std::uint64_t eight) {
  std::array<unsigned char, 8> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(eight >> (8 * i));
  return hex_bytes(bytes);
}

// In the check build, ends the run with the message when holds() is false.
// message() is called only then; elsewhere neither is called.
template <typename Holds, typename Message>
void check_that([[maybe_unused]] Holds&& holds, [[maybe_unused]] Message&& message) {
  if constexpr (check_fast_paths) {
    if (holds()) [[likely]]
      return;
    std::fprintf(stderr, "rizevevi: %s\n", std::string(message()).c_str());
    std::abort();
  }
}

// The same when agrees() is false: the fast routine's answer is not its
// plain form's; input() describes what the routine was given.
template <typename Agrees, typename Describe>
void check_fast_path([[maybe_unused]] std::string_view routine, Agrees&& agrees,
                     [[maybe_unused]] Describe&& input) {
  check_that(agrees, [&] { return std::string(routine) + " differs from its plain form on " + input(); });
}

}  // namespace rizevevi
