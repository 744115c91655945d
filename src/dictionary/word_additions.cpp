#include "dictionary/word_additions.hpp"

namespace rizevevi {

namespace {

Addition appended_to(WordList& list, std::string_view word) {
  return list.append(word) ? Addition::added : Addition::no_room;
}

}  // namespace

// dictionary_modified is set even when the word finds no room: the user asked
// for an addition, and the write-back keeps user.dic as the run leaves it.
Addition add_user_word(Dictionaries& dictionaries, std::string_view lookup_word) {
  dictionaries.dictionary_modified = true;
  return appended_to(dictionaries.user_words, lookup_word);
}

// Ignored words serve this run only and are never written.
Addition add_ignored_word(Dictionaries& dictionaries, std::string_view lookup_word) {
  return appended_to(dictionaries.ignored_words, lookup_word);
}

}  // namespace rizevevi
