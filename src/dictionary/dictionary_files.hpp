#pragma once
// vocra.dic and user.dic: finding, loading and writing back; the additions
// to the word lists. Nothing here draws: the callers tell the user.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/dictionaries.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// The full DOS path of the first candidate, along the current directory and
// the PATH, whose directory holds an entry of that name.
std::optional<std::string> find_on_path(const DosView& dos, std::string_view name);

// The user dictionary's DOS path: the main dictionary's directory, up to and
// including its last separator, followed by "user.dic".
std::string user_dictionary_path_beside(std::string_view dictionary_path);

// Dictionary lines are read 78 characters at a time (79 with the terminator);
// the rest of a longer line comes in as the next word.
inline constexpr std::size_t dictionary_line_limit = 79;

// What the user is to be told of a loading that succeeded: the lines of
// user.dic whose word found no memory, each worth the no-memory notice.
struct LoadResult {
  std::size_t words_without_room = 0;
};

// A dictionary that cannot be found, opened or read whole ends the run
// through fatal_error.
[[nodiscard]] LoadResult load_dictionaries(FileLayer& files, const HostDosView& dos,
                                            Dictionaries& dictionaries);

enum class SaveResult { unmodified, written };

// Writes both files back when dictionary_modified is set; a file that cannot
// be written ends the run through fatal_error, leaving the old files whole.
SaveResult save_dictionaries(FileLayer& files, const HostDosView& dos, Dictionaries& dictionaries);

enum class Addition { added, no_room };

// Add lookup_word to a list: no_room, adding nothing, when the list is full
// or no memory is left.
[[nodiscard]] Addition add_user_word(Dictionaries& dictionaries, std::string_view lookup_word);
[[nodiscard]] Addition add_ignored_word(Dictionaries& dictionaries, std::string_view lookup_word);

}  // namespace rizevevi
