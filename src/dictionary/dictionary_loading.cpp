#include <string>

#include "dictionary/dictionary_files.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

// Dictionary lines are read 78 characters at a time (79 with the terminator);
// the rest of a longer line comes in as the next word.
constexpr std::size_t dictionary_line_limit = 79;
constexpr std::string_view incomplete_dictionary = "Unable to read entire dictionary";

// The word one read gives: up to a zero byte, without its line feed.
std::string_view word_of(std::string_view piece) {
  piece = piece.substr(0, piece.find('\0'));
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

// The words go into the store back to back, each with its zero byte, in file
// order. A dictionary that does not fit whole, in words or in text-block
// bytes, is refused rather than used in part; so is one whose reading fails,
// since the write-back would otherwise cut it short.
std::int32_t read_main_dictionary(TextStream& in, WordStore& store) {
  std::int32_t count = 0;
  std::uint32_t offset = 0;
  while (const std::optional<std::string> piece = in.read_line(dictionary_line_limit)) {
    if (count == max_dictionary_words) fatal_error(incomplete_dictionary);
    const std::string_view word = word_of(*piece);
    const auto length = static_cast<std::uint32_t>(word.size() + 1);
    if (length > text_block_bytes - offset) fatal_error(incomplete_dictionary);
    store.store_word(offset, word, length);
    store.store_index_entry(static_cast<std::uint32_t>(count), offset);
    offset += length;
    ++count;
  }
  if (in.read_failed()) fatal_error(incomplete_dictionary);
  return count - 1;
}

// Lines beyond what the list takes are kept whole, joined from their pieces,
// so that the write-back gives them back as they stood.
void keep_rest_of_user_dictionary(TextStream& in, Dictionaries& dictionaries) {
  std::string line;
  bool open_line = false;
  while (const std::optional<std::string> piece = in.read_line(dictionary_line_limit)) {
    line += *piece;
    open_line = true;
    if (line.back() == '\n') {
      line.pop_back();
      dictionaries.unlisted_user_lines.push_back(std::move(line));
      line.clear();
      open_line = false;
    }
  }
  if (open_line) dictionaries.unlisted_user_lines.push_back(std::move(line));
}

// A missing or unreadable user.dic means no user words and shows nothing.
// A read that fails part way is refused instead: the write-back would lose
// the user's words behind the failure.
void read_user_dictionary(Console& console, FileLayer& files, const HostDosView& dos,
                          Dictionaries& dictionaries) {
  dictionaries.user_words.clear();
  dictionaries.unlisted_user_lines.clear();
  const std::optional<std::string> host_path = dos.host_path(dictionaries.user_dictionary_path);
  if (!host_path) return;
  std::optional<TextStream> in = files.open(*host_path, OpenMode::read);
  if (!in) return;
  while (!dictionaries.user_words.full()) {
    const std::optional<std::string> piece = in->read_line(dictionary_line_limit);
    if (!piece) break;
    const std::string_view word = word_of(*piece);
    const std::size_t before = dictionaries.user_words.size();
    add_user_word(console, dictionaries, word);
    if (dictionaries.user_words.size() == before) dictionaries.unlisted_user_lines.emplace_back(word);
  }
  keep_rest_of_user_dictionary(*in, dictionaries);
  if (in->read_failed()) fatal_access_error("user.dic");
}

}  // namespace

void load_dictionaries(Console& console, FileLayer& files, const HostDosView& dos, WordStore& store,
                       Dictionaries& dictionaries) {
  show_status_message(console, 28, "Reading Dictionary....");
  dictionaries.dictionary_modified = false;
  const std::optional<std::string> dictionary_path = find_on_path(dos, "vocra.dic");
  if (!dictionary_path) fatal_access_error("vocra.dic");
  dictionaries.dictionary_path = *dictionary_path;
  {
    TextStream in = open_main_dictionary(files, dos, dictionaries.dictionary_path);
    dictionaries.last_word_index = read_main_dictionary(in, store);
  }
  dictionaries.user_dictionary_path = user_dictionary_path_beside(dictionaries.dictionary_path);
  read_user_dictionary(console, files, dos, dictionaries);
}

}  // namespace rizevevi
