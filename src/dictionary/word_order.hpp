#pragma once
// The order of dictionary words.
#include <algorithm>
#include <cstddef>
#include <string_view>

namespace rizevevi {

// Unsigned byte comparison of two words; a word that ends first is the
// smaller, as its terminating zero byte meeting a letter would make it.
// Dictionary words are short: a loop kept inline costs less than a call to
// memcmp for a few bytes, and a lookup makes a dozen of these.
inline int compare_words(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace rizevevi
