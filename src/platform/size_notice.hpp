#pragma once
// What a terminal too small for the screen shows instead: a notice of the
// size needed and the size it has, and of how to leave.
#include <string>
#include <vector>

#include "platform/terminal_size.hpp"

namespace rizevevi {

// The notice's lines on a terminal of that size, line i standing at row i
// from column 0. Broken between words where the terminal is narrower than
// the notice, a word wider than the terminal cut at its edge, and the lines
// below the terminal's last row left out.
std::vector<std::string> size_notice_lines(TerminalSize size);

}  // namespace rizevevi
