#include "dictionary/word_lookup.hpp"

#include <algorithm>
#include <cstring>

namespace rizevevi {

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

// The main dictionary answers nearly every word of a document, so it is asked
// first; the lists only when it misses, and an empty one not at all. Known in
// any of the three is known, whichever is asked first.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word) {
  const auto holds = [lookup_word](const WordList& list) { return list.size() != 0 && list.contains(lookup_word); };
  const bool known = dictionaries.main_dictionary.contains(lookup_word) || holds(dictionaries.user_words) ||
                     holds(dictionaries.ignored_words);
  return known ? Lookup::known : Lookup::unknown;
}

}  // namespace rizevevi
