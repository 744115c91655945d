#pragma once
// Reading a Screen in tests: text of rows and cells, attributes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/video_memory.hpp"

namespace rizevevi::testing {

// Row and columns 1-based, as the program counts them. The text is UTF-8:
// each cell's character (a code page 437 code as the glyph it shows, code 0
// as a NUL byte) with its marks; the right half of a wide character adds
// nothing, its character standing for both cells.
std::string row_text(const Screen& screen, int row);
// Row text without trailing blanks.
std::string row_trimmed(const Screen& screen, int row);
// The text of `length` cells of a row from a column.
std::string text_at(const Screen& screen, int column, int row, int length);
std::uint8_t attribute_at(const Screen& screen, int column, int row);
// True when every cell from `column` for `length` cells has the attribute.
bool has_attribute(const Screen& screen, int column, int row, int length, std::uint8_t attribute);
// The cells UTF-8 text takes on the screen (a wide character two, a mark none).
int cells_of(std::string_view text);
// The whole screen as 25 trimmed lines, for failure messages.
std::string dump(const Screen& screen);

}  // namespace rizevevi::testing
