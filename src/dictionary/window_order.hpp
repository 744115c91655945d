#pragma once
// The order of a word looked up against a fetched window, as the search of
// the main dictionary compares them: a byte at a time, and at once from the
// windows' keys, with the plain form beside each fast one.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/word_order.hpp"
#include "text/byte_flags.hpp"
#include "text/fast_path_check.hpp"

namespace rizevevi {

// compare_words(word_in(window), word) in one pass, for a word without zero
// bytes (lookup_word never holds one): the search stops at the first
// differing byte instead of first measuring the fetched word. A window
// without a terminator holds a word as long as the window.
inline int compare_window(std::span<const std::uint8_t> window, std::string_view word) {
  for (std::size_t i = 0; i < window.size(); ++i) {
    const unsigned stored = window[i];
    if (i == word.size()) return stored == 0 ? 0 : 1;
    const auto wanted = static_cast<unsigned char>(word[i]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  return word.size() == window.size() ? 0 : -1;
}

// The order key of the word at the start of a window: the bytes from its
// terminator on belong to the words after it. `whole` when the terminator
// is among the key's bytes.
struct WindowKey {
  std::uint64_t key;
  bool whole;
  bool operator==(const WindowKey&) const = default;
};

inline WindowKey window_key_plainly(std::span<const std::uint8_t, order_key_bytes> window) {
  WindowKey taken{0, false};
  for (const std::uint8_t byte : window) {
    taken.whole = taken.whole || byte == 0;
    taken.key = taken.key << 8 | (taken.whole ? 0 : byte);
  }
  return taken;
}

// The same from one load, without a branch, as half the words are shorter
// than a key.
inline WindowKey window_key(std::span<const std::uint8_t, order_key_bytes> window) {
  const std::uint64_t key = load_big_endian(window.data());
  // In the byte-reversed key the first zero byte is the lowest one flagged;
  // flags above it may be false.
  const std::uint64_t zeros = byte_flags::first_zero(__builtin_bswap64(key));
  // The bits before the terminator, all 64 without one; shifted in two
  // halves, as a shift by 64 is undefined.
  const int kept_bits = std::countr_zero(zeros) & ~7;
  const std::uint64_t dropped = (~std::uint64_t{0} >> (kept_bits / 2)) >> (kept_bits - kept_bits / 2);
  const WindowKey taken{key & ~dropped, zeros != 0};
  check_fast_path(
      "window_key", [&] { return taken == window_key_plainly(window); }, [&] { return hex_bytes(window); });
  return taken;
}

// The first sixteen bytes of a word without zero bytes, padded with zeros,
// as two keys.
struct WordKeys {
  explicit WordKeys(std::string_view word)
      : first(order_key(word)),
        second(word.size() > order_key_bytes ? order_key(word.substr(order_key_bytes)) : 0) {}
  std::uint64_t first;
  std::uint64_t second;
};

// Bytes of a window read as its first two keys.
inline constexpr std::size_t keyed_bytes = 2 * order_key_bytes;

// As compare_window, of a window of at least keyed_bytes bytes, with `keys`
// those of `word`: the first sixteen bytes decide, as two keys, without a
// branch, as neighbouring words often agree in their first eight; only words
// alike in all sixteen that both run past them go on to the bytes after.
inline int compare_keyed_window(std::span<const std::uint8_t> window, std::string_view word,
                                const WordKeys& keys) {
  const WindowKey first = window_key(window.first<order_key_bytes>());
  const WindowKey second = window_key(window.subspan<order_key_bytes, order_key_bytes>());
  // After a terminator among the first key's bytes, the second's belong to other words.
  const std::uint64_t second_key = second.key & (std::uint64_t{first.whole} - 1);
  const int first_order = static_cast<int>(first.key > keys.first) - static_cast<int>(first.key < keys.first);
  const int second_order =
      static_cast<int>(second_key > keys.second) - static_cast<int>(second_key < keys.second);
  const int order = first_order != 0 ? first_order : second_order;
  if (order == 0 && !first.whole && !second.whole) [[unlikely]] {
    return compare_window(window.subspan(keyed_bytes), word.substr(keyed_bytes));
  }
  check_fast_path(
      "compare_keyed_window", [&] { return order == compare_window(window, word); },
      [&] { return hex_bytes(window) + " against " + hex_bytes(word); });
  return order;
}

}  // namespace rizevevi
