#pragma once
// Files as the program writes them: DOS line ends.
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi::testing {

// The text with every line feed written as CR LF.
std::string crlf(std::string_view text);
// One word a line, CR LF ends, in the order given.
std::string crlf_lines(const std::vector<std::string>& words);
// A vocra.dic the lookup can search: the words sorted by bytes, CR LF lines.
std::string dictionary_file(std::vector<std::string> words);

}  // namespace rizevevi::testing
