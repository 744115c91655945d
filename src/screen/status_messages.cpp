/*
 * Places short progress messages on the console's second window row.
 */
#include "screen/status_messages.hpp"

namespace rizevevi {

void write_status_message(Console& console, const StatusMessage& message) {
  console.go_to(message.column, 2);
  console.write(message.text);
}

void show_status_message(Console& console, const StatusMessage& message) {
  console.window(status_window);
  console.clear();
  write_status_message(console, message);
  // The work that follows may not wait for a key, which would otherwise send the screen out.
  console.present();
}

}  // namespace rizevevi
