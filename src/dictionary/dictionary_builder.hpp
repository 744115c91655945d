#pragma once
// Turning any word list into a valid vocra.dic: upper case, only words the
// document scanner can produce, sorted by unsigned bytes, no duplicates,
// within the dictionary's limits of words and text-block bytes; and, from
// the levels a list may give its words, the commonness file vocra.frq.
//
// A list read as UTF-8 keeps the words of Unicode letters too, upper-cased
// by the simple mappings: the scan of --utf8 gives them, the DOS scan never
// does (its letters are A to Z alone), so one vocra.dic serves both.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_encoding.hpp"

namespace rizevevi {

// The longest word a dictionary line holds, in bytes: a line is read 78
// bytes at a time, so a word of 78 would come back followed by an empty word
// (its line end alone), which breaks the order the lookup relies on.
inline constexpr std::size_t max_dictionary_word_length = 77;

enum class DropReason { not_a_word, too_long, duplicate, bad_level };
inline constexpr std::size_t drop_reason_count = 4;

// How common a word is: 0 to 99, lower meaning more common.
inline constexpr int max_commonness_level = 99;
inline constexpr int no_level = -1;

// Whether a line of the list may end in a tab and the word's level.
enum class Levels { none, read };

enum class DictionaryLimit { words, bytes };

// The first word a dictionary has no room for; the build stops at it.
struct PassedLimit {
  DictionaryLimit limit;
  std::string word;      // as it stood in the input
  std::size_t line = 0;  // counted from 1, blank lines included

  friend bool operator==(const PassedLimit&, const PassedLimit&) = default;
};

struct DroppedWords {
  std::size_t count = 0;
  std::vector<std::string> examples;  // the first few, as they stood in the input
};

struct BuiltDictionary {
  std::vector<std::string> words;  // sorted, upper case
  // Beside each word of `words`, the lowest level any of its lines gave it,
  // or no_level; filled when the levels were read.
  std::vector<int> levels;
  std::size_t lines_read = 0;  // blank lines included
  std::size_t text_bytes = 0;  // each word with its terminating byte
  std::array<DroppedWords, drop_reason_count> dropped;
  // Set when the list holds more than a dictionary can: `words` are then the
  // ones before that word, and no dictionary of the list.
  std::optional<PassedLimit> passed_limit;

  const DroppedWords& dropped_for(DropReason reason) const {
    return dropped[static_cast<std::size_t>(reason)];
  }
};

inline constexpr std::size_t max_drop_examples = 5;

// Whether the scanner can give this word for a lookup: it begins and ends
// with a letter and holds between them only letters, apostrophes and
// hyphens, never two hyphens in a row. The letters of code page 437 are A-Z
// and a-z; those of UTF-8 are Unicode's, and a combining mark counts as one
// anywhere but at the start, as it belongs to the character before it. A
// byte that is not UTF-8 is never a letter.
bool is_scanner_word(std::string_view word, TextEncoding encoding = TextEncoding::code_page_437);

// One word a line, in any case; lines end in LF, CR LF or CR; blanks and tabs
// around a word are ignored, and blank lines are skipped. With Levels::read a
// line may end in a tab and a level, 0 to 99; a line whose text after its
// last tab is no such level is dropped. A list over either limit makes no
// dictionary: cutting it would leave out whatever sorts or stands late in
// it, common words among them. Read as UTF-8, a word's right single
// quotation marks become apostrophes, as the lookup takes them.
BuiltDictionary build_dictionary(std::string_view word_list, Levels levels = Levels::none,
                                 TextEncoding encoding = TextEncoding::code_page_437);

// The dictionary file: each word on a line of its own ending in CR LF.
std::string dictionary_file_text(const std::vector<std::string>& words);

// The commonness file of a dictionary built with its levels: a line
// "WORD LEVEL" ending in CR LF for each word that has a level, in the
// dictionary's order.
std::string commonness_file_text(const BuiltDictionary& built);

// Code page 437 has a character a byte, so its words are measured in
// characters; UTF-8's limit is said in the bytes it is.
const char* describe(DropReason reason, TextEncoding encoding = TextEncoding::code_page_437);
const char* describe(DictionaryLimit limit);

}  // namespace rizevevi
