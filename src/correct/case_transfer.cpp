#include "correct/case_transfer.hpp"

#include "text/letters.hpp"

namespace rizevevi {

void transfer_case(std::string& replacement, std::string_view current_word) {
  // An empty word has no pattern to give: the replacement stays as typed.
  // The checking loop never asks for a correction of an empty word.
  if (current_word.empty()) return;
  const auto last = static_cast<std::uint8_t>(current_word.back());
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const auto pattern = i < current_word.size() ? static_cast<std::uint8_t>(current_word[i]) : last;
    // Opposite a hyphen or apostrophe the letter is lowered: only an
    // upper-case letter asks for upper case.
    const auto c = static_cast<std::uint8_t>(replacement[i]);
    replacement[i] = static_cast<char>(is_upper_letter(pattern) ? to_upper_letter(c) : to_lower_letter(c));
  }
}

}  // namespace rizevevi
