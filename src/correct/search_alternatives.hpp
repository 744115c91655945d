#pragma once
// Dictionary words similar to an unknown word, offered one at a time.
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/console.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// Scans the main dictionary (indexes 0 to last_word_index, none when -1) in
// stored order and offers every word similar to lookup_word, in
// current_word's case pattern: Y takes it into current_word, N asks for the
// next, C gives up. After the last word the search says so and waits for a
// key. The status window stays active.
void search_alternatives(Console& console, WordStore& store, std::int32_t last_word_index,
                         std::string& current_word, std::string_view lookup_word);

}  // namespace rizevevi
