#pragma once
// How far a typed word is from a dictionary word, counted in the slips that
// typing makes: edits of one character, each weighed by how easily the
// hand or the ear makes it. A plain edit costs full_edit; a slip the
// fingers or the sound of the word invite costs less.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rizevevi {

inline constexpr int full_edit = 100;

// Over the bytes of a code page 437 word (char) or the characters of a UTF-8
// one (char32_t). The costs of slips name the letters A to Z; in characters
// an accented letter for its base letter, or for another accent on it
// (CAFE for CAFÉ, NAÏVE for NAIVE), is a slip of its own, and an accented
// letter otherwise counts as its base letter does.
template <typename Char>
class BasicEditCost {
 public:
  using Text = std::basic_string_view<Char>;
  // The words of the scanner have at most 80 characters; longer ones are
  // never within reach.
  static constexpr std::size_t longest = 96;

  // `typed` in upper case, made ready once to be weighed against many words.
  explicit BasicEditCost(Text typed);

  // The least total weight of edits (substituting, dropping or adding a
  // character, swapping two neighbours) that turn the typed word into
  // `word`, in upper case; any value above `bound` once every way costs
  // more than that, which lets most words be given up after a few rows.
  int to(Text word, int bound) const;

 private:
  std::basic_string<Char> typed_;
  // The base letter of each typed character (the character itself in bytes).
  std::basic_string<Char> typed_bases_;
  // What each typed character costs where the word lacks it.
  std::array<std::int16_t, longest> dropped_{};
};

using EditCost = BasicEditCost<char>;
using CharacterEditCost = BasicEditCost<char32_t>;

}  // namespace rizevevi
