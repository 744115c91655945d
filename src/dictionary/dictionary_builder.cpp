/*
 * Turns a raw word list into the sorted words and levels of a dictionary, and writes those out as
 * the text of the two files. build_dictionary takes the list a line at a time: it splits off a
 * level, tests the word, brings it to the lookup's form, and then checks length, duplicates and
 * the two limits in that order. A line that fails is tallied by reason and the build goes on,
 * while a passed limit ends it. The sort comes last, and the two text functions rely on the order
 * and pairing it leaves.
 */
#include "dictionary/dictionary_builder.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "dictionary/dictionaries.hpp"
#include "dictionary/word_lookup.hpp"
#include "store/word_store.hpp"
#include "text/letters.hpp"
#include "text/utf8.hpp"
#include "text/utf8_lookup_form.hpp"

namespace rizevevi {

namespace {

// A line of nothing but blanks gives an empty view, which the caller skips. Once one other
// character is found, the search from the end must find one too, so the length cannot go wrong.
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
    // CR LF is taken as one line end; as two it would add a blank line and put lines_read out.
    const bool cr_lf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (cr_lf ? 2 : 1));
  }
  return line;
}

// Each drop is counted, but just the first max_drop_examples words are copied, so a bad list of
// any size costs little memory.
void drop(BuiltDictionary& built, DropReason reason, std::string_view word) {
  DroppedWords& dropped = built.dropped[static_cast<std::size_t>(reason)];
  ++dropped.count;
  if (dropped.examples.size() < max_drop_examples) dropped.examples.emplace_back(word);
}

// A level is one or two decimal digits.
std::optional<int> level_of(std::string_view text) {
  // Two digits at most keep the result within 0 to 99: "07" gives 7, while "100" and "-1" are
  // refused.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int level = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  return level;
}

// The lower of two levels, where no_level gives way to any level.
int lower_level(int a, int b) {
  if (a == no_level) return b;
  if (b == no_level) return a;
  return std::min(a, b);
}

// What the scan of UTF-8 makes of a character of a word.
enum class WordCharacter { letter, mark, apostrophe, hyphen, other };

constexpr char32_t right_single_quotation_mark = 0x2019;

WordCharacter word_character(const Utf8Character& c) {
  if (!c.well_formed) return WordCharacter::other;
  if (c.code == '\'' || c.code == right_single_quotation_mark) return WordCharacter::apostrophe;
  if (c.code == '-') return WordCharacter::hyphen;
  if (is_unicode_letter(c.code)) return WordCharacter::letter;
  if (is_combining_mark(c.code)) return WordCharacter::mark;
  return WordCharacter::other;
}

bool is_utf8_scanner_word(std::string_view word) {
  WordCharacter last = WordCharacter::other;
  for (bool first = true; !word.empty(); first = false) {
    const Utf8Character c = decode_utf8(word);
    word.remove_prefix(c.size);
    const WordCharacter kind = word_character(c);
    // A mark passes anywhere but first, since it needs a character before it to belong to.
    if (kind == WordCharacter::other || (first && kind != WordCharacter::letter)) return false;
    if (kind == WordCharacter::hyphen && last == WordCharacter::hyphen) return false;
    last = kind;
  }
  // An empty word leaves `last` as it began, `other`, and so is refused here.
  return last == WordCharacter::letter || last == WordCharacter::mark;
}

// The word as the lookup has it.
std::string lookup_form(std::string_view word, TextEncoding encoding) {
  return encoding == TextEncoding::code_page_437 ? upper_cased(word) : utf8_lookup_form(word);
}

}  // namespace

bool is_scanner_word(std::string_view word, TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return is_utf8_scanner_word(word);
  // The test for empty must come first: front and back need at least one character.
  if (word.empty() || !is_letter(word.front()) || !is_letter(word.back())) return false;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const char c = word[i];
    if (is_letter(c) || c == '\'') continue;
    // The loop stops before the last character, so word[i + 1] is always there. "A-B" passes;
    // "A--B" fails at its first hyphen.
    if (c == '-' && word[i + 1] != '-') continue;
    return false;
  }
  return true;
}

BuiltDictionary build_dictionary(std::string_view word_list, Levels levels, TextEncoding encoding) {
  BuiltDictionary built;
  // Each word kept, upper case, with its level; and where it stands there.
  std::vector<std::pair<std::string, int>> kept;
  // The places stay valid because `kept` grows only at its end until the sort, and `seen` is not
  // used after that.
  std::unordered_map<std::string, std::size_t> seen;
  while (!word_list.empty()) {
    const std::string_view line = next_line(word_list);
    ++built.lines_read;
    std::string_view word = without_blanks(line);
    if (word.empty()) continue;
    int level = no_level;
    // The line is already trimmed, so a tab at its end gives no level. With Levels::none a tab
    // inside the line stays in the word, which is then dropped as not_a_word.
    if (const std::size_t tab = word.find_last_of('\t');
        levels == Levels::read && tab != std::string_view::npos) {
      const std::optional<int> given = level_of(without_blanks(word.substr(tab + 1)));
      if (!given) {
        drop(built, DropReason::bad_level, word);
        continue;
      }
      level = *given;
      word = without_blanks(word.substr(0, tab));
    }
    if (!is_scanner_word(word, encoding)) {
      drop(built, DropReason::not_a_word, word);
      continue;
    }
    // Measured upper case: a simple mapping may change a character's size.
    std::string upper = lookup_form(word, encoding);
    if (upper.size() > max_dictionary_word_length) {
      drop(built, DropReason::too_long, word);
      continue;
    }
    // Looked up before the limits are checked, so a repeated word never stops a full build. "the"
    // with level 5 and then "THE" with 3 leaves one word at level 3 and counts one duplicate.
    if (const auto found = seen.find(upper); found != seen.end()) {
      int& kept_level = kept[found->second].second;
      kept_level = lower_level(kept_level, level);
      drop(built, DropReason::duplicate, word);
      continue;
    }
    if (kept.size() == static_cast<std::size_t>(max_dictionary_words)) {
      built.passed_limit = PassedLimit{DictionaryLimit::words, std::string(word), built.lines_read};
      break;
    }
    // The added 1 is the terminating byte: at 150,000 words, the bytes run out first if words
    // average more than 11 bytes.
    if (built.text_bytes + upper.size() + 1 > text_block_bytes) {
      built.passed_limit = PassedLimit{DictionaryLimit::bytes, std::string(word), built.lines_read};
      break;
    }
    built.text_bytes += upper.size() + 1;
    // `upper` is copied as the key before the next line moves it away, and kept.size() is the
    // place it is about to take.
    seen.emplace(upper, kept.size());
    kept.emplace_back(std::move(upper), level);
  }
  // The order the lookup's binary search relies on.
  std::sort(kept.begin(), kept.end(),
            [](const auto& a, const auto& b) { return compare_words(a.first, b.first) < 0; });
  built.words.reserve(kept.size());
  built.levels.reserve(kept.size());
  for (auto& [word, level] : kept) {
    built.words.push_back(std::move(word));
    built.levels.push_back(level);
  }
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

std::string commonness_file_text(const BuiltDictionary& built) {
  std::string text;
  // Needs `levels` as long as `words`, which build_dictionary ensures by storing no_level where
  // none was given.
  for (std::size_t i = 0; i < built.words.size(); ++i) {
    if (built.levels[i] == no_level) continue;
    text += built.words[i];
    text += ' ';
    text += std::to_string(built.levels[i]);
    text += "\r\n";
  }
  return text;
}

const char* describe(DropReason reason, TextEncoding encoding) {
  switch (reason) {
    case DropReason::not_a_word:
      return "not a word the scanner can produce";
    case DropReason::too_long:
      return encoding == TextEncoding::utf8 ? "longer than 77 bytes" : "longer than 77 characters";
    case DropReason::duplicate:
      return "duplicate";
    case DropReason::bad_level:
      return "a level that is not a number from 0 to 99";
  }
  return "";
}

// The texts of both describe functions spell these numbers out, so changing a constant stops the
// build here until the texts are changed with it.
static_assert(max_dictionary_words == 150'000 && text_block_bytes == 1'800'000 &&
                  max_dictionary_word_length == 77,
              "the limits as described");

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
