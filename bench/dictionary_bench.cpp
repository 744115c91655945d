// Loading a full main dictionary, looking a word up in it, with and without
// full word lists beside it, and scanning it for alternatives.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_dictionary.hpp"
#include "correct/similarity.hpp"
#include "dictionary/word_lookup.hpp"

namespace rizevevi::bench {
namespace {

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

// The dictionary's part of start-up: the load, then the first lookup, which
// builds the table of the search's top levels.
void BM_LoadAndFirstLookup(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  for (auto _ : state) {
    run.load();
    benchmark::DoNotOptimize(is_known_word(run.dictionaries, "QZXVKWJ"));
  }
}
BENCHMARK(BM_LoadAndFirstLookup)->Unit(benchmark::kMillisecond);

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

// As a long document asks: 100,000 words spread over the whole dictionary,
// too many for their paths and ranges to stay in the caches.
void BM_LookupSpreadOverTheDictionary(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  look_up_in_turn(state, run, sample(words, 100'000));
}
BENCHMARK(BM_LookupSpreadOverTheDictionary);

// Full lists: 10,000 user words and 100 ignored ones.
void fill_lists(LoadedRun& run) {
  for (std::size_t i = 0; i < max_user_words; ++i)
    run.dictionaries.user_words.append("USER" + std::to_string(i));
  for (std::size_t i = 0; i < max_ignored_words; ++i) {
    run.dictionaries.ignored_words.append("IGNORED" + std::to_string(i));
  }
}

// Dictionary words with both lists full beside the dictionary.
void BM_LookupKnownWithFullLists(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  fill_lists(run);
  look_up_in_turn(state, run, sample(words, 1'024));
}
BENCHMARK(BM_LookupKnownWithFullLists);

// A word found in none of the three collections: every probe of the main
// dictionary, then both full lists.
void BM_LookupUnknownWithFullLists(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  fill_lists(run);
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
  const SimilarityKey unlike(std::string(12, '\''));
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
}  // namespace rizevevi::bench
