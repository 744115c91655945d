/*
 * Puts a WordStore and its dictionary in a state to test with; a failed ASSERT leaves only the
 * helper, so the calling test goes on.
 */
#include "support/ready_store.hpp"

#include <gtest/gtest.h>

namespace rizevevi::testing {

void prepare_store(WordStore& store) {
  ASSERT_EQ(store.xms_init(), XmsStatus::ready);
  ASSERT_TRUE(store.xms_alloc_text_block(text_block_bytes));
  ASSERT_TRUE(store.xms_alloc_index_block(index_block_bytes));
}

void store_words(MainDictionary& dictionary, const std::vector<std::string>& words) {
  dictionary.clear();
  for (const std::string& word : words) ASSERT_TRUE(dictionary.append(word)) << word;
}

}  // namespace rizevevi::testing
