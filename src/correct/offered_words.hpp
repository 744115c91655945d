#pragma once
// Which dictionary words key C may offer, in either order.
#include <string_view>

#include "text/text_encoding.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

// In code page 437 a word that is well-formed UTF-8 beyond ASCII (CAFÉ as
// the bundled dictionary holds it for --utf8) is never offered: the
// scanner reads it as letters split by bytes of no letter, so it is never a
// word of the text, and only its bytes would make it look like one (CAFÉ is
// 60% CAFE, byte by byte). Any other word is offered as the DOS program
// offered it. In UTF-8 a word that is not well-formed UTF-8 is never offered:
// it is no word of such a text.
inline bool may_be_offered(std::string_view word, TextEncoding encoding) {
  return encoding == TextEncoding::utf8 ? is_well_formed_utf8(word) : !holds_utf8_beyond_ascii(word);
}

}  // namespace rizevevi
