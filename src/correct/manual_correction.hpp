#pragma once
// A correction typed by hand in the status window.
#include <string>

#include "screen/console.hpp"

namespace rizevevi {

// Prompts in the status window and reads at most 29 characters; the text
// typed, in current_word's case pattern, replaces current_word whole. An
// empty input leaves current_word unchanged. The status window stays active.
// The case goes by characters where the console reads UTF-8.
void manual_correction(Console& console, std::string& current_word);

}  // namespace rizevevi
