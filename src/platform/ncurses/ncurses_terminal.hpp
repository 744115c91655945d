#pragma once
// The real terminal: the program's screen on a Linux terminal through ncursesw,
// its keys read from the raw bytes the terminal sends.
#include <memory>
#include <string>

#include "platform/terminal.hpp"

namespace rizevevi {

// The terminal of standard input and output, set up for the run; on failure
// nullptr, with why_not saying in one line what is missing, and
// std::bad_alloc when there is no room to set it up. From here until the
// object is gone, the signals that end a run (platform/ending_signals.hpp)
// arrive as Interrupted out of its calls (and make a system call blocked
// elsewhere fail with EINTR), and a resize redraws the screen. At most one may exist at
// a time: a signal has one handler. Its destructor gives the terminal back in
// its normal mode, showing the program's last screen as plain text with an
// underline cursor. With `monochrome` the screen is drawn as on a terminal
// without colours (reverse video and bold), whatever the terminal has.
std::unique_ptr<Terminal> open_ncurses_terminal(std::string& why_not, bool monochrome);

}  // namespace rizevevi
