// load_dictionaries over any vocra.dic and user.dic, then the lookup and the
// write-back. The words loaded must be the files' lines by the line rules; a
// fatal error is a right outcome only for a dictionary that does not fit.
//
// Input: user.dic (a length-prefixed part of the bytes), then vocra.dic.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "dictionary/word_lookup.hpp"
#include "fuzz_check.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/host_file_layer.hpp"
#include "store/word_store.hpp"
#include "support/dos_text.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::fuzz {
namespace {

constexpr std::size_t dictionary_line_characters = 78;

// The words a dictionary file holds, worked out from its bytes alone: the
// text the text-mode reader gives of them, then reads of at most 78
// characters that stop after a line feed; a read's word ends at a zero byte
// or before its line feed.
std::vector<std::string> words_of(const std::string& bytes) {
  const std::string text = testing::text_read_from(bytes);
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = std::min(dictionary_line_characters, text.size() - at);
    const std::size_t line_feed = text.find('\n', at);
    if (line_feed != std::string::npos && line_feed - at < length) length = line_feed - at + 1;
    std::string word = text.substr(at, length);
    word.resize(std::min({word.size(), word.find('\0'), word.find('\n')}));
    words.push_back(std::move(word));
    at += length;
  }
  return words;
}

bool sorted_without_repeats(const std::vector<std::string>& words) {
  return std::adjacent_find(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
           return compare_words(a, b) >= 0;
         }) == words.end();
}

// The blocks are only as large as the input can fill (each byte at most one
// character and one terminator, four index bytes, and a last 80-byte window):
// allocating the full blocks for every input would cost far more than the
// loading. The loader's limits do not depend on the blocks' sizes.
class Loading {
 public:
  explicit Loading(std::size_t input_size) {
    const std::size_t slack = 1024;
    require(store_.xms_init() == XmsStatus::ready, "the store starts");
    require(store_.xms_alloc_text_block(
                static_cast<std::uint32_t>(std::min<std::size_t>(text_block_bytes, 2 * input_size + slack))),
            "the text block is allocated");
    require(store_.xms_alloc_index_block(
                static_cast<std::uint32_t>(std::min<std::size_t>(index_block_bytes, 4 * input_size + slack))),
            "the index block is allocated");
  }

  void run(const std::string& main_file, const std::string& user_file) {
    dir_.write("vocra.dic", main_file);
    dir_.write("user.dic", user_file);
    const std::vector<std::string> main_words = words_of(main_file);
    std::vector<std::string> user_words = words_of(user_file);
    // Lines beyond the list's 10,000 are kept aside whole, not as words.
    const bool user_lines_all_listed = user_words.size() <= max_user_words;
    if (!user_lines_all_listed) user_words.resize(max_user_words);

    std::size_t text_bytes = 0;
    for (const std::string& word : main_words) text_bytes += word.size() + 1;
    const bool fits =
        main_words.size() <= static_cast<std::size_t>(max_dictionary_words) && text_bytes <= text_block_bytes;
    try {
      static_cast<void>(load_dictionaries(files_, dos_, dictionaries_));
    } catch (const FatalError& failure) {
      require(!fits && failure.message == "Unable to read entire dictionary",
              "only a dictionary that does not fit is refused");
      return;
    }
    require(fits, "a dictionary that does not fit is refused");
    require(loaded_main_words() == main_words, "the main dictionary holds the file's lines");
    require(std::equal(dictionaries_.user_words.words().begin(), dictionaries_.user_words.words().end(),
                       user_words.begin(), user_words.end()),
            "the user's words are the file's lines");
    require(dictionaries_.dictionary_modified == !user_words.empty(),
            "a user word read asks for the write-back");

    check_lookup(main_words, user_words);

    dictionaries_.dictionary_modified = true;
    save_dictionaries(files_, dos_, dictionaries_);
    require(dir_.read("vocra.dic") == testing::crlf_lines(main_words),
            "the write-back gives the words one a line");
    if (user_lines_all_listed) {
      require(dir_.read("user.dic") == testing::crlf_lines(user_words), "the user's words are written back");
    }
  }

 private:
  std::vector<std::string> loaded_main_words() {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < dictionaries_.main_dictionary.size(); ++i) {
      words.push_back(dictionaries_.main_dictionary.word(i));
    }
    return words;
  }

  bool known(std::string_view word) { return is_known_word(dictionaries_, word) == Lookup::known; }

  // The binary search finds every word of a sorted dictionary, and never a
  // word that is in neither list, whatever the order.
  void check_lookup(const std::vector<std::string>& main_words, const std::vector<std::string>& user_words) {
    const bool sorted = sorted_without_repeats(main_words);
    for (const std::string& word : main_words) {
      if (word.empty()) continue;
      const bool found = known(word);
      require(found || !sorted, "every word of a sorted dictionary is found");
      const std::string missing = word + "\x01";
      const bool listed = std::find(main_words.begin(), main_words.end(), missing) != main_words.end() ||
                          std::find(user_words.begin(), user_words.end(), missing) != user_words.end();
      if (!listed) require(!known(missing), "a word in no list is not found");
    }
    for (const std::string& word : user_words) {
      if (!word.empty()) require(known(word), "every user word is found");
    }
  }

  TempDir dir_;
  HostFileLayer files_{dir_.path()};
  HostDosView dos_{dir_.path(), std::nullopt};
  EmulatedXms xms_;
  WordStore store_{xms_};
  Dictionaries dictionaries_{store_};
};

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string user_file = input.ConsumeRandomLengthString(size);
  const std::string main_file = input.ConsumeRemainingBytesAsString();
  rizevevi::fuzz::Loading(size).run(main_file, user_file);
  return 0;
}
