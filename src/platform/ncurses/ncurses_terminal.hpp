#pragma once
// The real terminal: the program's screen on a Linux terminal through ncursesw,
// its keys read from the raw bytes the terminal sends.
#include <memory>
#include <string>

#include "platform/terminal.hpp"

namespace rizevevi {

// The terminal of standard input and output, set up for the run; on failure
// nullptr, with why_not saying in one line what is missing, and
// std::bad_alloc when there is no room to set it up. Until the object is
// gone, the signals that end a run arrive as Interrupted out of its calls, a
// resize or a suspension redraws the screen (platform/ncurses/terminal_modes.hpp);
// its destructor gives the terminal back showing the program's last screen as
// plain text. With `monochrome` the screen is drawn as on a terminal without
// colours (reverse video and bold), whatever the terminal has.
std::unique_ptr<Terminal> open_ncurses_terminal(std::string& why_not, bool monochrome);

}  // namespace rizevevi
