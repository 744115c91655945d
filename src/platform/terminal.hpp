#pragma once
// The seam between the program and whatever shows its screen and reads its keys.
#include <cstdint>

#include "platform/video_memory.hpp"
#include "text/code_page_437.hpp"

namespace rizevevi {

// One key press as the PC keyboard reports it: an ordinary key is its
// character code; an extended key has code 0 and its PC scan code. A key
// that typed a character beyond ASCII also carries that character, with its
// code page 437 code, or code 0 and no scan code when the code page lacks it.
struct KeyPress {
  std::uint8_t code = 0;
  std::uint8_t scan = 0;
  char32_t character = 0;
  bool extended() const { return code == 0 && character == 0; }
  // A character the code page has no code for: only --utf8 reads it.
  bool beyond_code_page() const { return code == 0 && character != 0; }
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The key press that types a character beyond ASCII.
inline KeyPress typed_character(char32_t character) {
  return KeyPress{code_page_437_code(character).value_or(0), 0, character};
}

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
