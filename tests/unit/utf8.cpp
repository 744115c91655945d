/*
 * Checks how bytes are read as UTF-8 characters, then how texts are cut, classed, upper-cased and
 * composed by them. One rule runs through it: a byte that fits no well-formed character counts as
 * a character of its own, one byte long, so text in another encoding can still be walked and comes
 * out with its bytes kept. Each test builds its own texts and shares no state with the others, so
 * they can run in any order.
 */
#include "text/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizevevi {
namespace {

// The characters of a text as decoding them one after the other gives.
std::vector<Utf8Character> characters_of(std::string_view text) {
  std::vector<Utf8Character> characters;
  // Ends only if decode_utf8 takes at least one byte each time; a size of 0 would loop for good.
  while (!text.empty()) {
    characters.push_back(decode_utf8(text));
    text.remove_prefix(characters.back().size);
  }
  return characters;
}

TEST(Utf8, DecodesWellFormedCharactersAndTakesEveryOtherByteAlone) {
  const struct {
    std::string text;
    // A stray byte's code is its own value: 0xE9 alone gives the same code as a true é, and only
    // well_formed tells the two apart.
    std::vector<char32_t> codes;
    std::vector<bool> well_formed;
  } cases[] = {
      {"a", {U'a'}, {true}},
      {"caf\xc3\xa9", {U'c', U'a', U'f', U'\u00e9'}, {true, true, true, true}},
      {"\xe2\x80\x99", {U'\u2019'}, {true}},
      {"\xf0\x9f\x98\x80", {U'\U0001F600'}, {true}},
      // Latin-1 é, a cut sequence, an overlong slash, a surrogate, past U+10FFFF.
      {"\xe9t", {0xE9, U't'}, {false, true}},
      {"\xe2\x80", {0xE2, 0x80}, {false, false}},
      {"\xc0\xaf", {0xC0, 0xAF}, {false, false}},
      {"\xed\xa0\x80", {0xED, 0xA0, 0x80}, {false, false, false}},
      {"\xf4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}, {false, false, false, false}},
      {std::string("\0", 1), {0}, {true}},
  };
  for (const auto& c : cases) {
    std::vector<char32_t> codes;
    std::vector<bool> well_formed;
    std::size_t bytes = 0;
    for (const Utf8Character& character : characters_of(c.text)) {
      codes.push_back(character.code);
      well_formed.push_back(character.well_formed);
      // Encoding the code again must give the size read for a well-formed character and another
      // size for a stray byte: 0xE9 was read as one byte, but U+00E9 encodes in two.
      EXPECT_EQ(utf8_of(character.code).size() == character.size, character.well_formed) << c.text;
      bytes += character.size;
    }
    EXPECT_TRUE(codes == c.codes) << c.text;
    EXPECT_EQ(well_formed, c.well_formed) << c.text;
    // The sizes add up to the whole text, so no byte is skipped or read twice.
    EXPECT_EQ(bytes, c.text.size()) << c.text;
    EXPECT_EQ(utf8_length(c.text), c.codes.size()) << c.text;
  }
}

TEST(Utf8, CutsOnlyAtCharacterBoundaries) {
  // "é’😀" and a stray byte: boundaries at 0, 2, 5, 9, 10.
  const std::string text = "\xc3\xa9\xe2\x80\x99\xf0\x9f\x98\x80\x80";
  // Indexed by the limit: 4 falls inside ’ and goes back to 2, while 11 and 12 lie past the end
  // and give the size, 10.
  const std::size_t boundary_at_or_before[] = {0, 0, 2, 2, 2, 5, 5, 5, 5, 9, 10, 10, 10};
  for (std::size_t limit = 0; limit < std::size(boundary_at_or_before); ++limit) {
    EXPECT_EQ(utf8_boundary_before(text, limit), boundary_at_or_before[limit]) << limit;
  }
  // The number is no byte offset here: 2 takes in é and ’, 2 + 3 = 5 bytes, and 9 is more than the
  // text holds, which gives its whole size.
  EXPECT_EQ(utf8_prefix_size(text, 0), 0u);
  EXPECT_EQ(utf8_prefix_size(text, 2), 5u);
  EXPECT_EQ(utf8_prefix_size(text, 9), text.size());
}

TEST(Utf8, ReadsLettersMarksCaseAndCellsByUnicode) {
  const struct {
    char32_t code;
    bool letter, mark, upper;
    // A character without a counterpart maps to itself. Being upper case does not imply that:
    // U+01C5 counts as upper, yet its upper case is U+01C4.
    char32_t upper_case, lower_case;
    // Width does not follow from the mark column: the joiner is no mark and still takes 0 cells.
    int cells;
  } cases[] = {
      {U'a', true, false, false, U'A', U'a', 1},
      {U'\u00c9', true, false, true, U'\u00c9', U'\u00e9', 1},    // É
      {U'\u00df', true, false, false, U'\u00df', U'\u00df', 1},   // ß has no simple upper case
      {U'\u0131', true, false, false, U'I', U'\u0131', 1},        // dotless ı
      {U'\u01c5', true, false, true, U'\u01c4', U'\u01c6', 1},    // title-case Dž
      {U'\u03a3', true, false, true, U'\u03a3', U'\u03c3', 1},    // Σ
      {U'\u0301', false, true, false, U'\u0301', U'\u0301', 0},   // combining acute
      {U'\u200d', false, false, false, U'\u200d', U'\u200d', 0},  // zero-width joiner
      {U'\u4e2d', true, false, false, U'\u4e2d', U'\u4e2d', 2},   // 中
      {U'\uff21', true, false, true, U'\uff21', U'\uff41', 2},    // full-width Ａ
      {U'\u2019', false, false, false, U'\u2019', U'\u2019', 1},
      {U'7', false, false, false, U'7', U'7', 1},
      {U'\u0663', false, false, false, U'\u0663', U'\u0663', 1},  // Arabic-Indic three: a digit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_unicode_letter(c.code), c.letter) << std::hex << static_cast<std::uint32_t>(c.code);
    EXPECT_EQ(is_combining_mark(c.code), c.mark) << std::hex << static_cast<std::uint32_t>(c.code);
    EXPECT_EQ(is_unicode_upper_case(c.code), c.upper) << std::hex << static_cast<std::uint32_t>(c.code);
    EXPECT_EQ(static_cast<std::uint32_t>(simple_upper_case(c.code)), static_cast<std::uint32_t>(c.upper_case))
        << std::hex << static_cast<std::uint32_t>(c.code);
    EXPECT_EQ(static_cast<std::uint32_t>(simple_lower_case(c.code)), static_cast<std::uint32_t>(c.lower_case))
        << std::hex << static_cast<std::uint32_t>(c.code);
    EXPECT_EQ(character_cells(c.code), c.cells) << std::hex << static_cast<std::uint32_t>(c.code);
  }
}

TEST(Utf8, UpperCasesCharactersAndKeepsOtherBytes) {
  EXPECT_EQ(utf8_upper_cased("caf\xc3\xa9"), "CAF\xc3\x89");
  EXPECT_EQ(utf8_upper_cased("z\xc3\xbcrich"), "Z\xc3\x9cRICH");
  // ß stays as it is, since SS would be two characters. The literals are split because the e would
  // otherwise be read as a further hex digit of \x9f.
  EXPECT_EQ(utf8_upper_cased("stra\xc3\x9f"
                             "e"),
            "STRA\xc3\x9f"
            "E");
  EXPECT_EQ(utf8_upper_cased("caf\xe9"), "CAF\xe9");
  // The mark stays a separate character behind the E; upper-casing does not compose.
  EXPECT_EQ(utf8_upper_cased("e\xcc\x81lan"), "E\xcc\x81LAN");
}

TEST(Utf8, ComposesLettersWithTheirMarks) {
  EXPECT_EQ(utf8_composed("cafe\u0301"), "caf\u00e9");
  EXPECT_EQ(utf8_composed("A\u0323\u0302"), "\u1eac");  // Ậ, its marks in either order
  // Pairing from left to right would stop at Â, which has no composed form with the dot below, so
  // the marks must first be put in canonical order.
  EXPECT_EQ(utf8_composed("A\u0302\u0323"), "\u1eac");
  EXPECT_EQ(utf8_composed("q\u0301"), "q\u0301");
  EXPECT_EQ(utf8_composed("caf\u00e9"), "caf\u00e9");
  // One stray byte leaves the whole text as it was, even the e and acute that would compose.
  EXPECT_EQ(utf8_composed("cafe\u0301\xff"), "cafe\u0301\xff");
}

TEST(Utf8, TellsWellFormedTextAndTextBeyondAscii) {
  EXPECT_TRUE(is_well_formed_utf8("CAF\xc3\x89"));
  EXPECT_FALSE(is_well_formed_utf8("CAF\x82"));
  EXPECT_TRUE(holds_utf8_beyond_ascii("CAF\xc3\x89"));
  EXPECT_FALSE(holds_utf8_beyond_ascii("CAFE"));
  // False does not mean plain ASCII: 0x82 is above 127 but forms no UTF-8 character alone.
  EXPECT_FALSE(holds_utf8_beyond_ascii("CAF\x82"));
}

}  // namespace
}  // namespace rizevevi
