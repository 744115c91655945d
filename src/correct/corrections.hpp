#pragma once
// Corrections of an unknown word: typed by hand or chosen among similar
// dictionary words, each given the case pattern of the word it replaces.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/console.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// Gives `replacement` the case pattern of `current_word`, position by
// position; its length never changes.
void transfer_case(std::string& replacement, std::string_view current_word);

// Upper-cases both in place; 1 when more than half of the positions of the
// longer one hold the same byte in both.
int similar_enough(std::string& word, std::string& key);

// Reads a correction in the status window; current_word is unchanged when
// nothing was typed.
void manual_correction(Console& console, std::string& current_word);

// Offers, in stored order, every main-dictionary word similar to lookup_word.
void search_alternatives(Console& console, WordStore& store, std::int32_t last_word_index,
                         std::string& current_word, std::string_view lookup_word);

}  // namespace rizevevi
