#pragma once
// vocra.dic and user.dic: finding, loading and writing back.
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionaries.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"
#include "screen/console.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// The full DOS path of the first candidate, along the current directory and
// the PATH, whose directory holds an entry of that name.
std::optional<std::string> find_on_path(const DosView& dos, std::string_view name);

// The user dictionary's DOS path: the main dictionary's path cut at its first
// "VOCRA.DIC", followed by "user.dic".
std::string user_dictionary_path_beside(std::string_view dictionary_path);

void load_dictionaries(Console& console, FileLayer& files, const HostDosView& dos, WordStore& store,
                       Dictionaries& dictionaries);
void save_dictionaries(Console& console, FileLayer& files, const HostDosView& dos, WordStore& store,
                       Dictionaries& dictionaries);

// Add lookup_word to a list; a full list, or no memory, shows the no-memory
// notice in the active console window and waits for a key.
void add_user_word(Console& console, Dictionaries& dictionaries, std::string_view lookup_word);
void add_ignored_word(Console& console, Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
