// The letter an accented letter is written on.
#include "text/base_letters.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace rizevevi {
namespace {

TEST(BaseLetters, AccentedLettersRestOnTheirLetterInTheirCase) {
  const struct {
    char32_t letter, base;
  } cases[] = {
      {U'é', U'e'},
      {U'É', U'E'},
      {U'ü', U'u'},
      {U'Ü', U'U'},
      {U'ç', U'c'},
      {U'ñ', U'n'},
      {U'Ï', U'I'},
      // Two marks on one letter, a letter of another script, the ångström sign.
      {U'ǻ', U'a'},
      {U'й', U'и'},
      {U'ά', U'α'},
      {U'\u212B', U'A'},
      // Letters of their own, not written with a mark.
      {U'ø', U'ø'},
      {U'æ', U'æ'},
      {U'ß', U'ß'},
      {U'ı', U'ı'},
      {U'ł', U'ł'},
      // A Hangul syllable decomposes into letters, not a letter and marks;
      // a ligature only by compatibility; a mark alone rests on nothing.
      {U'가', U'가'},
      {U'ﬁ', U'ﬁ'},
      {U'\u0301', U'\u0301'},
      {U'e', U'e'},
      {U'E', U'E'},
      {U'\'', U'\''},
      {U'1', U'1'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(base_letter(c.letter)), static_cast<std::uint32_t>(c.base))
        << "U+" << std::hex << static_cast<std::uint32_t>(c.letter);
  }
}

TEST(BaseLetters, EveryAsciiCodeIsItsOwn) {
  for (char32_t code = 0; code < 0x80; ++code) {
    EXPECT_EQ(static_cast<std::uint32_t>(base_letter(code)), static_cast<std::uint32_t>(code));
  }
}

}  // namespace
}  // namespace rizevevi
