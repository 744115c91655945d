#include "dictionary/word_lookup.hpp"

#include <algorithm>
#include <cstring>

namespace rizevevi {

namespace {

// compare_words(WordStore::word_in(window), word) in one pass, for a word
// without zero bytes (lookup_word never holds one): the search stops at the
// first differing byte instead of first measuring the fetched word.
int compare_window(std::span<const std::uint8_t, word_window> window, std::string_view word) {
  for (std::size_t i = 0; i < word_window; ++i) {
    const unsigned stored = window[i];
    if (i == word.size()) return stored == 0 ? 0 : 1;
    const auto wanted = static_cast<unsigned char>(word[i]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  // A window without a terminator holds an 80-byte word.
  return word.size() == word_window ? 0 : -1;
}

}  // namespace

// memcmp compares bytes as unsigned values; on a common prefix the shorter
// word is the smaller, as a terminating zero byte meeting a letter would make it.
int compare_words(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (common > 0) {
    if (const int order = std::memcmp(a.data(), b.data(), common); order != 0) return order < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The two lists cost no extended-memory move, so they are searched before the
// main dictionary. The main dictionary must be sorted by compare_words; the
// search relies on that and does not check it.
int is_known_word(const Dictionaries& dictionaries, WordStore& store,
                  std::string_view lookup_word, SearchState& state) {
  if (dictionaries.ignored_words.contains(lookup_word)) return 1;
  if (dictionaries.user_words.contains(lookup_word)) return 1;
  state.search_low = 0;
  state.search_high = dictionaries.last_word_index;
  while (state.search_low <= state.search_high) {
    // Both bounds lie within 0..last_word_index, so the midpoint does too;
    // the sum is taken in 64 bits so that no index can overflow it.
    state.search_mid = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(state.search_low) + state.search_high) / 2);
    const std::uint32_t offset = store.fetch_index_entry(static_cast<std::uint32_t>(state.search_mid));
    const int order = compare_window(store.fetch_word(offset), lookup_word);
    if (order == 0) return 1;
    if (order < 0) {
      state.search_low = state.search_mid + 1;
    } else {
      state.search_high = state.search_mid - 1;
    }
  }
  return 0;
}

}  // namespace rizevevi
