#pragma once
// What the inner-loop benchmarks share: a 150,000-word main dictionary made
// as scripts/bench makes its large one (Debian's words, where installed,
// and made-up words of the letters a to m), loaded by the program's own loader.
#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::bench {

// 150,000 words in dictionary order.
std::vector<std::string> dictionary_words();

// Words spread over the whole dictionary, so that no probe path is favoured.
std::vector<std::string> sample(const std::vector<std::string>& words, std::size_t count);

// One loaded run: the files, the store and the dictionaries after loading.
struct LoadedRun {
  explicit LoadedRun(const std::vector<std::string>& words);
  void load();

  TempDir directory;
  HostFileLayer files{directory.path()};
  HostDosView dos{directory.path(), std::nullopt};
  EmulatedXms xms;
  WordStore store{xms};
  Dictionaries dictionaries{store};
};

}  // namespace rizevevi::bench
