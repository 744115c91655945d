#pragma once
// Code page 437, the PC's character set, and Unicode: the glyph each of the
// 256 codes shows on screen, and the code a typed Unicode character stands for.
#include <cstdint>
#include <optional>

namespace rizevevi {

// The Unicode code point of the glyph the PC showed for the code. The control
// codes show their classic pictures; 0 and 255 show as a blank.
char32_t code_page_437_glyph(std::uint8_t code);

// The code whose glyph is this code point: ASCII as itself, the characters of
// codes 128 to 255 as their code (no-break space as 255). Nothing for a code
// point the code page lacks. The control pictures are for display only and
// give no code, since typing them on a PC was never a key press.
std::optional<std::uint8_t> code_page_437_code(char32_t code_point);

}  // namespace rizevevi
