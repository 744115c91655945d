#include "control/dictionary_phases.hpp"

#include "check/no_memory_notice.hpp"
#include "dictionary/dictionary_files.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

// The notices come after the whole loading, one for each word without room;
// nothing else is drawn in between, so the screens at the key waits are those
// of notices shown as the words come.
void read_dictionaries(Console& console, FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  show_status_message(console, status_message::reading_dictionary);
  const LoadResult loaded = load_dictionaries(files, dos, dictionaries);
  for (std::size_t i = 0; i < loaded.words_without_room; ++i) {
    show_notice_if_no_room(console, Addition::no_room);
  }
}

void update_dictionaries(Console& console, FileLayer& files, const DosView& dos, Dictionaries& dictionaries) {
  if (!dictionaries.dictionary_modified) return;
  show_status_message(console, status_message::updating_dictionary);
  save_dictionaries(files, dos, dictionaries);
}

}  // namespace rizevevi
