#pragma once
// The one place that takes the real terminal's modes for a run and gives them
// back: the signals routed to the run, the locale's character type, the curses
// screen (the alternate screen, raw 8-bit input, no echo, no keypad, the
// cursor hidden) and its colours. Every way out leaves through it: the normal
// end and a fatal error by leave(), an ending signal by unwinding to the
// destructor, a fault from its signal handler, and a suspension between two
// updates of the screen.
#include <signal.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ending_signals.hpp"
#include "platform/ncurses/curses_colours.hpp"

namespace rizevevi {

// The ending signals (platform/ending_signals.hpp) get a handler without
// SA_RESTART, so that a blocking call elsewhere (the open of a FIFO, the read
// of a hung file) fails with EINTR and the run ends even where it never
// reaches the terminal; the handler only records the signal, which the
// terminal acts on where it updates its screen or waits for a key. The
// resize and the suspend key are blocked and read from a signalfd instead:
// they must never interrupt the program's file I/O, and the terminal is left
// for a suspension only between two of its updates. An ending signal caught
// but never acted on is raised again once the handlers are back, with the
// terminal already restored. At most one may exist at a time: a signal has
// one handler.
class TerminalModes {
 public:
  TerminalModes() = default;
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;
  // Gives back whatever is still taken, leaving the terminal's normal screen
  // as it was when nothing was shown.
  ~TerminalModes();

  // Routes the signals and takes the terminal of standard input and output;
  // says why not when it cannot. With `monochrome` no colours are asked for.
  std::string enter(bool monochrome);
  // Ends curses, then writes `last_screen` (the program's last screen as
  // plain text, from exit_screen_bytes) on the normal screen and shows the
  // underline cursor. Once only; the destructor leaves without text.
  void leave(std::string_view last_screen);

  // What a poll watches: readable once an ending signal has been caught, and
  // once a resize or the suspend key has come.
  int ending_fd() const { return wake_read_fd_; }
  int events_fd() const { return events_fd_; }
  // The ending signal caught since the last call, without waiting.
  std::optional<int> take_ending() const;
  // Takes the resizes and suspensions that came, suspending the run for each
  // suspend key; true when the screen must be drawn again in full.
  bool take_redraw();

  // Whether the locale's character set, and so the terminal's, is UTF-8.
  bool utf8() const { return utf8_; }
  void show_cursor(bool shown);
  bool cursor_shown() const { return cursor_shown_; }
  CursesColours& colours() { return colours_; }
  // What clears the normal screen, for the text leave() writes.
  const std::string& clear_screen() const { return clear_screen_; }

 private:
  // errno when the signals cannot be routed, else 0.
  int route_signals();
  // Gives the shell the terminal in its own modes and stops the process as
  // the suspend key would have; the next refresh takes the modes again.
  void suspend();

  // Routing the signals.
  bool routed_ = false;
  bool route_suspend_ = false;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  int events_fd_ = -1;
  sigset_t old_mask_{};
  sigset_t ending_ = ending_signals();
  // By signal number, for the ending, the crash and the routed signals.
  std::array<struct sigaction, NSIG> old_actions_{};

  // The terminal.
  std::optional<std::string> old_locale_;
  bool utf8_ = false;
  SCREEN* screen_ = nullptr;
  CursesColours colours_;
  bool cursor_shown_ = false;
  std::string clear_screen_, show_cursor_, underline_cursor_;
};

}  // namespace rizevevi
