#include "support/ready_store.hpp"

#include <gtest/gtest.h>

namespace rizevevi::testing {

void prepare_store(WordStore& store) {
  ASSERT_EQ(store.xms_init(), XmsStatus::ready);
  ASSERT_TRUE(store.xms_alloc_text_block(text_block_bytes));
  ASSERT_TRUE(store.xms_alloc_index_block(index_block_bytes));
}

std::int32_t store_words(WordStore& store, const std::vector<std::string>& words) {
  std::uint32_t offset = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto length = static_cast<std::uint32_t>(words[i].size() + 1);
    store.store_word(offset, words[i], length);
    store.store_index_entry(static_cast<std::uint32_t>(i), offset);
    offset += length;
  }
  return static_cast<std::int32_t>(words.size()) - 1;
}

}  // namespace rizevevi::testing
