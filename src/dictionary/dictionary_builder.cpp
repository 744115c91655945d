/*
 * Reduces a word list to the sorted, upper-case words of a dictionary, and renders words as file
 * text. build_dictionary takes lines off the front of its view and tests each for shape, length,
 * repetition and room, in that order. A misshapen, overlong or repeated word is counted under its
 * reason and passed over, while one past a limit ends the reading. Sorting comes last, so the
 * examples and the reported line follow the input's order.
 */
#include "dictionary/dictionary_builder.hpp"

#include <algorithm>
#include <unordered_set>

#include "dictionary/dictionaries.hpp"
#include "dictionary/word_lookup.hpp"
#include "platform/letters.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

namespace {

std::string_view without_blanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The next line of the list, without its line end (LF, CR LF or CR).
std::string_view next_line(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    // CR LF has to go as one end: taken singly, "a\r\nb" would give a blank line between the words
    // and put lines_read one too high.
    const bool cr_lf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (cr_lf ? 2 : 1));
  }
  return line;
}

void drop(BuiltDictionary& built, DropReason reason, std::string_view word) {
  DroppedWords& dropped = built.dropped[static_cast<std::size_t>(reason)];
  // The count goes on after the examples are full.
  ++dropped.count;
  if (dropped.examples.size() < max_drop_examples) dropped.examples.emplace_back(word);
}

}  // namespace

bool is_scanner_word(std::string_view word) {
  if (word.empty() || !is_letter(word.front()) || !is_letter(word.back())) return false;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const char c = word[i];
    if (is_letter(c) || c == '\'') continue;
    // The loop stops before the last character, so word[i + 1] exists. "a--b" fails at its first
    // hyphen.
    if (c == '-' && word[i + 1] != '-') continue;
    return false;
  }
  return true;
}

BuiltDictionary build_dictionary(std::string_view word_list) {
  BuiltDictionary built;
  std::unordered_set<std::string> seen;
  while (!word_list.empty()) {
    const std::string_view line = next_line(word_list);
    ++built.lines_read;
    const std::string_view word = without_blanks(line);
    if (word.empty()) continue;
    if (!is_scanner_word(word)) {
      drop(built, DropReason::not_a_word, word);
      continue;
    }
    if (word.size() > max_dictionary_word_length) {
      drop(built, DropReason::too_long, word);
      continue;
    }
    std::string upper = upper_cased(word);
    // Compared in upper case, so "Cat" after "cat" is a duplicate. Tested before the limits: a
    // repeated word needs no room and must not stop a full build.
    if (seen.contains(upper)) {
      drop(built, DropReason::duplicate, word);
      continue;
    }
    if (built.words.size() == static_cast<std::size_t>(max_dictionary_words)) {
      built.passed_limit = PassedLimit{DictionaryLimit::words, std::string(word), built.lines_read};
      break;
    }
    // "cat" takes 4 bytes with its terminator; a total of exactly text_block_bytes still fits.
    if (built.text_bytes + upper.size() + 1 > text_block_bytes) {
      built.passed_limit = PassedLimit{DictionaryLimit::bytes, std::string(word), built.lines_read};
      break;
    }
    built.text_bytes += upper.size() + 1;
    seen.insert(upper);
    // The move empties upper, so its size and the copy in seen are taken first.
    built.words.push_back(std::move(upper));
  }
  // The order the lookup's binary search relies on.
  std::sort(built.words.begin(), built.words.end(),
            [](const std::string& a, const std::string& b) { return compare_words(a, b) < 0; });
  return built;
}

std::string dictionary_file_text(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) {
    text += word;
    text += "\r\n";
  }
  return text;
}

const char* describe(DropReason reason) {
  switch (reason) {
    case DropReason::not_a_word:
      return "not a word the scanner can produce";
    case DropReason::too_long:
      return "longer than 77 characters";
    case DropReason::duplicate:
      return "duplicate";
  }
  return "";
}

// The texts below spell these numbers out, so changing either constant stops the compilation until
// they are reworded.
static_assert(max_dictionary_words == 150'000 && text_block_bytes == 1'800'000, "the limits as described");

const char* describe(DictionaryLimit limit) {
  switch (limit) {
    case DictionaryLimit::words:
      return "the limit of 150,000 words";
    case DictionaryLimit::bytes:
      return "the limit of 1,800,000 bytes with terminators";
  }
  return "";
}

}  // namespace rizevevi
