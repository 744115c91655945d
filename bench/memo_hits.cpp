// memo_hits DICTIONARY DOCUMENT [PASSES]: loads the dictionary file into a
// main dictionary over an emulated store, as the loader does, cuts the
// document into words as the checker does, and looks every word the checker
// would look up up in the main dictionary, in upper case, through its memo.
// Prints how many lookups there were, how many the memo answered, and the
// lookups' mean time: with several passes, each after the dictionary is
// loaded again (which empties the memo), the least and the median of them.
// This is a measurement, never a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/page_reader.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/dictionary_files.hpp"
#include "dictionary/main_dictionary.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"

namespace rizevevi {
namespace {

int fail(const char* what, const char* name) {
  std::fprintf(stderr, "memo_hits: %s %s\n", what, name);
  return 1;
}

int run(const char* dictionary_name, const char* document_name, int passes) {
  HostFileLayer files(std::filesystem::current_path().string());
  EmulatedXms xms;
  WordStore store(xms);
  if (store.xms_init() != XmsStatus::ready || !store.xms_alloc_text_block(text_block_bytes) ||
      !store.xms_alloc_index_block(index_block_bytes)) {
    return fail("no extended memory for", dictionary_name);
  }
  std::optional<TextStream> words = files.open(dictionary_name, OpenMode::read);
  if (!words) return fail("cannot read", dictionary_name);
  std::vector<std::string> dictionary_words;
  words->read_lines(dictionary_line_limit, [&](std::string_view piece, bool nul_free) {
    dictionary_words.emplace_back(word_of(piece, nul_free));
  });
  if (words->read_failed()) return fail("cannot read", dictionary_name);
  MainDictionary dictionary(store);
  const auto load = [&] {
    dictionary.clear();
    return std::all_of(dictionary_words.begin(), dictionary_words.end(),
                       [&](const std::string& word) { return dictionary.append(word); });
  };

  // The words first, so that the timing is the lookups' alone.
  std::optional<TextStream> document = files.open(document_name, OpenMode::read);
  if (!document) return fail("cannot read", document_name);
  std::vector<std::string> lookups;
  for (bool more_pages = true; more_pages;) {
    std::string page;
    more_pages = read_page_text(*document, document_name, page);
    for (std::size_t position = 0; position < page.size();) {
      const RunExtent run = scan_extent(page, position);
      position = run.end();
      const LookupWord lookup_word(page, run);
      if (is_looked_up(lookup_word.view())) lookups.emplace_back(lookup_word.view());
    }
  }

  std::size_t remembered = 0, unknown = 0;
  std::vector<double> times;
  for (int pass = 0; pass < passes; ++pass) {
    if (!load()) return fail("does not fit the store:", dictionary_name);
    remembered = unknown = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& word : lookups) {
      const MainDictionary::Answer answer = dictionary.answer(word);
      remembered += answer == MainDictionary::Answer::remembered ? 1 : 0;
      unknown += answer == MainDictionary::Answer::unknown ? 1 : 0;
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    times.push_back(lookups.empty() ? 0.0 : took.count() / static_cast<double>(lookups.size()));
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "lookups=%zu remembered=%zu hit_rate=%.1f%% unknown=%zu ns_per_lookup=%.1f median=%.1f\n",
      lookups.size(), remembered,
      lookups.empty() ? 0.0 : 100.0 * static_cast<double>(remembered) / static_cast<double>(lookups.size()),
      unknown, times.front(), times[times.size() / 2]);
  return 0;
}

}  // namespace
}  // namespace rizevevi

int main(int argc, char** argv) {
  const int passes = argc == 4 ? std::atoi(argv[3]) : 1;
  if ((argc != 3 && argc != 4) || passes < 1) {
    std::fprintf(stderr, "usage: memo_hits DICTIONARY DOCUMENT [PASSES]\n");
    return 2;
  }
  return rizevevi::run(argv[1], argv[2], passes);
}
