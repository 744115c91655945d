#pragma once
#include <cstdint>
#include <string_view>

#include "dictionary/dictionaries.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// The state of the last binary search over the main dictionary.
struct SearchState {
  std::int32_t search_low = 0;
  std::int32_t search_high = -1;
  std::int32_t search_mid = 0;
};

// Unsigned byte comparison of two words; a word that ends first is the smaller.
int compare_words(std::string_view a, std::string_view b);

// 1 when lookup_word is in the IgnoreList, the UserWordList or the main
// dictionary (binary search through the store), else 0.
int is_known_word(const Dictionaries& dictionaries, WordStore& store,
                  std::string_view lookup_word, SearchState& state);

}  // namespace rizevevi
