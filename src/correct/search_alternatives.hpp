#pragma once
// Dictionary words similar to an unknown word, offered one at a time.
#include <string>
#include <string_view>

#include "dictionary/main_dictionary.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// Scans the main dictionary in stored order and offers every word similar
// to lookup_word, in current_word's case pattern: Y takes it into
// current_word, N asks for the next, C gives up. After the last word the
// search says so and waits for a key. The status window stays active.
void search_alternatives(Console& console, MainDictionary& dictionary, std::string& current_word,
                         std::string_view lookup_word);

}  // namespace rizevevi
