#pragma once
// What the program leaves on the terminal's normal screen when it gives the
// terminal back: its last screen as plain text.
#include <string>
#include <string_view>

#include "platform/terminal_size.hpp"
#include "platform/video_memory.hpp"

namespace rizevevi {

// The bytes that write the last screen on the normal screen, which they clear
// first with clear_screen: each row that fits on the terminal as its glyphs in
// the locale's multibyte encoding (its ASCII stand-in where the locale has
// no such glyph), without the
// blanks at its end and with no colours of its own, and no row after the last
// one with text. They leave the cursor where the screen had it, but never
// above the end of that text, so that the shell's prompt follows the text
// rather than overwriting it.
std::string exit_screen_bytes(const Screen& last, TerminalSize size, std::string_view clear_screen);

}  // namespace rizevevi
