#include "check/no_memory_notice.hpp"

namespace rizevevi {

// The same notice for a full list and for a failed allocation.
void show_notice_if_no_room(Console& console, Addition addition) {
  if (addition == Addition::added) return;
  console.clear();
  console.write("No available memory for new words!\r\nPress A key....");
  console.wait_key();
}

}  // namespace rizevevi
