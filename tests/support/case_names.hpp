#pragma once
// The names of the cases of a parameterised test, as gtest takes them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace rizevevi::testing {

// A case's name with each character but a letter or a digit as '_'.
std::string test_name(std::string_view name);

// Names each case by its `name` member:
//   INSTANTIATE_TEST_SUITE_P(Cases, Test, ::testing::ValuesIn(cases), testing::NamedByCase{});
struct NamedByCase {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return test_name(info.param.name);
  }
};

}  // namespace rizevevi::testing
