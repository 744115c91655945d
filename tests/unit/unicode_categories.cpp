// Unicode's digits, spaces and enclosing marks, as the text layer tells them.
#include "text/unicode_categories.hpp"

#include <gtest/gtest.h>

namespace rizevevi {
namespace {

TEST(UnicodeCategories, DigitsSpacesQuotesAndBrackets) {
  const struct {
    char32_t code;
    bool digit, space, quote_or_bracket;
  } cases[] = {
      {U'7', true, false, false},       {U'\u0663', true, false, false},  // Arabic-Indic three
      {U'\u00bd', false, false, false},                                   // ½ is a number, not a digit
      {U' ', false, true, false},       {U'\u00a0', false, true, false}, {U'\u3000', false, true, false},
      {U'\u2028', false, true, false},  {U'\t', false, false, false},  // a control, not a space
      {U'\u201c', false, false, true},  {U'\u201d', false, false, true}, {U'\u2019', false, false, true},
      {U'\u00ab', false, false, true},  {U'\u300c', false, false, true}, {U'(', false, false, true},
      {U'\'', false, false, false},     {U'.', false, false, false},     {U'\u00e9', false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.code));
    EXPECT_EQ(is_unicode_digit(c.code), c.digit);
    EXPECT_EQ(is_unicode_space(c.code), c.space);
    EXPECT_EQ(is_unicode_quote_or_bracket(c.code), c.quote_or_bracket);
  }
}

}  // namespace
}  // namespace rizevevi
