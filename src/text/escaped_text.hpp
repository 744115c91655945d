#pragma once
// Names and values from outside (file names, TERM, a line of a file) printed
// on standard output or error go through this one function: a control byte
// there would reach the terminal raw (set its title, hide what follows,
// move the cursor), so each is shown escaped instead.
#include <string>
#include <string_view>

namespace rizevevi {

// `text` with its control bytes written out: a line feed as \n, a carriage
// return as \r, a tab as \t, every other C0 control, DEL and the C1 controls
// (U+0080 to U+009F) as a backslash and three octal digits per byte (ESC is
// \033). A byte that is no part of a valid UTF-8 character is shown so too,
// as a terminal in an 8-bit mode reads 0x9b as CSI. Everything else, the
// backslash included, is left as it is.
std::string escape_control_bytes(std::string_view text);

}  // namespace rizevevi
