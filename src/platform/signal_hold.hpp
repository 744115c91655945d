#pragma once
// Holding back the signals that end a run while files are being saved.
#include <signal.h>

#include <optional>

namespace rizevevi {

// Keeps the ending signals (platform/ending_signals.hpp) from this thread
// while held, so that one that comes in the middle of a save neither stops it
// half done nor interrupts its system calls: it stays pending, and is
// delivered at release, when it takes its course as it would have then.
// Holds nothing until hold(); the destructor releases. A hold must not span
// the entering or the leaving of the terminal's modes, which set the mask themselves.
class SignalHold {
 public:
  SignalHold() = default;
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
  ~SignalHold() { release(); }

  // Blocks every ending signal; holding again changes nothing.
  void hold();
  // Puts back the mask from before hold(); nothing when not held.
  void release();

 private:
  std::optional<sigset_t> mask_before_;
};

}  // namespace rizevevi
