#pragma once
// The program's word collections: the main dictionary (its words live in the
// WordStore), the user's words and the words ignored in this run.
#include <cstddef>
#include <optional>
#include <string>

#include "dictionary/commonness.hpp"
#include "dictionary/main_dictionary.hpp"
#include "dictionary/word_list.hpp"
#include "platform/file_status.hpp"

namespace rizevevi {

inline constexpr std::size_t max_user_words = 10'000;
inline constexpr std::size_t max_ignored_words = 100;

struct Dictionaries {
  explicit Dictionaries(WordStore& store) : main_dictionary(store) {}

  MainDictionary main_dictionary;
  // DOS paths: the main dictionary as found along the PATH, in upper case,
  // and the user dictionary beside it. They are what the rules show and
  // compare; the files are where the search found them.
  std::string dictionary_path;
  std::string user_dictionary_path;
  // The directory vocra.dic was found in, and its name there.
  std::string dictionary_directory;
  std::string dictionary_name;
  // The host path of vocra.frq beside vocra.dic, and its levels, read at the
  // first ranked search: a run that never asks for one never reads them.
  std::string commonness_file;
  std::optional<CommonnessLevels> commonness;
  WordList user_words{max_user_words};
  WordList ignored_words{max_ignored_words};
  // Set by every add_user_word: asks for the write-back at the end of the run.
  bool dictionary_modified = false;
  // How many of user_words came from user.dic at the loading: those behind
  // them are this run's additions, which the save adds to what user.dic
  // holds by then.
  std::size_t user_words_loaded = 0;
  // The host directory user.dic is kept in when vocra.dic cannot be
  // written; empty when there is none to keep it in.
  std::string user_data_directory;
  // Whether vocra.dic, or its directory, could not be written when it was
  // loaded: it is then never rewritten, and user.dic lives in
  // user_data_directory (the one beside vocra.dic is read after it, and
  // never written).
  bool main_read_only = false;
  // Whether vocra.dic held, when it was loaded, exactly the text the save
  // writes of its words: the save then keeps it as it is while it still does.
  bool main_file_in_saved_form = false;
  // vocra.dic as it was when it was loaded: one rebuilt, edited or put in
  // its place since is another's, and the save leaves it as it is.
  std::optional<FileStatus> main_file_loaded;
};

}  // namespace rizevevi
