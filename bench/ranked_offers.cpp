// ranked_offers DIRECTORY SAMPLE: loads DIRECTORY's vocra.dic, user.dic and
// vocra.frq as a run does, ranks the offers of key C for every line
// "misspelling correction" of SAMPLE (as bench/misspellings prints them),
// and prints the share whose correction is the first offer and among the
// first five, and the median and worst time of a ranking. The first ranking
// reads vocra.frq, as a run's first C does, and is timed apart.
//   ranked_offers --made-up SAMPLE
// does the same over a dictionary of 150,000 words (those of
// bench_dictionary, a commonness file listing every one), for the time.
// With --misses it also prints each misspelling whose correction is not
// first, with the first five offers; with --offers every misspelling, with
// all its offers. This is a measurement, never a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_dictionary.hpp"
#include "correct/ranked_words.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"
#include "text/letters.hpp"

namespace rizevevi {
namespace {

using Clock = std::chrono::steady_clock;

struct Misspelling {
  std::string wrong;
  std::string right;
};

std::vector<Misspelling> read_sample(const char* name) {
  std::ifstream in(name);
  std::vector<Misspelling> sample;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Misspelling m;
    if (fields >> m.wrong >> m.right) sample.push_back(m);
  }
  return sample;
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

enum class Shown { none, misses, offers };

int measure(const std::string& directory, const std::vector<Misspelling>& sample, Shown shown) {
  HostFileLayer files(directory);
  HostDosView dos(directory, std::nullopt);
  EmulatedXms xms;
  WordStore store(xms);
  if (store.xms_init() != XmsStatus::ready || !store.xms_alloc_text_block(text_block_bytes) ||
      !store.xms_alloc_index_block(index_block_bytes)) {
    std::fprintf(stderr, "ranked_offers: no extended memory\n");
    return 1;
  }
  Dictionaries dictionaries(store);
  static_cast<void>(load_dictionaries(files, dos, dictionaries));
  std::size_t first = 0, top_five = 0;
  std::vector<double> times;
  double first_time = 0, read_time = 0;
  for (const Misspelling& m : sample) {
    const std::string lookup = upper_cased(m.wrong);
    const Clock::time_point start = Clock::now();
    // As at a run's first C: the levels are read then.
    if (!dictionaries.commonness) {
      dictionaries.commonness =
          read_commonness(files, dictionaries.commonness_file, dictionaries.main_dictionary);
      read_time = milliseconds(Clock::now() - start);
    }
    const std::vector<std::string> offers = ranked_alternatives(
        {dictionaries.main_dictionary, dictionaries.user_words.words(), *dictionaries.commonness}, lookup);
    const double time = milliseconds(Clock::now() - start);
    if (&m == &sample.front()) {
      first_time = time;
    } else {
      times.push_back(time);
    }
    const std::string right = upper_cased(m.right);
    const auto place = static_cast<std::size_t>(std::ranges::find(offers, right) - offers.begin());
    const bool offered = place < offers.size();
    if (offered && place == 0) ++first;
    if (offered && place < 5) ++top_five;
    if (shown == Shown::offers || (shown == Shown::misses && (!offered || place != 0))) {
      std::printf("%s -> %s:", m.wrong.c_str(), m.right.c_str());
      const std::size_t listed = shown == Shown::offers ? offers.size() : 5;
      for (std::size_t i = 0; i < offers.size() && i < listed; ++i) std::printf(" %s", offers[i].c_str());
      std::printf("\n");
    }
  }
  std::ranges::sort(times);
  const double count = static_cast<double>(sample.size());
  std::printf("misspellings %zu  first %.1f%%  first five %.1f%%\n", sample.size(),
              100.0 * static_cast<double>(first) / count, 100.0 * static_cast<double>(top_five) / count);
  std::printf("commonness file %s in %.2f ms\n", dictionaries.commonness->empty() ? "absent" : "read",
              read_time);
  std::printf("first ranking (reads vocra.frq) %.2f ms  median %.2f ms  worst %.2f ms\n", first_time,
              times.empty() ? 0 : times[times.size() / 2], times.empty() ? 0 : times.back());
  return 0;
}

}  // namespace
}  // namespace rizevevi

int main(int argc, char** argv) {
  using namespace rizevevi;
  std::vector<std::string> arguments(argv + 1, argv + argc);
  Shown shown = Shown::none;
  if (std::erase(arguments, "--misses") > 0) shown = Shown::misses;
  if (std::erase(arguments, "--offers") > 0) shown = Shown::offers;
  if (arguments.size() == 2 && arguments[0] == "--made-up") {
    const std::vector<std::string> words = bench::dictionary_words();
    bench::LoadedRun run(words);
    std::string levels;
    for (const std::string& word : words) levels += word + " 50\n";
    run.directory.write("vocra.frq", levels);
    return measure(run.directory.path(), read_sample(arguments[1].c_str()), shown);
  }
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: ranked_offers [--misses|--offers] DIRECTORY SAMPLE | --made-up SAMPLE\n");
    return 1;
  }
  return measure(arguments[0], read_sample(arguments[1].c_str()), shown);
}
