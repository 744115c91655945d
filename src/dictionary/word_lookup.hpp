#pragma once
#include <string_view>

#include "dictionary/dictionaries.hpp"
#include "dictionary/word_order.hpp"

namespace rizevevi {

enum class Lookup { unknown, known };

// Known when lookup_word is in the IgnoreList, the UserWordList or the main
// dictionary.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
