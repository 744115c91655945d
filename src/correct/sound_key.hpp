#pragma once
// What a word sounds like, roughly, as English spelling says it: letters
// that spell one sound become one code, silent letters and the vowels after
// the first letter go. Words whose spellings differ but sound alike
// (PHYSICS, FYSIKS) get keys alike.
#include <string>
#include <string_view>

namespace rizevevi {

// The key of an upper-case word; characters other than A to Z are passed over.
std::string sound_key(std::string_view word);

// Plain edit distance of two keys (each edit counts one), for keys of up to
// 32 codes; the longer length for longer ones.
int sound_distance(std::string_view a, std::string_view b);

}  // namespace rizevevi
