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

class EditCost {
 public:
  // The words of the scanner have at most 80 characters; longer ones are
  // never within reach.
  static constexpr std::size_t longest = 96;

  // `typed` in upper case, made ready once to be weighed against many words.
  explicit EditCost(std::string_view typed);

  // The least total weight of edits (substituting, dropping or adding a
  // character, swapping two neighbours) that turn the typed word into
  // `word`, in upper case; any value above `bound` once every way costs
  // more than that, which lets most words be given up after a few rows.
  int to(std::string_view word, int bound) const;

 private:
  std::string typed_;
  // What each typed character costs where the word lacks it.
  std::array<std::int16_t, longest> dropped_{};
};

}  // namespace rizevevi
