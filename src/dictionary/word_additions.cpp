#include "dictionary/dictionary_files.hpp"

namespace rizevevi {

namespace {

// The same notice for a full list and for a failed allocation. The active
// window is the status window at every call: the loading and the
// unknown-word prompt have both selected it.
void show_no_memory_notice(Console& console) {
  console.clear();
  console.write("No available memory for new words!\r\nPress A key....");
  console.wait_key();
}

}  // namespace

// dictionary_modified is set even when the word finds no room: the user asked
// for an addition, and the write-back keeps user.dic as the run leaves it.
void add_user_word(Console& console, Dictionaries& dictionaries, std::string_view lookup_word) {
  dictionaries.dictionary_modified = true;
  if (!dictionaries.user_words.append(lookup_word)) show_no_memory_notice(console);
}

// Ignored words serve this run only and are never written.
void add_ignored_word(Console& console, Dictionaries& dictionaries, std::string_view lookup_word) {
  if (!dictionaries.ignored_words.append(lookup_word)) show_no_memory_notice(console);
}

}  // namespace rizevevi
