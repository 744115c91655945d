#include "dictionary/word_lookup.hpp"

#include <algorithm>

namespace rizevevi {

// The main dictionary answers nearly every word of a document, so it is asked
// first, its memo of repeated words before its search; the lists only when it
// misses, and an empty one not at all. Known in any of the three is known,
// whichever is asked first.
Lookup is_known_word(Dictionaries& dictionaries, std::string_view lookup_word) {
  const auto holds = [lookup_word](const WordList& list) {
    return list.size() != 0 && list.contains(lookup_word);
  };
  const bool known = dictionaries.main_dictionary.knows(lookup_word) || holds(dictionaries.user_words) ||
                     holds(dictionaries.ignored_words);
  return known ? Lookup::known : Lookup::unknown;
}

Lookup is_known_compound(Dictionaries& dictionaries, std::string_view lookup_word) {
  for (std::size_t start = 0;;) {
    const std::size_t hyphen = std::min(lookup_word.find('-', start), lookup_word.size());
    const std::string_view part = lookup_word.substr(start, hyphen - start);
    if (part.empty() || is_known_word(dictionaries, part) == Lookup::unknown) return Lookup::unknown;
    if (hyphen == lookup_word.size()) return Lookup::known;
    start = hyphen + 1;
  }
}

}  // namespace rizevevi
