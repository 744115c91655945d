// What a cell shows for a piece of text in each encoding, and the stand-in a
// terminal without the character puts in its cells.
#include "text/shown_characters.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.hpp"

namespace rizevevi {
namespace {

struct ShownCase {
  const char* name;
  std::string text;
  TextEncoding encoding;
  char32_t character;
  // Bytes taken from the front of text, and columns filled: 0 for a combining mark, 2 for 中.
  int size, cells;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class ShownCharacters : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownCharacters, AreTheCharacterItsBytesAndItsCells) {
  const ShownCase& c = GetParam();
  const ShownCharacter shown = shown_character(c.text, c.encoding);
  EXPECT_EQ(shown.character, c.character);
  EXPECT_EQ(shown.size, c.size);
  EXPECT_EQ(shown.cells, c.cells);
}

constexpr auto cp437 = TextEncoding::code_page_437;
constexpr auto utf8 = TextEncoding::utf8;

// Bytes that form no UTF-8 fall back to code page 437 one at a time: E4 B8 gives Σ for E4 alone,
// size 1. A well-formed character that can't be shown becomes U+FFFD but keeps its full size, 2
// for C2 9B. NUL needs the counted string constructor, as a plain literal would end before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownCharacters,
    ::testing::Values(ShownCase{"ASCII", "ab", utf8, U'a', 1, 1},
                      ShownCase{"a control code is its picture", "\x01", utf8, U'☺', 1, 1},
                      ShownCase{"NUL stays itself", std::string(1, '\0'), utf8, U'\0', 1, 1},
                      ShownCase{"an accented letter", "é!", utf8, U'é', 2, 1},
                      ShownCase{"a wide character", "中", utf8, U'中', 3, 2},
                      ShownCase{"a character past the BMP", "\U0001F600", utf8, U'\U0001F600', 4, 2},
                      ShownCase{"a combining mark", "\u0301", utf8, U'\u0301', 2, 0},
                      ShownCase{"a zero-width space", "\u200B", utf8, U'\u200B', 3, 0},
                      ShownCase{"a C1 control", "\xC2\x9B", utf8, U'\uFFFD', 2, 1},
                      ShownCase{"a paragraph separator", "\u2029", utf8, U'\uFFFD', 3, 1},
                      ShownCase{"a private-use character", "\uE000", utf8, U'\uFFFD', 3, 1},
                      ShownCase{"an unassigned code point", "\U000E0080", utf8, U'\uFFFD', 4, 1},
                      ShownCase{"a stray continuation byte", "\x82z", utf8, U'é', 1, 1},
                      ShownCase{"a lead byte cut short", "\xE4\xB8", utf8, U'Σ', 1, 1},
                      ShownCase{"byte 255", "\xFF", utf8, U'\u00A0', 1, 1},
                      ShownCase{"in code page 437 each byte is a glyph", "é", cp437, U'├', 1, 1},
                      ShownCase{"in code page 437 a C1 byte pair too", "\xC2\x9B", cp437, U'┬', 1, 1}),
    testing::NamedByCase{});

// The round trip also proves the 256 characters distinct, since two codes sharing one could not
// both read back.
TEST(CodePage437Cells, EveryCodeReadsBackAsItself) {
  for (int code = 0; code < 256; ++code) {
    const char32_t character = code_page_437_cell_character(static_cast<std::uint8_t>(code));
    EXPECT_EQ(code_page_437_cell_code(character), code) << code;
  }
  EXPECT_EQ(code_page_437_cell_code(U'中'), std::nullopt);
  EXPECT_EQ(code_page_437_cell_code(U'\uFFFD'), std::nullopt);
}

// Both marks of ǖ are dropped to reach u, while ß has no base letter and gives a question mark.
TEST(AsciiStandIn, IsTheBaseLetterOrAQuestionMark) {
  const struct {
    char32_t character;
    char stand_in;
  } cases[] = {{U'é', 'e'}, {U'Å', 'A'},  {U'ñ', 'n'},     {U'ǖ', 'u'},
               {U'ß', '?'}, {U'中', '?'}, {U'\uFFFD', '?'}};
  for (const auto& c : cases)
    EXPECT_EQ(ascii_stand_in(c.character), c.stand_in) << static_cast<int>(c.character);
}

}  // namespace
}  // namespace rizevevi
