#pragma once
// A WordStore as the driver leaves it before loading, and words put in it as
// the loader puts them.
#include <string>
#include <vector>

#include "dictionary/main_dictionary.hpp"
#include "store/word_store.hpp"

namespace rizevevi::testing {

// The driver checked and both blocks allocated; fails the current test when refused.
void prepare_store(WordStore& store);

// Makes the words, in this order, the whole main dictionary; fails the
// current test when one finds no room.
void store_words(MainDictionary& dictionary, const std::vector<std::string>& words);

}  // namespace rizevevi::testing
