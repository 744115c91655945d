#include <cerrno>
#include <string>

#include "dictionary/commonness.hpp"
#include "dictionary/dictionary_files.hpp"
#include "dictionary/dictionary_reader.hpp"
#include "dictionary/interrupted_save.hpp"
#include "dictionary/word_additions.hpp"
#include "platform/fatal_exit.hpp"
#include "text/byte_runs.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view incomplete_dictionary = "Unable to read entire dictionary";

// Where the user may not write it, as in an install for all users, it is
// only read: marked so, it is never rewritten, and the user's words are
// kept elsewhere. Any other failure to open it for writing is its access
// error, as it always was.
bool cannot_be_written(int error_number) {
  return error_number == EACCES || error_number == EPERM || error_number == EROFS;
}

DictionaryReader open_main_dictionary(FileLayer& files, Dictionaries& dictionaries) {
  const std::string host_path = main_dictionary_file(dictionaries);
  dictionaries.main_read_only = !files.directory_writable(host_path);
  std::unique_ptr<FileHandle> file;
  if (!dictionaries.main_read_only) {
    file = files.open_handle(host_path, OpenMode::read_write);
    if (!file && !cannot_be_written(errno)) fatal_access_error("vocra.dic");
    dictionaries.main_read_only = !file;
  }
  if (!file) file = files.open_handle(host_path, OpenMode::read);
  if (!file) fatal_access_error("vocra.dic");
  recover_interrupted_save(files, *file, host_path, "vocra.dic", SaveLock::to_take);
  dictionaries.main_file_loaded = file->status();
  if (!dictionaries.main_file_loaded) fatal_access_error("vocra.dic");
  return DictionaryReader(std::move(file), host_path);
}

// The words go into the main dictionary in file order. A dictionary that does
// not fit whole, in words or in text-block bytes, is refused rather than used
// in part; so is one whose reading fails, since the write-back would
// otherwise cut it short.
//
// Kept out of line: inlined into the reader, which bounds a word's length,
// the copy of each word becomes a string instruction whose start-up costs
// more than the copy of a short word by the C library (the load took half
// as long again).
[[gnu::noinline]] void append_word(MainDictionary& dictionary, std::string_view word) {
  if (!dictionary.append(word)) fatal_error(incomplete_dictionary);
}

void read_main_dictionary(DictionaryReader& in, MainDictionary& dictionary) {
  dictionary.clear();
  in.read_words([&dictionary](std::string_view word) {
    append_word(dictionary, word);
    return true;
  });
  if (in.read_failed()) fatal_error(incomplete_dictionary);
}

// A missing or unreadable user.dic means no user words and shows nothing,
// and so does one that is no regular file, which is never opened (a FIFO
// would wait for a writer). The save reads it again, so the words it holds
// are never lost to one the loading could not read. A read that fails part
// way is refused: the run would go on without the words behind it.
void read_user_file(FileLayer& files, const std::string& host_path, Dictionaries& dictionaries,
                    LoadResult& result) {
  if (host_path.empty() || dictionaries.user_words.full()) return;
  const std::optional<FileStatus> found = files.status(host_path);
  if (!found) return;
  if (!found->regular()) return;
  std::unique_ptr<FileHandle> file = files.open_handle(host_path, OpenMode::read);
  if (!file) return;
  recover_interrupted_save(files, *file, host_path, "user.dic", SaveLock::to_take);
  DictionaryReader in(std::move(file), host_path);
  in.read_words([&](std::string_view word) {
    if (add_user_word(dictionaries, word) == Addition::no_room) ++result.words_without_room;
    return !dictionaries.user_words.full();
  });
  if (in.read_failed()) fatal_access_error("user.dic");
}

// Beside a vocra.dic that is only read, the user.dic that stands there is
// read after the user's own, so that its words are known as they always
// were; the save never writes it, so none of them is lost.
LoadResult read_user_dictionary(FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  LoadResult result;
  dictionaries.user_words.clear();
  dictionaries.user_words_loaded = 0;
  const std::string written = user_dictionary_file(dos, dictionaries);
  read_user_file(files, written, dictionaries, result);
  const std::string beside = user_dictionary_beside(dos, dictionaries);
  if (beside != written && !files.same_file(beside, written))
    read_user_file(files, beside, dictionaries, result);
  dictionaries.user_words_loaded = dictionaries.user_words.size();
  return result;
}

}  // namespace

std::string_view word_of(std::string_view piece, bool nul_free) {
  if (!nul_free) piece = piece.substr(0, run_from(piece, 1));
  if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
  return piece;
}

LoadResult load_dictionaries(FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  dictionaries.dictionary_modified = false;
  std::optional<FoundFile> found = find_on_path(dos, "vocra.dic");
  if (!found) fatal_access_error("vocra.dic", "not found in the current directory or along PATH");
  dictionaries.dictionary_path = std::move(found->dos_path);
  dictionaries.dictionary_directory = std::move(found->directory);
  dictionaries.dictionary_name = std::move(found->entry_name);
  dictionaries.commonness_file = commonness_file(dos, dictionaries.dictionary_directory);
  dictionaries.commonness.reset();
  {
    DictionaryReader in = open_main_dictionary(files, dictionaries);
    read_main_dictionary(in, dictionaries.main_dictionary);
    dictionaries.main_file_in_saved_form = in.in_saved_form();
  }
  dictionaries.user_dictionary_path = user_dictionary_path_beside(dictionaries.dictionary_path);
  return read_user_dictionary(files, dos, dictionaries);
}

}  // namespace rizevevi
