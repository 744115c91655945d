/*
 * Builds random but repeatable test cases: a document, some user words and a script of key
 * presses, all drawn from the one generator the caller passes in. generate_case draws the document
 * first, then the user words, then the answers, and the helpers take their numbers from the same
 * stream. Adding, dropping or reordering a draw therefore changes everything generated after it
 * for a given seed. Words come mostly from generated_dictionary, whole or slightly altered, so
 * that documents hold both known and unknown ones.
 */
#include "support/generated_case.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace rizevevi::testing {

namespace {

using Random = std::mt19937_64;

// The bound itself is left out and must be at least 1: with 0, bound - 1 would wrap to the largest
// size_t.
std::size_t below(Random& random, std::size_t bound) {
  return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
}
bool chance(Random& random, double probability) { return std::bernoulli_distribution(probability)(random); }
char pick(Random& random, std::string_view from) { return from[below(random, from.size())]; }

constexpr std::string_view lower_letters = "abcdefghijklmnopqrstuvwxyz";

// One byte between words, any byte at all; a carriage return here stands
// alone or before a line feed, and either way ends a line.
char separator_byte(Random& random) {
  static constexpr std::array<char, 10> favourites{' ', ' ', '\t', '-', '\'', '\0', '\x1a', '.', '\n', '\r'};
  if (chance(random, 0.6)) return favourites[below(random, favourites.size())];
  return static_cast<char>(below(random, 256));
}

std::string_view line_end(Random& random) { return chance(random, 0.5) ? "\n" : "\r\n"; }

std::string in_some_case(Random& random, std::string word) {
  // Pattern 0 keeps the capitals, 1 keeps only a leading one, 2 lowers them all and 3 decides
  // letter by letter: "DON'T" under 1 becomes "Don't". Characters outside A to Z pass unchanged.
  const std::size_t pattern = below(random, 4);
  for (std::size_t i = 0; i < word.size(); ++i) {
    char& c = word[i];
    if (c < 'A' || c > 'Z') continue;
    const bool upper = pattern == 0 || (pattern == 1 && i == 0) || (pattern == 3 && chance(random, 0.5));
    if (!upper) c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// A dictionary word with one slip of the pen, so that the search for
// alternatives has something to offer.
std::string near_miss(Random& random) {
  const auto& words = generated_dictionary();
  std::string word = in_some_case(random, words[below(random, words.size())]);
  const std::size_t at = below(random, word.size());
  // With at 1, "cat" can become "cut", "caat", "ct" or "cta". The word can also come out as it
  // was: the same letter may be picked, a single letter is not dropped, and the last one has no
  // neighbour to swap with.
  switch (below(random, 4)) {
    case 0:
      word[at] = pick(random, lower_letters);
      break;
    case 1:
      word.insert(at, 1, word[at]);
      break;
    case 2:
      if (word.size() > 1) word.erase(at, 1);
      break;
    default:
      if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
      break;
  }
  return word;
}

std::string letters(Random& random) {
  const std::size_t length = chance(random, 0.05) ? 75 + below(random, 20) : 1 + below(random, 12);
  std::string run;
  for (std::size_t i = 0; i < length; ++i) run += pick(random, lower_letters);
  return in_some_case(random, run);
}

std::string line(Random& random) {
  const std::size_t kind = below(random, 10);
  // One line in ten is empty, six have 1 to 80 characters, two have 80 to 399 and one has 400 to
  // 5000.
  const std::size_t length = kind == 0  ? 0
                             : kind < 7 ? 1 + below(random, 80)
                             : kind < 9 ? 80 + below(random, 320)
                                        : 400 + below(random, 4601);
  std::string text;
  while (text.size() < length) {
    const std::size_t token = below(random, 20);
    if (token < 7) {
      const auto& words = generated_dictionary();
      text += in_some_case(random, words[below(random, words.size())]);
    } else if (token < 11) {
      text += near_miss(random);
    } else if (token < 13) {
      text += letters(random);
    }
    // Tokens 13 to 19 add no word, so the separator, at least one byte each time, is what makes
    // sure the loop ends.
    for (std::size_t n = 1 + below(random, 3); n > 0; --n) text += separator_byte(random);
  }
  // The last token can run past the length, so the cut may fall inside a word.
  text.resize(length);
  return text;
}

std::string document(Random& random) {
  const std::size_t kind = below(random, 40);
  if (kind == 0) return "";
  if (kind == 1) return std::string(1 + below(random, 3), '\x1a');
  std::string text;
  const std::size_t lines = chance(random, 0.2) ? below(random, 60) : 1 + below(random, 12);
  for (std::size_t n = 0; n < lines; ++n) {
    text += line(random);
    text += line_end(random);
  }
  // A last line without a line end, so that documents do not all finish on one.
  if (chance(random, 0.3)) text += line(random);
  if (chance(random, 0.15)) text.append(1 + below(random, 3), '\x1a');
  return text;
}

KeyPress typed(char c) { return KeyPress{static_cast<std::uint8_t>(c), 0}; }

char in_either_case(Random& random, char upper) {
  return chance(random, 0.5) ? upper : static_cast<char>(upper - 'A' + 'a');
}

void add_answer(Random& random, std::size_t nth, std::vector<KeyPress>& keys) {
  const std::size_t roll = below(random, 100);
  if (roll < 25) {
    keys.push_back(typed(in_either_case(random, 'S')));
  } else if (roll < 37) {
    keys.push_back(typed(in_either_case(random, 'I')));
  } else if (roll < 49) {
    keys.push_back(typed(in_either_case(random, 'A')));
  } else if (roll < 67) {
    keys.push_back(typed(in_either_case(random, 'M')));
    std::string correction = correction_marker(nth);
    // Of twenty variants, two send an empty correction, one adds 30 '#' to the marker, one types a
    // 9 and a backspace after it, and sixteen send the marker as it is.
    const std::size_t variant = below(random, 20);
    if (variant < 2) correction.clear();
    if (variant == 2) correction.append(30, '#');
    if (variant == 3) correction += "9\b";
    for (char c : correction) keys.push_back(typed(c));
    keys.push_back(typed('\r'));
  } else if (roll < 85) {
    keys.push_back(typed(in_either_case(random, 'C')));
    while (chance(random, 0.5)) keys.push_back(typed(in_either_case(random, 'N')));
    // The N before this repeats with even odds, so the run may be empty and averages one key.
    keys.push_back(typed(in_either_case(random, chance(random, 0.55) ? 'Y' : 'C')));
  } else if (roll < 86) {
    keys.push_back(chance(random, 0.3) ? typed('\x1b') : typed(in_either_case(random, 'Q')));
  } else {
    keys.push_back(typed(pick(random, " \rxYN1")));
  }
}

}  // namespace

const std::vector<std::string>& generated_dictionary() {
  // Built once and then shared. Words are picked by index, so adding or removing one changes what
  // a given seed produces.
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list{"A",     "BAT",   "CAN",        "CAP",  "CAR",     "CART",      "CAT",
                                  "CHECK", "DOG",   "DON'T",      "HAT",  "HORSE",   "HOUSE",     "I",
                                  "IT",    "KNOWN", "LETTER",     "PAGE", "RECEIVE", "RECEPTION", "SPELLING",
                                  "THE",   "THEN",  "WELL-KNOWN", "WORD", "WORDS",   "WRITE",     "ZEBRA"};
    std::sort(list.begin(), list.end());
    return list;
  }();
  return words;
}

std::string correction_marker(std::size_t nth) { return "@" + std::to_string(nth) + "@"; }

const std::vector<KeyPress>& closing_keys() {
  static const std::vector<KeyPress> keys{typed('\r'), typed('Y'), typed('Q')};
  return keys;
}

GeneratedCase generate_case(std::mt19937_64& random) {
  GeneratedCase generated;
  generated.document = document(random);
  if (chance(random, 0.3)) {
    for (std::size_t n = 1 + below(random, 4); n > 0; --n) {
      std::string word = near_miss(random);
      for (char& c : word) {
        // Most letters go back to capitals, but about one in ten stays small, so user words can be
        // of mixed case.
        if (c >= 'a' && c <= 'z' && chance(random, 0.9)) c = static_cast<char>(c - 'a' + 'A');
      }
      generated.user_words.push_back(word);
    }
  }
  // A quarter of the cases have 0 to 299 answers, the rest 10 to 69.
  const std::size_t answers = chance(random, 0.25) ? below(random, 300) : 10 + below(random, 60);
  for (std::size_t nth = 0; nth < answers; ++nth) add_answer(random, nth, generated.keys);
  return generated;
}

}  // namespace rizevevi::testing
