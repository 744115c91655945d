#include "dictionary/word_lookup.hpp"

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

}  // namespace rizevevi
