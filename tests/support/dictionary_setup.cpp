/*
 * Readies the word store before each test and gives back dictionary contents and lookups as plain
 * values.
 */
#include "support/dictionary_setup.hpp"

#include "dictionary/word_lookup.hpp"
#include "support/ready_store.hpp"

namespace rizevevi::testing {

// A fatal failure in prepare_store ends SetUp too, and gtest then skips the test body.
void DictionarySetup::SetUp() { ASSERT_NO_FATAL_FAILURE(prepare_store(store)); }

std::vector<std::string> DictionarySetup::main_words() {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < dictionaries.main_dictionary.size(); ++i) {
    words.push_back(dictionaries.main_dictionary.word(i));
  }
  return words;
}

bool DictionarySetup::known(std::string_view word) {
  return is_known_word(dictionaries, word) == Lookup::known;
}

}  // namespace rizevevi::testing
