#include "text/code_page_437_stand_ins.hpp"

#include <gtest/gtest.h>

#include <string_view>

#include "text/code_page_437.hpp"

namespace rizevevi {
namespace {

// The letters of the VT100 alternate character set that terminals describe.
constexpr std::string_view line_drawing_letters = "`afgjklmnqtuvwxyz{}~,+.-0";

TEST(CodePage437StandIns, EveryCodeGivesOneCellOfPrintableAscii) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int code = 0; code <= 255; ++code) {
    const StandIn stand_in = code_page_437_stand_in(static_cast<std::uint8_t>(code));
    EXPECT_GE(stand_in.ascii, ' ') << "code " << code;
    EXPECT_LE(stand_in.ascii, '~') << "code " << code;
    // A 0 must skip the search: the string_view leaves out the literal's terminator, so find would
    // return npos.
    if (stand_in.line_drawing != 0) {
      EXPECT_NE(line_drawing_letters.find(stand_in.line_drawing), std::string_view::npos) << "code " << code;
    }
  }
}

TEST(CodePage437StandIns, AsciiStandsForItselfAndBlanksStayBlank) {
  for (int code = 0; code <= 255; ++code) {
    const char32_t glyph = code_page_437_glyph(static_cast<std::uint8_t>(code));
    const StandIn stand_in = code_page_437_stand_in(static_cast<std::uint8_t>(code));
    // The glyph decides, not the code: code 1 shows ☺ and is passed over, while code 0 shows a
    // blank and must give ' '.
    if (glyph < 0x80) {
      EXPECT_EQ(static_cast<char32_t>(stand_in.ascii), glyph) << "code " << code;
      EXPECT_EQ(stand_in.line_drawing, 0) << "code " << code;
    }
  }
}

struct Case {
  std::uint8_t code;
  char line_drawing, ascii;
};

// The frame and shadow of the title bar, the double lines taking the single
// ones, the shades and blocks, and signs the line drawing also has.
TEST(CodePage437StandIns, DrawingCharactersTakeTheLineDrawingNearestThem) {
  const Case cases[] = {
      {218, 'l', '+'}, {191, 'k', '+'}, {192, 'm', '+'}, {217, 'j', '+'}, {196, 'q', '-'}, {179, 'x', '|'},
      {223, 0, '"'},   {220, 0, '_'},   {201, 'l', '+'}, {205, 'q', '='}, {186, 'x', '|'}, {206, 'n', '+'},
      {195, 't', '+'}, {180, 'u', '+'}, {193, 'v', '+'}, {194, 'w', '+'}, {176, 'a', '.'}, {178, 'a', '#'},
      {219, '0', '#'}, {221, 0, '['},   {248, 'f', 'o'}, {241, 'g', '+'}, {156, '}', 'L'}, {227, '{', 'n'},
      {130, 0, 'e'},   {154, 0, 'U'},   {26, '+', '>'},  {24, '-', '^'},  {127, 0, '^'},   {255, 0, ' '},
  };
  for (const auto& [code, line_drawing, ascii] : cases) {
    const StandIn stand_in = code_page_437_stand_in(code);
    EXPECT_EQ(stand_in.line_drawing, line_drawing) << "code " << int{code};
    EXPECT_EQ(stand_in.ascii, ascii) << "code " << int{code};
  }
}

}  // namespace
}  // namespace rizevevi
