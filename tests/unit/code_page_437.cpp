/*
 * Checks the code page 437 mapping in both directions: code_page_437_glyph turns a byte into the
 * Unicode character shown for it, and code_page_437_code turns a typed character back into a byte,
 * or into nothing. Fixed tables pin chosen values; loops then check that glyphs are distinct and
 * that the upper half survives the round trip.
 */
#include "text/code_page_437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace rizevevi {
namespace {

struct Glyph {
  std::uint8_t code;
  char32_t shown;
};

// The characters the screens are drawn with, and the ends of the table.
TEST(CodePage437, ShowsTheDrawingCharactersAndTheClassicPictures) {
  const Glyph cases[] = {
      {179, U'│'}, {191, U'┐'}, {192, U'└'}, {196, U'─'}, {217, U'┘'}, {218, U'┌'}, {220, U'▄'}, {223, U'▀'},
      {32, U' '},  {0, U' '},   {255, U' '}, {1, U'☺'},   {7, U'•'},   {13, U'♪'},  {27, U'←'},  {31, U'▼'},
      {127, U'⌂'}, {65, U'A'},  {126, U'~'}, {128, U'Ç'}, {130, U'é'}, {225, U'ß'}, {254, U'■'},
  };
  for (const auto& [code, shown] : cases) {
    EXPECT_EQ(code_page_437_glyph(code), shown) << "code " << int{code};
  }
}

// Code 0 stays out because it shows a blank, as 32 does, and the second insert of a glyph fails.
TEST(CodePage437, EveryCodeFrom1To254HasItsOwnGlyph) {
  std::set<char32_t> seen;
  for (int code = 1; code <= 254; ++code) {
    const char32_t glyph = code_page_437_glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(seen.insert(glyph).second) << "code " << code << " repeats a glyph";
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0)) << "code " << code << " is a control";
  }
}

// Starts at 128 because low codes need not come back: code 1 shows ☺, but typing ☺ gives no code.
TEST(CodePage437, EveryUpperCodeComesBackFromItsGlyph) {
  for (int code = 128; code <= 254; ++code) {
    const char32_t glyph = code_page_437_glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(code_page_437_code(glyph), code) << "code " << code;
  }
}

TEST(CodePage437, TypedCharactersMapToTheirCodes) {
  struct Typed {
    char32_t code_point{};
    std::optional<std::uint8_t> code;
  };
  const Typed cases[] = {
      {U'a', 'a'},
      {U'~', '~'},
      {U'\u00A0', 255},
      {U'é', 130},
      {U'€', std::nullopt},
      {U'ł', std::nullopt},
      {U'☺', std::nullopt},
      {U'\U0001F600', std::nullopt},
      {U'\u0080', std::nullopt},
  };
  for (const auto& [code_point, code] : cases) {
    EXPECT_EQ(code_page_437_code(code_point), code) << "U+" << std::hex << int(code_point);
  }
}

}  // namespace
}  // namespace rizevevi
