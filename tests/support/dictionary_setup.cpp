#include "support/dictionary_setup.hpp"

#include "dictionary/word_lookup.hpp"
#include "support/ready_store.hpp"

namespace rizevevi::testing {

void DictionarySetup::SetUp() { ASSERT_NO_FATAL_FAILURE(prepare_store(store)); }

std::vector<std::string> DictionarySetup::main_words() {
  std::vector<std::string> words;
  for (std::int32_t i = 0; i <= dictionaries.last_word_index; ++i) {
    const std::uint32_t offset = store.fetch_index_entry(static_cast<std::uint32_t>(i));
    words.emplace_back(WordStore::word_in(store.fetch_word(offset)));
  }
  return words;
}

bool DictionarySetup::known(std::string_view word) {
  SearchState state;
  return is_known_word(dictionaries, store, word, state) == 1;
}

}  // namespace rizevevi::testing
