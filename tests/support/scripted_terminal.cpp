/*
 * Plays a script of keys to the program and keeps the screens it shows. Script entries are used up
 * from the front, by read_key() alone; key_waiting() only looks at the first one.
 */
#include "support/scripted_terminal.hpp"

#include "text/utf8.hpp"

namespace rizevevi::testing {

void ScriptedTerminal::type(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character typed = decode_utf8(text);
    if (typed.well_formed && typed.size > 1) {
      add({typed_character(typed.code)});
    } else {
      add(key(text.front()));
    }
    text.remove_prefix(typed.size);
  }
}

void ScriptedTerminal::show(const Screen& screen) {
  shown_ = screen;
  history_.push_back(screen);
}

KeyPress ScriptedTerminal::read_key() {
  // Recorded once per wait, before any action runs, so that actions add no screens and the screens
  // stay in step with the keys.
  at_waits_.push_back(shown_);
  for (;;) {
    if (script_.empty()) throw ScriptExhausted{shown_};
    const ScriptKey next = script_.front();
    script_.pop_front();
    if (next.signal_number != 0) throw Interrupted{next.signal_number};
    if (!next.action) return next.key;
    next.action();
  }
}

bool ScriptedTerminal::key_waiting() {
  if (script_.empty()) return false;
  auto& front = script_.front();
  switch (front.arrival) {
    case ScriptKey::Arrival::typed_ahead:
      return true;
    case ScriptKey::Arrival::typed_during_work:
      // This check still misses the key; the next one finds it.
      front.arrival = ScriptKey::Arrival::typed_ahead;
      return false;
    case ScriptKey::Arrival::at_wait:
      return false;
  }
  return false;
}

}  // namespace rizevevi::testing
