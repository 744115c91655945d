// The case pattern of the replaced word carried over to its correction.
#include "correct/case_transfer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

}  // namespace
}  // namespace rizevevi
