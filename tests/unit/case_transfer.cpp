// The case pattern of the replaced word carried over to its correction.
#include "correct/case_transfer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.hpp"

namespace rizevevi {
namespace {

struct Example {
  std::string_view current_word, replacement, result;
};

class CaseTransferExample : public ::testing::TestWithParam<Example> {};

TEST_P(CaseTransferExample, GivesTheReplacementTheCasePattern) {
  const auto& [current_word, typed, result] = GetParam();
  std::string replacement(typed);
  transfer_case(replacement, current_word);
  EXPECT_EQ(replacement, result) << current_word << " corrected to " << typed;
}

INSTANTIATE_TEST_SUITE_P(Examples, CaseTransferExample,
                         ::testing::Values(Example{"Teh", "the", "The"}, Example{"TEH", "the", "THE"},
                                           Example{"teh", "THE", "the"}, Example{"HELO", "hello", "HELLO"},
                                           Example{"Helo", "HELLO", "Hello"},
                                           Example{"McDonlad", "mcdonald", "McDonald"},
                                           Example{"WRONGWORD", "right", "RIGHT"},
                                           Example{"Dont", "don't", "Don't"},
                                           Example{"CO-OP", "coop", "COoP"}, Example{"Abc", "x1y2", "X1y2"}));

TEST(CaseTransfer, CodesFrom128Up) {
  for (int code = 128; code <= 255; ++code) {
    const char c = static_cast<char>(code);
    // Never converted, whatever stands opposite them or follows from the end.
    std::string replacement{c, c, c};
    transfer_case(replacement, "Ab");
    EXPECT_EQ(replacement, std::string(3, c)) << "code " << code;
    replacement = std::string{c, c};
    transfer_case(replacement, "aB");
    EXPECT_EQ(replacement, std::string(2, c)) << "code " << code;
    // Not upper-case letters in the pattern either: a letter opposite is lowered.
    replacement = "ABC";
    transfer_case(replacement, std::string{'X', c});
    EXPECT_EQ(replacement, "Abc") << "code " << code;
  }
}

// Owning its texts, as some are put together from pieces.
struct Utf8Example {
  std::string current_word, replacement, result;
};

class Utf8CaseTransferExample : public ::testing::TestWithParam<Utf8Example> {};

TEST_P(Utf8CaseTransferExample, GivesTheReplacementTheCasePatternByCharacters) {
  const auto& [current_word, typed, result] = GetParam();
  std::string replacement(typed);
  transfer_case(replacement, current_word, TextEncoding::utf8);
  EXPECT_EQ(replacement, result) << current_word << " corrected to " << typed;
}

// É, written whole or as E and U+0301, is one position; so is é.
const std::string decomposed_e_upper = "E\u0301", decomposed_e = "e\u0301";

INSTANTIATE_TEST_SUITE_P(
    Examples, Utf8CaseTransferExample,
    ::testing::Values(Utf8Example{"Elen", "élan", "Élan"}, Utf8Example{"ELEN", "élan", "ÉLAN"},
                      Utf8Example{"elen", "ÉLAN", "élan"}, Utf8Example{"Élen", "ÉLAN", "Élan"},
                      Utf8Example{"CAFE", "café", "CAFÉ"}, Utf8Example{"Cafe", "CAFÉ", "Café"},
                      Utf8Example{"cafe", "CAFÉ", "café"}, Utf8Example{"ZURICH", "zürich", "ZÜRICH"},
                      Utf8Example{"Zurich", "ZÜRICH", "Zürich"}, Utf8Example{"NAIVE", "naïve", "NAÏVE"},
                      // Past the end of the word its last character sets the case.
                      Utf8Example{"NAIV", "naïve", "NAÏVE"}, Utf8Example{"Caf", "CAFÉ", "Café"},
                      // The pattern read by characters: ÉLE has three, not four bytes' worth.
                      Utf8Example{"ÉLe", "abcd", "ABcd"}, Utf8Example{"éLE", "abcd", "aBCD"},
                      // A combining mark stays with its letter, whichever word holds it.
                      Utf8Example{decomposed_e_upper + "LAN", "élan", "ÉLAN"},
                      Utf8Example{decomposed_e_upper + "lan", "ELAN", "Elan"},
                      Utf8Example{"Élan", decomposed_e + "LAN", decomposed_e_upper + "lan"},
                      Utf8Example{"ÉLAN", decomposed_e + "lan", decomposed_e_upper + "LAN"},
                      // Lt asks for upper case as Lu does; ǆ takes its simple upper case Ǆ.
                      Utf8Example{"ǅungla", "ǆungla", "Ǆungla"},
                      // The replacement keeps its characters, not its bytes: ı is I in upper
                      // case, and İ is i in lower case.
                      Utf8Example{"IN", "ın", "IN"}, Utf8Example{"in", "İN", "in"},
                      // ß has no simple upper case; a Greek word takes the case of a Latin one.
                      Utf8Example{"STRASE", "straße", "STRAßE"}, Utf8Example{"Alfa", "ΑΛΦΑ", "Αλφα"},
                      // Opposite a non-letter a letter is lowered; non-letters never change.
                      Utf8Example{"O'Neil", "o’neill", "O’Neill"}, Utf8Example{"Abc", "x1y2", "X1y2"},
                      Utf8Example{"Ab", "ⅻⓐ", "ⅻⓐ"},
                      // A byte that is not UTF-8 is never converted, and is no upper-case
                      // letter in the pattern.
                      Utf8Example{"Ab", "\xe9t\xe9", "\xe9t\xe9"},
                      Utf8Example{"A\xc9"
                                  "B",
                                  "xyz", "XyZ"}));

// The characters of a text, a byte that is not UTF-8 as -1 - the byte.
std::vector<long> characters_of(std::string_view text) {
  std::vector<long> characters;
  while (!text.empty()) {
    const Utf8Character c = decode_utf8(text);
    characters.push_back(c.well_formed ? static_cast<long>(c.code)
                                       : -1 - static_cast<long>(static_cast<std::uint8_t>(text[0])));
    text.remove_prefix(c.size);
  }
  return characters;
}

// Over random words of letters that change their bytes with their case
// (ı, İ, ǅ), marks, letters with no case and bytes that are not UTF-8: the
// replacement keeps its characters, each where it was and the same up to
// case, every byte that is not UTF-8 as it was; a second transfer changes
// nothing.
TEST(CaseTransfer, Utf8KeepsEveryCharacterInItsPlace) {
  std::mt19937 random(20270104);
  const std::vector<std::string> alphabet = {"a", "A",    "é",    "É",    "ı",      "I",      "İ", "i",
                                             "ǅ", "ǆ",    "Ǆ",    "ß",    "\u0301", "\u0345", "-", "'",
                                             "1", "\xE9", "\xC3", "\x80", "ω",      "中"};
  const auto text = [&](std::size_t characters) {
    std::string made;
    for (std::size_t i = 0; i < characters; ++i) made += alphabet[random() % alphabet.size()];
    return made;
  };
  for (int round = 0; round < 5'000; ++round) {
    const std::string current_word = text(1 + random() % 8), typed = text(random() % 10);
    std::string replacement = typed;
    transfer_case(replacement, current_word, TextEncoding::utf8);
    const std::vector<long> before = characters_of(typed), after = characters_of(replacement);
    ASSERT_EQ(after.size(), before.size()) << current_word << " corrected to " << typed;
    for (std::size_t i = 0; i < before.size(); ++i) {
      if (before[i] < 0 || is_combining_mark(static_cast<char32_t>(before[i]))) {
        ASSERT_EQ(after[i], before[i]) << "character " << i << " of " << typed;
      } else {
        const auto was = static_cast<char32_t>(before[i]), is = static_cast<char32_t>(after[i]);
        ASSERT_TRUE(is == was || is == simple_upper_case(was) || is == simple_lower_case(was))
            << "character " << i << " of " << typed << " against " << current_word;
      }
    }
    std::string again = replacement;
    transfer_case(again, current_word, TextEncoding::utf8);
    ASSERT_EQ(again, replacement) << current_word << " corrected to " << typed;
  }
}

// What the default makes of the same words: bytes, ASCII letters only.
TEST(CaseTransfer, DefaultLeavesTheBytesOfUtf8Alone) {
  const Example cases[] = {{"Elen", "élan", "\xc3\xa9lan"},
                           {"CAFE", "café", "CAF\xc3\xa9"},
                           {"ÉLAN", "elan", "elAN"},
                           {"IN", "ın", "\xc4\xb1N"}};
  for (const auto& [current_word, typed, result] : cases) {
    std::string replacement(typed);
    transfer_case(replacement, current_word);
    EXPECT_EQ(replacement, result) << current_word << " corrected to " << typed;
    replacement = typed;
    transfer_case(replacement, current_word, TextEncoding::code_page_437);
    EXPECT_EQ(replacement, result) << current_word << " corrected to " << typed;
  }
}

}  // namespace
}  // namespace rizevevi
