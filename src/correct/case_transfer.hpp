#pragma once
// The case pattern of the word a correction replaces, carried over to it.
#include <string>
#include <string_view>

#include "text/text_encoding.hpp"

namespace rizevevi {

// Gives `replacement` the case pattern of `current_word`, position by
// position; past the end of current_word its last position sets the case.
// Non-letters are never touched. In code page 437 a position is a byte,
// and the length never changes. In UTF-8 a position is a character with
// the combining marks that follow it, an upper-case letter is one of
// Unicode's (Lu or Lt), and a letter takes its simple case mapping: the
// replacement keeps its number of characters, though not always its bytes
// (ı becomes I); a mark or a byte that is not UTF-8 is never converted.
void transfer_case(std::string& replacement, std::string_view current_word,
                   TextEncoding encoding = TextEncoding::code_page_437);

}  // namespace rizevevi
