#pragma once
// The signals of a run on the real terminal: those that end it, the faults
// after which it cannot go on, and the resize.
#include <signal.h>

#include <array>
#include <csignal>
#include <optional>
#include <string_view>

namespace rizevevi {

// The signals of a fault, after which the program cannot go on: their
// handler restores the terminal there and then, and the signal ends the
// process with its core dump as it would have.
inline constexpr std::array crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU};

// Routes the signals to the terminal for its lifetime. The ending signals
// (platform/ending_signals.hpp) get a handler without SA_RESTART, so that a
// blocking call elsewhere (the open of a FIFO, the read of a hung file) fails
// with EINTR rather than waiting on and the run ends even where it never
// reaches the terminal; the handler only records the signal, which the
// terminal acts on where it updates its screen or waits for a key. The
// resize is blocked and read from a signalfd instead: it must never interrupt
// the program's file I/O. Gives back the signal mask and the handlers it
// found (ncurses installs its own for some). An ending signal caught but
// never acted on is raised again once they are back, with the terminal
// already restored. At most one may exist at a time: a signal has one handler.
class SignalRoute {
 public:
  SignalRoute();
  SignalRoute(const SignalRoute&) = delete;
  SignalRoute& operator=(const SignalRoute&) = delete;
  ~SignalRoute();

  bool ok() const { return error_ == 0; }
  // Why not, when not ok().
  int error() const { return error_; }
  // What a poll watches: readable once an ending signal has been caught,
  // and once a resize has come.
  int ending_fd() const { return wake_read_fd_; }
  int resize_fd() const { return resize_fd_; }

  // The ending signal caught since the last call, without waiting.
  std::optional<int> take_ending() const;
  // True when a resize has come since the last call; takes all that came.
  bool take_resize() const;

  // The bytes a crash sends to give the terminal back, as far as they fit.
  void prepare_crash_reset(std::string_view bytes);

 private:
  int error_ = 0;
  bool installed_ = false;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  int resize_fd_ = -1;
  sigset_t old_mask_{};
  sigset_t ending_{};
  // By signal number, for the ending and the crash signals.
  std::array<struct sigaction, NSIG> old_actions_{};
  struct sigaction old_resize_action_ {};
};

}  // namespace rizevevi
