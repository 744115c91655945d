#pragma once
// The case pattern of the word a correction replaces, carried over to it.
#include <string>
#include <string_view>

namespace rizevevi {

// Gives `replacement` the case pattern of `current_word`, position by
// position; past the end of current_word its last character sets the case.
// The length never changes and non-letters are never touched.
void transfer_case(std::string& replacement, std::string_view current_word);

}  // namespace rizevevi
