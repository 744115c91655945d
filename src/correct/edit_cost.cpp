#include "correct/edit_cost.hpp"

#include <algorithm>
#include <type_traits>

#include "text/base_letters.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {

// The weights, tuned on misspellings people made: a doubled letter too many
// or too few, swapped neighbours and a vowel for a vowel are the commonest
// slips; letters that sound alike and a key beside the right one come next.
constexpr int swap_cost = 45;
constexpr int doubled_cost = 35;
constexpr int vowel_for_vowel = 60;
constexpr int neighbour_key = 75;
constexpr int same_sound = 60;
constexpr int extra_vowel = 80;
// A letter left out is the commonest slip of all, about half an edit.
constexpr int omitted_consonant = 50;
constexpr int omitted_vowel = 40;
constexpr int mark_indel = 40;  // an apostrophe or hyphen left out or put in
// An accent left off or put on, or the wrong one, is the commonest slip in
// a word borrowed from another language, where keyboards make accents hard
// to type: less than a vowel for a vowel.
constexpr int accent_slip = 30;

template <typename Char>
constexpr bool is_vowel(Char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}
template <typename Char>
constexpr bool is_upper(Char c) {
  return c >= 'A' && c <= 'Z';
}

template <typename Char>
constexpr bool in_bytes = std::is_same_v<Char, char>;

template <typename Char>
Char base_of(Char c) {
  if constexpr (in_bytes<Char>) {
    return c;
  } else {
    return base_letter(c);
  }
}

using LetterTable = std::array<std::array<std::int16_t, 27>, 27>;

// Pairs of letters that stand for one sound often enough to be written for
// each other.
constexpr std::array<std::string_view, 9> sound_pairs = {"CK", "CS", "SZ", "IY", "GJ",
                                                         "KQ", "MN", "FV", "DT"};

// The cost of writing one letter for another, the 27th row and column
// standing for every other character.
constexpr LetterTable substitutions = [] {
  LetterTable table{};
  for (auto& row : table) row.fill(full_edit);
  const auto set = [&](char a, char b, int cost) {
    auto& ab = table[a - 'A'][b - 'A'];
    ab = static_cast<std::int16_t>(std::min<int>(ab, cost));
    table[b - 'A'][a - 'A'] = ab;
  };
  // Keys that touch on a QWERTY keyboard: beside each other in a row, or in
  // the row above or below, half a key to either side.
  constexpr std::array<std::string_view, 3> rows = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      if (i + 1 < rows[r].size()) set(rows[r][i], rows[r][i + 1], neighbour_key);
      if (r + 1 < rows.size()) {
        if (i < rows[r + 1].size()) set(rows[r][i], rows[r + 1][i], neighbour_key);
        if (i >= 1 && i - 1 < rows[r + 1].size()) set(rows[r][i], rows[r + 1][i - 1], neighbour_key);
      }
    }
  }
  for (const std::string_view pair : sound_pairs) set(pair[0], pair[1], same_sound);
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) {
      if (is_vowel(a) && is_vowel(b)) set(a, b, vowel_for_vowel);
    }
  }
  for (std::size_t i = 0; i < 26; ++i) table[i][i] = 0;
  return table;
}();

// One letter written for the two that spell its sound (FYSICS, KNOKED), or
// the two for the one, costs what a letter of the same sound does.
struct SoundPair {
  char one;
  std::string_view two;
};
constexpr std::array<SoundPair, 6> sound_spellings = {
    {{'F', "PH"}, {'F', "GH"}, {'K', "CK"}, {'K', "CH"}, {'J', "DG"}, {'X', "KS"}}};

template <typename Char>
constexpr bool spells_a_pair(Char one) {
  return one == 'F' || one == 'K' || one == 'J' || one == 'X';
}

template <typename Char>
bool spelled_alike(Char one, Char first, Char second) {
  if (!spells_a_pair(one)) return false;
  for (const SoundPair& pair : sound_spellings) {
    if (one == Char(pair.one) && first == Char(pair.two[0]) && second == Char(pair.two[1])) return true;
  }
  return false;
}

template <typename Char>
constexpr std::size_t letter_of(Char c) {
  return is_upper(c) ? static_cast<std::size_t>(c - 'A') : 26;
}

// The weight of character `at` of `text` standing there in one word and not
// in the other: least when it only doubles its neighbour; a letter of the
// dictionary word that the typed one lacks is `omitted`. `bases` holds the
// base letter of each character of the text.
template <typename Char>
int standing_alone(std::basic_string_view<Char> text, const Char* bases, std::size_t at, bool omitted) {
  const Char c = text[at];
  if ((at > 0 && text[at - 1] == c) || (at + 1 < text.size() && text[at + 1] == c)) return doubled_cost;
  if constexpr (!in_bytes<Char>) {
    // A combining mark left out or put in is an accent slip too.
    if (c >= 0x300 && is_combining_mark(c)) return accent_slip;
  }
  const Char base = bases[at];
  if (!is_upper(base)) return base == '\'' || base == '-' ? mark_indel : full_edit;
  if (omitted) return is_vowel(base) ? omitted_vowel : omitted_consonant;
  return is_vowel(base) ? extra_vowel : full_edit;
}

}  // namespace

template <typename Char>
BasicEditCost<Char>::BasicEditCost(Text typed) : typed_(typed.substr(0, longest - 1)) {
  for (const Char c : typed_) typed_bases_.push_back(base_of(c));
  for (std::size_t i = 0; i < typed_.size(); ++i)
    dropped_[i] = static_cast<std::int16_t>(standing_alone(Text(typed_), typed_bases_.data(), i, false));
}

template <typename Char>
int BasicEditCost<Char>::to(Text word, int bound) const {
  const std::size_t n = typed_.size(), m = word.size();
  if (m >= longest) return bound + 1;
  // The base letter of each character of the word: in bytes the word itself.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<Char, longest> word_bases;
  const Char* bases = word.data();
  if constexpr (!in_bytes<Char>) {
    for (std::size_t j = 0; j < m; ++j) word_bases[j] = base_of(word[j]);
    bases = word_bases.data();
  }
  // Three rows of the table, for the swap looks two back, and what each
  // character of the word costs. Each place is written before it is read;
  // left unset, as zeroing them for each of thousands of words costs time.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<std::array<int, longest + 1>, 3> rows;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<int, longest> added;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
  std::array<std::size_t, longest> letters;
  for (std::size_t j = 0; j < m; ++j) {
    added[j] = standing_alone(word, bases, j, true);
    letters[j] = letter_of(bases[j]);
  }
  rows[0][0] = 0;
  for (std::size_t j = 1; j <= m; ++j) rows[0][j] = rows[0][j - 1] + added[j - 1];
  int above_least = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    auto& row = rows[i % 3];
    const auto& above = rows[(i - 1) % 3];
    const auto& two_above = rows[(i + 1) % 3];
    const int dropped = dropped_[i - 1];
    const Char typed_base = typed_bases_[i - 1];
    const auto& substitution = substitutions[letter_of(typed_base)];
    const Char typed = typed_[i - 1], typed_before = i > 1 ? typed_[i - 2] : Char{};
    row[0] = above[0] + dropped;
    int least = row[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const Char wanted = word[j - 1];
      int replaced = 0;
      if constexpr (in_bytes<Char>) {
        replaced = typed == wanted ? 0 : (is_upper(wanted) ? substitution[letters[j - 1]] : full_edit);
      } else {
        const Char wanted_base = bases[j - 1];
        replaced = typed == wanted             ? 0
                   : typed_base == wanted_base ? accent_slip
                   : is_upper(wanted_base)     ? substitution[letters[j - 1]]
                                               : full_edit;
      }
      int cost = std::min({above[j] + dropped, row[j - 1] + added[j - 1], above[j - 1] + replaced});
      if (i > 1 && j > 1 && typed == word[j - 2] && typed_before == wanted && typed != wanted) {
        cost = std::min(cost, two_above[j - 2] + swap_cost);
      }
      if (j > 1 && spelled_alike(typed, word[j - 2], wanted))
        cost = std::min(cost, above[j - 2] + same_sound);
      if (i > 1 && spelled_alike(wanted, typed_before, typed))
        cost = std::min(cost, two_above[j - 1] + same_sound);
      row[j] = cost;
      least = std::min(least, cost);
    }
    // Costs only grow down the table: two rows over the bound end it, as a
    // swap, or two letters written for one, reaches back two rows.
    if (least > bound && above_least > bound) return bound + 1;
    above_least = least;
  }
  return rows[n % 3][m];
}

template class BasicEditCost<char>;
template class BasicEditCost<char32_t>;

}  // namespace rizevevi
