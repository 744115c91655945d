#pragma once
// The seam between the program and whatever shows its screen and reads its keys.
#include <cstdint>

#include "platform/video_memory.hpp"

namespace rizevevi {

// One key press as the PC keyboard reports it: an ordinary key is its
// character code; an extended key has code 0 and its PC scan code.
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  bool extended() const { return code == 0; }
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The DOS codes of the keys the program reads by name.
namespace key_code {
inline constexpr std::uint8_t backspace = 8, tab = 9, enter = 13, escape = 27;
}

namespace scan_code {
inline constexpr std::uint8_t f1 = 59, home = 71, up = 72, left = 75, right = 77, del = 83;
}

// Thrown out of the terminal's calls when the user or the system ends the run
// with a signal (interrupt, hang-up, termination). It unwinds the run so that
// every file is closed; once the terminal is restored, the program ends by the
// same signal.
struct Interrupted {
  int signal_number;
};

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Brings the display up to date with the screen.
  virtual void show(const Screen& screen) = 0;
  // Waits for the next key press; the screen last shown is what the user sees meanwhile.
  virtual KeyPress read_key() = 0;
  // True when a key press is waiting to be read.
  virtual bool key_waiting() = 0;
  virtual void beep() = 0;
};

}  // namespace rizevevi
