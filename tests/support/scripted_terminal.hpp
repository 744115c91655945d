#pragma once
// A terminal for whole runs in one process: it hands out keys from a script
// and records the screen at every key wait.
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.hpp"
#include "platform/video_memory.hpp"

namespace rizevevi::testing {

// A scripted key. `typed_ahead` keys are already waiting (key_waiting() sees
// them); `typed_during_work` keys arrive just after the next check for a
// waiting key, as if typed while the program was busy. Others arrive only
// when the program waits for a key.
struct ScriptKey {
  KeyPress key;
  enum class Arrival { at_wait, typed_ahead, typed_during_work } arrival = Arrival::at_wait;
  // A signal that ends the run at this key wait instead of a key.
  int signal_number = 0;
  // Something done from outside while the program waits here; the wait then
  // goes on to the next key.
  std::function<void()> action = {};
};

// Thrown when the program waits for a key the script does not have.
struct ScriptExhausted {
  Screen screen;
};

class ScriptedTerminal final : public Terminal {
 public:
  ScriptedTerminal() = default;
  explicit ScriptedTerminal(std::vector<ScriptKey> script) : script_(script.begin(), script.end()) {}

  void add(const ScriptKey& key) { script_.push_back(key); }
  // Each character of the text as a key arriving at a wait: a UTF-8
  // character beyond ASCII as the key that types it (typed_character), any
  // other byte as its code.
  void type(std::string_view text);
  void press(std::uint8_t code) { add({KeyPress{code, 0}}); }
  void press_extended(std::uint8_t scan) { add({KeyPress{0, scan}}); }
  // The run is interrupted by the signal when it next waits for a key.
  void interrupt(int signal_number) { add({KeyPress{}, ScriptKey::Arrival::at_wait, signal_number}); }
  // The action runs when the program next waits for a key.
  void at_wait(std::function<void()> action) {
    add({KeyPress{}, ScriptKey::Arrival::at_wait, 0, std::move(action)});
  }

  void show(const Screen& screen) override;
  KeyPress read_key() override;
  bool key_waiting() override;
  void beep() override { ++beeps_; }

  // The screen as shown at each key wait, in order.
  const std::vector<Screen>& screens_at_key_waits() const { return at_waits_; }
  const Screen& last_shown() const { return shown_; }
  // Every screen shown, in order.
  const std::vector<Screen>& screens_shown() const { return history_; }
  int shows() const { return static_cast<int>(history_.size()); }
  int beeps() const { return beeps_; }
  std::size_t keys_left() const { return script_.size(); }

 private:
  std::deque<ScriptKey> script_;
  std::vector<Screen> at_waits_;
  Screen shown_;
  std::vector<Screen> history_;
  int beeps_ = 0;
};

// Keys for scripts.
inline ScriptKey key(char c) { return {KeyPress{static_cast<std::uint8_t>(c), 0}}; }
inline ScriptKey extended_key(std::uint8_t scan) { return {KeyPress{0, scan}}; }
inline constexpr char enter = key_code::enter, escape = key_code::escape, backspace = key_code::backspace,
                      tab = key_code::tab;

}  // namespace rizevevi::testing
