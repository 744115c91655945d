/*
 * Swaps each byte std::isalnum rejects for '_', so "a-b" and "a b" both become "a_b".
 */
#include "support/case_names.hpp"

#include <cctype>

namespace rizevevi::testing {

std::string test_name(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return safe;
}

}  // namespace rizevevi::testing
