// The checking's inner loops: the scan and echo of one page of known words
// and of many pages in turn, the search for alternatives over 150,000 words,
// and the splice of a correction into a page.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench_dictionary.hpp"
#include "check/page_display.hpp"
#include "check/page_splice.hpp"
#include "check/word_scanner.hpp"
#include "correct/search_alternatives.hpp"
#include "dictionary/word_lookup.hpp"
#include "screen/console.hpp"
#include "text/letters.hpp"

namespace rizevevi::bench {
namespace {

// A terminal that shows nothing and answers every key read with `answer`.
class QuietTerminal final : public Terminal {
 public:
  explicit QuietTerminal(std::uint8_t answer = ' ') : answer_(answer) {}
  void show(const Screen&) override {}
  KeyPress read_key() override { return KeyPress{answer_, 0}; }
  bool key_waiting() override { return false; }
  void beep() override {}

 private:
  std::uint8_t answer_;
};

// A page as the reader gives it: 16 lines of up to 72 columns of dictionary
// words in lower case, taken from `start` on with a stride through the list.
std::string page_of(const std::vector<std::string>& words, std::size_t start = 0) {
  std::string page, line;
  std::size_t next = start;
  for (int lines = 0; lines < 16;) {
    std::string word = words[(next++ * 7'919) % words.size()];
    for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!line.empty() && line.size() + 1 + word.size() > 72) {
      page += line + "\n";
      line.clear();
      ++lines;
    }
    line += line.empty() ? word : " " + word;
  }
  return page;
}

// The first showing of a page and the word loop over it; gives the number
// of runs scanned.
std::size_t show_and_check(Console& console, LoadedRun& run, std::string_view page) {
  console.clear();
  show_text(console, page);
  console.go_to(1, 1);
  std::size_t runs = 0;
  for (std::size_t position = 0; position < page.size(); ++runs) {
    const ScannedRun scanned = scan_run(page, position);
    position = scanned.end();
    const std::string lookup_word = upper_cased(scanned.word);
    const bool known =
        !is_looked_up(lookup_word) || is_known_word(run.dictionaries, lookup_word) == Lookup::known;
    benchmark::DoNotOptimize(echo_run(console, page, scanned, known));
  }
  return runs;
}

// A console over the document window, as the checking sets it up.
struct CheckingConsole {
  Screen screen;
  QuietTerminal terminal;
  Console console{screen, terminal};
  CheckingConsole() {
    console.window(document_window);
    use_normal_colours(console);
  }
};

// The word loop of the checking over a page in which every word is known.
void BM_ScanAndEchoOnePage(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  const std::string page = page_of(words);
  CheckingConsole checking;
  std::size_t runs = 0;
  for (auto _ : state) runs += show_and_check(checking.console, run, page);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
  state.counters["runs"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScanAndEchoOnePage)->Unit(benchmark::kMicrosecond);

// The same over 10,000 different pages in turn, about 10 MB, as a long
// document gives them: the dictionary's paths and ranges no longer stay in
// the caches, and the pages pass through them. Time per page.
void BM_ScanAndEchoPagesInTurn(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  std::vector<std::string> pages;
  for (std::size_t i = 0; i < 10'000; ++i) pages.push_back(page_of(words, i * 113));
  CheckingConsole checking;
  std::size_t next = 0, bytes = 0;
  for (auto _ : state) {
    const std::string& page = pages[next];
    next = (next + 1) % pages.size();
    bytes += page.size();
    show_and_check(checking.console, run, page);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ScanAndEchoPagesInTurn)->Unit(benchmark::kMicrosecond);

// Key C for a word like no dictionary word: the whole dictionary is scanned
// and the search ends at "NO ALTERNATIVES FOUND! (Press a key)". The
// argument is the word's length; the words are scripts/bench's.
void BM_SearchAlternatives(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  LoadedRun run(words);
  run.load();
  const std::string unknown = state.range(0) == 7 ? "qzxvkwj" : "qzxvkwjqzxvkwjqzxvkwjqzxvkwjqz";
  Screen screen;
  QuietTerminal terminal;
  Console console(screen, terminal);
  for (auto _ : state) {
    std::string current_word = unknown;
    search_alternatives(console, run.dictionaries.main_dictionary, current_word, upper_cased(unknown));
    benchmark::DoNotOptimize(current_word);
  }
}
BENCHMARK(BM_SearchAlternatives)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

// A correction longer than the word it replaces, in the middle of a page.
void BM_Splice(benchmark::State& state) {
  const std::vector<std::string> words = dictionary_words();
  const std::string page = page_of(words);
  const std::size_t middle = page.find(' ', page.size() / 2) + 1;
  const ScannedRun scanned = scan_run(page, middle);
  const std::string replacement = scanned.word + "ing";
  std::string spliced;
  for (auto _ : state) {
    spliced = page;
    benchmark::DoNotOptimize(splice_word(spliced, scanned, replacement));
  }
}
BENCHMARK(BM_Splice);

}  // namespace
}  // namespace rizevevi::bench
