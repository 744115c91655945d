// The eight-bytes-at-a-time flags, the window key and the table's index
// corrections against their plain forms: each fast routine must give its
// plain form's answer on every byte at every place.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/top_levels.hpp"
#include "dictionary/window_order.hpp"
#include "text/byte_flags.hpp"
#include "text/letters.hpp"

namespace rizevevi {
namespace {

using namespace byte_flags;

// Eight bytes, the first lowest.
std::uint64_t eight(const std::array<std::uint8_t, 8>& bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{bytes[i]} << (8 * i);
  return value;
}

// The plain forms on one set of bytes whose answers are known.
TEST(PlainFlags, FlagTheBytesTheySay) {
  const std::uint64_t bytes = eight({'a', 'Z', '1', 0, '@', 0xC1, '{', 'q'});
  EXPECT_EQ(letter_flags_plainly(bytes), 0x8000'0000'0000'8080u);
  EXPECT_EQ(zero_bytes_plainly(bytes), 0x0000'0000'8000'0000u);
  EXPECT_EQ(before_first_plainly(zero_bytes_plainly(bytes)), 0x0000'0000'0080'8080u);
  EXPECT_EQ(before_first_plainly(0), highs);
}

// Every byte at every place, among neighbours that fold, borrow or carry:
// a letter's neighbours in the code, zero, 0x80 and 0xFF.
TEST(FastFlags, AgreeWithThePlainFormsOnEveryByteAtEveryPlace) {
  const std::array<std::uint8_t, 8> backgrounds[] = {{'@', '[', '`', '{', 'A', 'z', 'Z', 'a'},
                                                     {0, 0, 0, 0, 0, 0, 0, 0},
                                                     {0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF},
                                                     {1, 0x7F, 0xDA, 0xFA, 0xC0, 0xE0, 0x20, '-'}};
  for (const auto& background : backgrounds) {
    for (std::size_t place = 0; place < 8; ++place) {
      for (int code = 0; code <= 255; ++code) {
        std::array<std::uint8_t, 8> bytes = background;
        bytes[place] = static_cast<std::uint8_t>(code);
        const std::uint64_t x = eight(bytes);
        const std::uint64_t zeros = zero_bytes_plainly(x);
        ASSERT_EQ(letter_flags(x), letter_flags_plainly(x)) << hex_bytes(x);
        ASSERT_EQ(zero_bytes(x), zeros) << hex_bytes(x);
        ASSERT_EQ(nonzero_bytes(x) & highs, ~zeros & highs) << hex_bytes(x);
        ASSERT_EQ(lowest_flag(first_zero(x)), lowest_flag(zeros)) << hex_bytes(x);
        ASSERT_EQ(before_first(zeros), before_first_plainly(zeros)) << hex_bytes(x);
        ASSERT_EQ(flagged_bytes(letter_flags(x)), static_cast<std::size_t>(std::popcount(letter_flags(x))))
            << hex_bytes(x);
      }
    }
  }
}

// A terminator at each place or none, behind bytes of every value: the key
// holds the bytes before it, highest first, and zeros after.
TEST(WindowKeys, AgreeWithThePlainFormAtEveryTerminator) {
  EXPECT_EQ(window_key_plainly(std::array<std::uint8_t, 8>{'A', 'B', 0, 'C', 'D', 'E', 'F', 'G'}),
            (WindowKey{0x4142'0000'0000'0000, true}));
  EXPECT_EQ(window_key_plainly(std::array<std::uint8_t, 8>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 0xFF}),
            (WindowKey{0x4142'4344'4546'47FF, false}));
  for (std::size_t terminator = 0; terminator <= 8; ++terminator) {
    for (int code = 1; code <= 255; ++code) {
      std::array<std::uint8_t, 8> window{};
      window.fill(static_cast<std::uint8_t>(code));
      window[(code + 3) % 8] = static_cast<std::uint8_t>(code % 255 + 1);
      if (terminator < 8) window[terminator] = 0;
      const WindowKey expected = window_key_plainly(window);
      ASSERT_EQ(window_key(window), expected) << hex_bytes(window);
      ASSERT_EQ(expected.whole, terminator < 8) << hex_bytes(window);
    }
  }
}

// The check build stops at the first mismatch with the routine and its
// input; other builds never ask.
TEST(FastPathCheck, AMismatchStopsTheCheckBuildAlone) {
  if constexpr (check_fast_paths) {
    EXPECT_DEATH(check_fast_path(
                     "letter_flags", [] { return false; }, [] { return hex_bytes(0x41); }),
                 "^rizevevi: letter_flags differs from its plain form on 41 00 00 00 00 00 00 00\n");
  } else {
    bool asked = false;
    check_fast_path(
        "letter_flags",
        [&] {
          asked = true;
          return false;
        },
        [] { return std::string(); });
    EXPECT_FALSE(asked);
  }
}

// Indices the midpoint rule never gives: a correction past 8 bits cannot be
// kept, so the table keeps no node, and the search goes to the store alone;
// the check build stops at once, naming the index.
TEST(TopLevelsNarrowing, ATableThatCannotKeepAnIndexKeepsNoNode) {
  const auto build = [](std::size_t last_index) {
    TopLevels table;
    table.start(2, 7);
    table.push("BB", 1, 3);
    table.push("DD", 3, 9);
    table.push("FF", last_index, 15);
    table.finish();
    return table;
  };
  EXPECT_EQ(build(5).nodes(), 3u);
  EXPECT_EQ(build(5).index(2), 5);
  if constexpr (check_fast_paths) {
    EXPECT_DEATH(build(500),
                 "^rizevevi: TopLevels cannot keep index 500 at position 2, 494 places from its "
                 "proportional one\n");
  } else {
    const TopLevels table = build(500);
    EXPECT_EQ(table.nodes(), 0u);
    EXPECT_EQ(table.levels(), 0);
  }
}

}  // namespace
}  // namespace rizevevi
