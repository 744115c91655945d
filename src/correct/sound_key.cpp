#include "correct/sound_key.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace rizevevi {

namespace {

constexpr bool is_vowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }
constexpr bool softens(char c) { return c == 'E' || c == 'I' || c == 'Y'; }

}  // namespace

std::string sound_key(std::string_view word) {
  std::string letters;
  for (const char c : word) {
    if (c >= 'A' && c <= 'Z') letters += c;
  }
  std::string key;
  const auto emit = [&key](char code) {
    if (key.empty() || key.back() != code) key += code;
  };
  const std::size_t n = letters.size();
  const auto at = [&](std::size_t i) { return i < n ? letters[i] : '\0'; };
  for (std::size_t i = 0; i < n; ++i) {
    const char c = letters[i], next = at(i + 1);
    // A letter doubled sounds once.
    if (i > 0 && letters[i - 1] == c && c != 'C') continue;
    if (is_vowel(c) || (c == 'Y' && !is_vowel(next))) {
      // A word that begins with a vowel sound keeps that it does.
      if (i == 0) emit('A');
      continue;
    }
    switch (c) {
      case 'B':
        // The B of LAMB and CLIMB is silent.
        if (!(i + 1 == n && i > 0 && letters[i - 1] == 'M')) emit('P');
        break;
      case 'C':
        if (next == 'H') {
          emit('X');
          ++i;
        } else if (softens(next)) {
          emit('S');
        } else {
          emit('K');
        }
        break;
      case 'D':
        if (next == 'G' && softens(at(i + 2))) {
          emit('J');
          ++i;
        } else {
          emit('T');
        }
        break;
      case 'G':
        if (next == 'H') {
          // GH is silent or F inside a word (NIGHT, TOUGH); G at its start.
          if (i == 0) emit('K');
          ++i;
        } else if (next == 'N' && i + 2 == n) {
          // The G of SIGN and DESIGN is silent.
        } else if (softens(next)) {
          emit('J');
        } else {
          emit('K');
        }
        break;
      case 'H':
        // Sounded only before a vowel, and not after a letter it joins with.
        if (is_vowel(next) && (i == 0 || is_vowel(letters[i - 1]))) emit('H');
        break;
      case 'K':
        // The K of KNOW is silent.
        if (!(i == 0 && next == 'N')) emit('K');
        break;
      case 'P':
        if (next == 'H') {
          emit('F');
          ++i;
        } else {
          emit('P');
        }
        break;
      case 'Q':
        emit('K');
        break;
      case 'S':
        if (next == 'H' || (next == 'I' && (at(i + 2) == 'O' || at(i + 2) == 'A'))) {
          emit('X');
          if (next == 'H') ++i;
        } else {
          emit('S');
        }
        break;
      case 'T':
        if (next == 'I' && (at(i + 2) == 'O' || at(i + 2) == 'A')) {
          emit('X');
        } else if (next == 'H') {
          emit('0');
          ++i;
        } else if (!(next == 'C' && at(i + 2) == 'H')) {
          emit('T');
        }
        break;
      case 'V':
        emit('F');
        break;
      case 'W':
        // Sounded before a vowel, and as the WH that begins WHICH; WRITE and
        // LOW have none.
        if (is_vowel(next) || (i == 0 && next == 'H')) emit('W');
        break;
      case 'X':
        if (i == 0) {
          emit('S');
        } else {
          emit('K');
          emit('S');
        }
        break;
      case 'Y':
        emit('Y');
        break;
      case 'Z':
        emit('S');
        break;
      default:
        emit(c);
        break;
    }
  }
  return key;
}

int sound_distance(std::string_view a, std::string_view b) {
  constexpr std::size_t most = 32;
  if (a.size() > most || b.size() > most) return static_cast<int>(std::max(a.size(), b.size()));
  std::array<int, most + 1> row{};
  std::iota(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(b.size()) + 1, 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace rizevevi
