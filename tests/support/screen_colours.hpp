#pragma once
// The attributes the program's screens use, each named for the colours the
// eye sees: foreground on background.
#include <cstdint>

namespace rizevevi::testing {

inline constexpr std::uint8_t light_grey_on_black = 0x07;
inline constexpr std::uint8_t white_on_black = 0x0F;
inline constexpr std::uint8_t black_on_green = 0x20;
// The unknown word where it stands in the page.
inline constexpr std::uint8_t white_on_red = 0x4F;
// The page and the status window.
inline constexpr std::uint8_t black_on_light_grey = 0x70;
// The word a status row names: asked about, or offered.
inline constexpr std::uint8_t blue_on_light_grey = 0x71;

}  // namespace rizevevi::testing
