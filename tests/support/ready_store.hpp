#pragma once
// A WordStore as the driver leaves it before loading, and words put in it as
// the loader puts them.
#include <cstdint>
#include <string>
#include <vector>

#include "store/word_store.hpp"

namespace rizevevi::testing {

// The driver checked and both blocks allocated; fails the current test when refused.
void prepare_store(WordStore& store);

// Stores the words back to back in this order, each with its terminator, and
// their index entries; gives the last word's index (-1 for none).
std::int32_t store_words(WordStore& store, const std::vector<std::string>& words);

}  // namespace rizevevi::testing
