#pragma once
// The program's word collections: the main dictionary (its words live in the
// WordStore), the user's words and the words ignored in this run.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/main_dictionary.hpp"
#include "dictionary/word_list.hpp"

namespace rizevevi {

inline constexpr std::size_t max_user_words = 10'000;
inline constexpr std::size_t max_ignored_words = 100;

struct Dictionaries {
  explicit Dictionaries(WordStore& store) : main_dictionary(store) {}

  MainDictionary main_dictionary;
  // DOS paths: the main dictionary as found along the PATH, in upper case,
  // and the user dictionary beside it.
  std::string dictionary_path;
  std::string user_dictionary_path;
  WordList user_words{max_user_words};
  WordList ignored_words{max_ignored_words};
  // Set by every add_user_word: asks for the write-back at the end of the run.
  bool dictionary_modified = false;
  // Lines of user.dic whose word found no room in user_words; kept in
  // user.dic when it is rewritten.
  std::vector<std::string> unlisted_user_lines;
  // Once user_words filled at the loading, the reads of user.dic it took; the
  // lines behind them are copied from the old user.dic when it is rewritten,
  // never held in memory.
  std::optional<std::size_t> user_reads_before_rest;
  // A user.dic that stood there at the loading but could not be opened: its
  // words are not in user_words, so it is never rewritten from them.
  bool user_dictionary_unread = false;
};

}  // namespace rizevevi
