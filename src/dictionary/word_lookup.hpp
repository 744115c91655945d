#pragma once
#include <string_view>

#include "dictionary/dictionaries.hpp"

namespace rizevevi {

// Unsigned byte comparison of two words; a word that ends first is the smaller.
int compare_words(std::string_view a, std::string_view b);

enum class Lookup { unknown, known };

// Known when lookup_word is in the IgnoreList, the UserWordList or the main
// dictionary.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
