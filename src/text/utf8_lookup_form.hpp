#pragma once
// A UTF-8 word in the form the dictionaries hold and the lookup compares:
// the one rule that the checking's words and mkvocra's both follow.
#include <string>
#include <string_view>

namespace rizevevi {

// The word upper-cased by Unicode's simple mappings, with ’ (U+2019) as the
// apostrophe ', and composed (NFC) where it holds a combining mark, so that
// e and U+0301 are looked up as É. Bytes that are not UTF-8 stay as they are.
std::string utf8_lookup_form(std::string_view word);

}  // namespace rizevevi
