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

// The two lists cost no extended-memory move, so they are searched before the
// main dictionary.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word) {
  const bool known = dictionaries.ignored_words.contains(lookup_word) ||
                     dictionaries.user_words.contains(lookup_word) ||
                     dictionaries.main_dictionary.contains(lookup_word);
  return known ? Lookup::known : Lookup::unknown;
}

}  // namespace rizevevi
