#pragma once
// vocra.dic and user.dic: finding, loading and writing back; the additions
// to the word lists. Nothing here draws: the callers tell the user.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionaries.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// One place of the search for a file: the full DOS path its rules build
// there, in upper case, and the directory it stands for.
struct SearchCandidate {
  std::string dos_path;
  std::string directory;
};

// The candidates for `name`, the current directory first, then along the PATH.
std::vector<SearchCandidate> search_candidates(const DosView& dos, std::string_view name);

// What the search found: its DOS path, and the entry itself, in the
// directory the candidate stands for, under the name it has there.
struct FoundFile {
  std::string dos_path;
  std::string directory;
  std::string entry_name;
  std::string host_path() const;
};

// The first candidate whose directory holds an entry of that name.
std::optional<FoundFile> find_on_path(const DosView& dos, std::string_view name);

// The user dictionary's DOS path: the main dictionary's directory, up to and
// including its last separator, followed by "user.dic".
std::string user_dictionary_path_beside(std::string_view dictionary_path);

// The host path of vocra.dic as found, and of user.dic beside it: the entry
// of that name in the same directory whatever its case, else user.dic.
std::string main_dictionary_file(const Dictionaries& dictionaries);
std::string user_dictionary_beside(const DosView& dos, const Dictionaries& dictionaries);
// The host path of the user.dic a save writes: the one beside vocra.dic, or
// where vocra.dic cannot be written, the one in user_data_directory (empty
// when there is none).
std::string user_dictionary_file(const DosView& dos, const Dictionaries& dictionaries);

// The word one read of a dictionary line gives: up to a zero byte, without
// its line feed. A piece known to be free of zero bytes is not scanned again.
std::string_view word_of(std::string_view piece, bool nul_free = false);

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
[[nodiscard]] LoadResult load_dictionaries(FileLayer& files, const DosView& dos, Dictionaries& dictionaries);

enum class SaveResult { unmodified, written };

// Writes both files back when dictionary_modified is set; a file that cannot
// be written ends the run through fatal_error, leaving the old files whole.
SaveResult save_dictionaries(FileLayer& files, const DosView& dos, Dictionaries& dictionaries);

}  // namespace rizevevi
