#pragma once
// Files as the program writes them, DOS line ends, and what its text-mode
// reader makes of any bytes.
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi::testing {

// What a text-mode read gives of the bytes in all, worked out from the whole
// file at once: LF, and a run of carriage returns before LF, each a line
// feed; every other carriage return a line feed of its own; then a final run
// of Ctrl-Z dropped.
std::string text_read_from(std::string_view bytes);
// The text with every line feed written as CR LF.
std::string crlf(std::string_view text);
// One word a line, CR LF ends, in the order given.
std::string crlf_lines(const std::vector<std::string>& words);
// A vocra.dic the lookup can search: the words sorted by bytes, CR LF lines.
std::string dictionary_file(std::vector<std::string> words);

}  // namespace rizevevi::testing
