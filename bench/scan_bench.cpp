// The word scan alone, without the dictionary: the runs of a page and their
// lookup words, the default's scan over ASCII prose beside the UTF-8 scan
// over the same prose with typographic quotes, ’ and accented words, and
// over the ASCII prose itself.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "check/utf8_word_scanner.hpp"
#include "check/word_scanner.hpp"

namespace rizevevi::bench {
namespace {

// About 3 KB of prose, a page's worth: in ASCII, or with one word in 25
// accented, one in 25 a contraction with ’ and one in 12 in “ ”.
std::string prose(bool typographic) {
  const char* const words[] = {"the", "manual", "says", "that",   "a",    "buffer", "is",  "the",    "text",
                               "of",  "a",      "file", "loaded", "into", "memory", "for", "editing"};
  std::string page;
  for (std::size_t i = 0; page.size() < 3'000; ++i) {
    std::string word = words[(i * 7) % std::size(words)];
    if (i % 25 == 3) word = typographic ? "café" : "cafe";
    if (i % 25 == 11) word = typographic ? "don’t" : "don't";
    if (i % 12 == 5) word = typographic ? "“" + word + "”" : "\"" + word + "\"";
    page += word + (i % 12 == 11 ? "\n" : " ");
  }
  return page;
}

template <typename Scan, typename Lookup>
void scan_page(benchmark::State& state, const std::string& page, Scan&& scan, Lookup&& lookup) {
  for (auto _ : state) {
    std::size_t looked_up = 0;
    for (std::size_t position = 0; position < page.size();) {
      const RunExtent run = scan(page, position);
      position = run.end();
      looked_up += lookup(page, run);
    }
    benchmark::DoNotOptimize(looked_up);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_ScanAsciiProse(benchmark::State& state) {
  scan_page(state, prose(false), scan_extent,
            [](std::string_view page, const RunExtent& run) { return LookupWord(page, run).view().size(); });
}
BENCHMARK(BM_ScanAsciiProse);

void BM_ScanUtf8Prose(benchmark::State& state) {
  scan_page(state, prose(true), scan_extent_utf8, [](std::string_view page, const RunExtent& run) {
    return Utf8LookupWord(page, run).view().size();
  });
}
BENCHMARK(BM_ScanUtf8Prose);

void BM_ScanAsciiProseAsUtf8(benchmark::State& state) {
  scan_page(state, prose(false), scan_extent_utf8, [](std::string_view page, const RunExtent& run) {
    return Utf8LookupWord(page, run).view().size();
  });
}
BENCHMARK(BM_ScanAsciiProseAsUtf8);

}  // namespace
}  // namespace rizevevi::bench
