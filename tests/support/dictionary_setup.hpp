#pragma once
// Everything the dictionary operations need, over a temporary working
// directory that stands for the current directory of drive C:.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionaries.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/dos_view.hpp"
#include "store/word_store.hpp"
#include "support/failing_file_layer.hpp"
#include "support/refusing_xms.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::testing {

class DictionarySetup : public ::testing::Test {
 protected:
  void SetUp() override;

  LoadResult load() { return load_dictionaries(files, dos, dictionaries); }
  SaveResult save() { return save_dictionaries(files, dos, dictionaries); }
  // The main dictionary's words as the store holds them, in order.
  std::vector<std::string> main_words();
  bool known(std::string_view word);

  TempDir dir;
  FailingFileLayer files{dir.path()};
  HostDosView dos{dir.path(), std::nullopt};
  RefusingXms xms;
  WordStore store{xms};
  Dictionaries dictionaries{store};
};

}  // namespace rizevevi::testing
