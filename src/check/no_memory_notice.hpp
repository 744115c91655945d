#pragma once
// The notice of a word that found no room in its list.
#include "dictionary/word_additions.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// On no_room: clears the active window (the status window, at every call),
// writes the notice over its first two rows and waits for a key, which is
// dropped. On added: nothing.
void show_notice_if_no_room(Console& console, Addition addition);

}  // namespace rizevevi
