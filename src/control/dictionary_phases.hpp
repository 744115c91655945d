#pragma once
// The two dictionary phases of a run as the user sees them: the loading at
// the start and the write-back at the end, each with its progress message.
#include "dictionary/dictionaries.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// "Reading Dictionary....", then the loading; a user word that found no
// memory gets the no-memory notice.
void read_dictionaries(Console& console, FileLayer& files, const DosView& dos, Dictionaries& dictionaries);

// Only when the dictionaries were modified: "Updating Dictionary....", shown
// before either file is opened, then the write-back.
void update_dictionaries(Console& console, FileLayer& files, const DosView& dos, Dictionaries& dictionaries);

}  // namespace rizevevi
