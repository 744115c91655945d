#pragma once
// The words the prompt adds to the user's words (key A) and to the words
// ignored in this run (key I), and the lines of user.dic the loading adds.
#include <string_view>

#include "dictionary/dictionaries.hpp"

namespace rizevevi {

enum class Addition { added, no_room };

// Add lookup_word to a list: no_room, adding nothing, when the list is full
// or no memory is left. Adding to the user's words asks for the save,
// whether or not the word found room.
[[nodiscard]] Addition add_user_word(Dictionaries& dictionaries, std::string_view lookup_word);
[[nodiscard]] Addition add_ignored_word(Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
