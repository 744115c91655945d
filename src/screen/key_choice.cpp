/*
 * Loops over key presses until one matches; since keys are upper-cased first, a lower-case letter
 * in `choices` can never match.
 */
#include "screen/key_choice.hpp"

#include "text/letters.hpp"

namespace rizevevi {

char read_choice(Console& console, std::string_view choices) {
  for (;;) {
    const int key = console.read_key();
    if (key == 0) {
      console.read_key();
      continue;
    }
    const char choice = to_upper_letter(static_cast<char>(key));
    if (choices.find(choice) != std::string_view::npos) return choice;
  }
}

}  // namespace rizevevi
