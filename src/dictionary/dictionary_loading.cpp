#include <string>

#include "dictionary/dictionary_files.hpp"
#include "platform/byte_runs.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view incomplete_dictionary = "Unable to read entire dictionary";

// The word one read gives: up to a zero byte, without its line feed. A piece
// known to be free of zero bytes is not scanned again.
std::string_view word_of(std::string_view piece, bool nul_free = false) {
  if (!nul_free) piece = piece.substr(0, run_from(piece, 1));
  if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
  return piece;
}

// Opened with read and write access although it is only read: a read-only
// vocra.dic could not be rewritten at the end, so it is refused at the start.
TextStream open_main_dictionary(FileLayer& files, const HostDosView& dos, const std::string& dictionary_path) {
  const std::optional<std::string> host_path = dos.host_path(dictionary_path);
  if (!host_path) fatal_access_error("vocra.dic");
  std::optional<TextStream> stream = files.open(*host_path, OpenMode::read_write);
  if (!stream) fatal_access_error("vocra.dic");
  return std::move(*stream);
}

// The words go into the main dictionary in file order. A dictionary that does
// not fit whole, in words or in text-block bytes, is refused rather than used
// in part; so is one whose reading fails, since the write-back would
// otherwise cut it short.
void read_main_dictionary(TextStream& in, MainDictionary& dictionary) {
  dictionary.clear();
  in.read_lines(dictionary_line_limit, [&dictionary](std::string_view piece, bool nul_free) {
    if (!dictionary.append(word_of(piece, nul_free))) fatal_error(incomplete_dictionary);
  });
  if (in.read_failed()) fatal_error(incomplete_dictionary);
}

// A missing or unreadable user.dic means no user words and shows nothing;
// one that is no regular file is refused. An unreadable one is marked, so
// the save never puts the words of this run in place of those it holds.
// A read that fails part way is refused instead: the write-back would lose
// the user's words behind the failure.
LoadResult read_user_dictionary(FileLayer& files, const HostDosView& dos, Dictionaries& dictionaries) {
  LoadResult result;
  dictionaries.user_words.clear();
  dictionaries.unlisted_user_lines.clear();
  dictionaries.user_reads_before_rest.reset();
  dictionaries.user_dictionary_unread = false;
  const std::optional<std::string> host_path = dos.host_path(dictionaries.user_dictionary_path);
  if (!host_path) return result;
  std::optional<TextStream> in = files.open(*host_path, OpenMode::read);
  if (!in) {
    // Only a regular file is a dictionary; a FIFO or a device is no missing one.
    const std::optional<FileStatus> found = files.status(*host_path);
    if (found && !found->regular()) fatal_access_error("user.dic");
    dictionaries.user_dictionary_unread = found.has_value();
    return result;
  }
  std::size_t reads = 0;
  while (!dictionaries.user_words.full()) {
    const std::optional<std::string> piece = in->read_line(dictionary_line_limit);
    if (!piece) break;
    ++reads;
    const std::string_view word = word_of(*piece);
    if (add_user_word(dictionaries, word) == Addition::no_room) {
      dictionaries.unlisted_user_lines.emplace_back(word);
      ++result.words_without_room;
    }
  }
  if (in->read_failed()) fatal_access_error("user.dic");
  if (dictionaries.user_words.full()) dictionaries.user_reads_before_rest = reads;
  return result;
}

}  // namespace

LoadResult load_dictionaries(FileLayer& files, const HostDosView& dos, Dictionaries& dictionaries) {
  dictionaries.dictionary_modified = false;
  const std::optional<std::string> dictionary_path = find_on_path(dos, "vocra.dic");
  if (!dictionary_path) fatal_access_error("vocra.dic");
  dictionaries.dictionary_path = *dictionary_path;
  {
    TextStream in = open_main_dictionary(files, dos, dictionaries.dictionary_path);
    read_main_dictionary(in, dictionaries.main_dictionary);
  }
  dictionaries.user_dictionary_path = user_dictionary_path_beside(dictionaries.dictionary_path);
  return read_user_dictionary(files, dos, dictionaries);
}

}  // namespace rizevevi
