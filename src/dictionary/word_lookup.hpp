#pragma once
#include <string_view>

#include "dictionary/dictionaries.hpp"
#include "dictionary/word_order.hpp"

namespace rizevevi {

enum class Lookup { unknown, known };

// Known when lookup_word is in the IgnoreList, the UserWordList or the main
// dictionary.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word);

// Known when every part of lookup_word between its hyphens is known, as a
// compound of known words (WELL-KNOWN, E-MAIL) is; an empty part, from a
// hyphen at either end or two in a row, is never known. A word without a
// hyphen is its own one part.
Lookup is_known_compound(Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
