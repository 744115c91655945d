// Loading a full main dictionary, looking a word up in it, with and without
// full word lists in front of it, and scanning it for alternatives.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "correct/similarity.hpp"
#include "dictionary/word_lookup.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"

namespace rizevevi {
namespace {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rizevevi-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// 150,000 distinct upper-case words of 3 to 12 letters (about 1.1 MB of
// text, near the size of a real dictionary), in sorted order.
std::vector<std::string> dictionary_words() {
  std::vector<std::string> words;
  words.reserve(max_dictionary_words);
  for (std::uint32_t i = 0; words.size() < static_cast<std::size_t>(max_dictionary_words); ++i) {
    std::string word;
    std::uint32_t value = i * 2'654'435'761u;
    const std::size_t length = 3 + i % 10;
    for (std::size_t k = 0; k < length; ++k, value /= 26) word += static_cast<char>('A' + value % 26);
    word += static_cast<char>('A' + i % 26);
    words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// One loaded run: the files, the store and the dictionaries after loading.
struct LoadedRun {
  explicit LoadedRun(const std::vector<std::string>& words) {
    std::ofstream out(directory.path() + "/vocra.dic", std::ios::binary);
    for (const std::string& word : words) out << word << "\r\n";
    out.close();
    if (store.xms_init() != XmsStatus::ready || !store.xms_alloc_text_block(text_block_bytes) ||
        !store.xms_alloc_index_block(index_block_bytes)) {
      throw std::runtime_error("no extended memory");
    }
  }
  void load() {
    dictionaries = Dictionaries(store);
    static_cast<void>(load_dictionaries(files, dos, dictionaries));
  }

  ScratchDirectory directory;
  HostFileLayer files{directory.path()};
  HostDosView dos{directory.path(), std::nullopt};
  EmulatedXms xms;
  WordStore store{xms};
  Dictionaries dictionaries{store};
};

void BM_LoadFullDictionary(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  for (auto _ : state) {
    run.load();
    benchmark::DoNotOptimize(run.dictionaries.main_dictionary.size());
  }
  state.counters["words"] = static_cast<double>(run.dictionaries.main_dictionary.size());
}
BENCHMARK(BM_LoadFullDictionary)->Unit(benchmark::kMillisecond);

// Words spread over the whole dictionary, so that no probe path is favoured.
std::vector<std::string> sample(const std::vector<std::string>& words, std::size_t count) {
  std::vector<std::string> picked;
  for (std::size_t i = 0; i < count; ++i) picked.push_back(words[(i * 7'919) % words.size()]);
  return picked;
}

// One lookup an iteration, taking the words in turn.
void look_up_in_turn(benchmark::State& state, LoadedRun& run, const std::vector<std::string>& lookups) {
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(is_known_word(run.dictionaries, lookups[next]));
    next = (next + 1) % lookups.size();
  }
}

void BM_LookupInFullDictionary(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  const std::vector<std::string> lookups = sample(words, 1'024);
  look_up_in_turn(state, run, lookups);
}
BENCHMARK(BM_LookupInFullDictionary);

// A word found in none of the three collections: both full lists, then all
// 18 probes of the main dictionary.
void BM_LookupUnknownWithFullLists(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  for (std::size_t i = 0; i < max_user_words; ++i) run.dictionaries.user_words.append("USER" + std::to_string(i));
  for (std::size_t i = 0; i < max_ignored_words; ++i) {
    run.dictionaries.ignored_words.append("IGNORED" + std::to_string(i));
  }
  std::vector<std::string> lookups;
  for (const std::string& word : sample(words, 1'024)) lookups.push_back(word + "'");
  look_up_in_turn(state, run, lookups);
}
BENCHMARK(BM_LookupUnknownWithFullLists);

// The scan of the search for alternatives over the whole dictionary, for a
// word that resembles none of its words: every word fetched and tested.
void BM_ScanForAlternatives(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  const std::string unlike(12, '\'');
  for (auto _ : state) {
    std::size_t similar = 0;
    run.dictionaries.main_dictionary.scan([&](MainDictionary::Window window) {
      if (similar_enough(window, unlike)) ++similar;
      return ScanStep::next;
    });
    benchmark::DoNotOptimize(similar);
  }
}
BENCHMARK(BM_ScanForAlternatives)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rizevevi
