#pragma once
// Everything the dictionary operations need, over a temporary working
// directory that stands for the current directory of drive C:.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionaries.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/dos_files.hpp"
#include "store/word_store.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::testing {

class DictionarySetup : public ::testing::Test {
 protected:
  void SetUp() override;

  LoadResult load() { return load_dictionaries(files, dictionaries); }
  SaveResult save() { return save_dictionaries(files, dictionaries); }
  // The main dictionary's words as the store holds them, in order.
  std::vector<std::string> main_words();
  bool known(std::string_view word);

  TempDir dir;
  HostFiles files{dir.path(), std::nullopt};
  EmulatedXms xms;
  WordStore store{xms};
  Dictionaries dictionaries{store};
};

}  // namespace rizevevi::testing
