/*
 * Translates both ways between code page 437 and Unicode through one table, in which a glyph's
 * index is its code. Code to glyph is a plain lookup; the reverse settles ASCII and the no-break
 * space first, then searches the upper half. The two are not inverses for every code: 0 and 255
 * both show a space, which translates back to 32.
 */
#include "text/code_page_437.hpp"

#include <algorithm>
#include <array>

namespace rizevevi {
namespace {

// clang-format off
constexpr std::array<char32_t, 256> glyphs = {
    // 0-31: the pictures of the control codes; 0 is blank.
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 32-127: ASCII, with 127 as the house.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 128-175: accented letters, currency and punctuation.
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 176-223: shades, box drawing and blocks.
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224-255: Greek letters and mathematics; 255, the no-break space, shows blank.
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' ',
};
// clang-format on

constexpr char32_t no_break_space = U'\u00A0';

}  // namespace

// An eight-bit code cannot index past the 256 entries, so no range check is needed.
char32_t code_page_437_glyph(std::uint8_t code) { return glyphs[code]; }

std::optional<std::uint8_t> code_page_437_code(char32_t code_point) {
  // Control characters and 127 also pass through as their own numbers, although the table holds
  // pictures for them.
  if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
  if (code_point == no_break_space) return 255;
  // Starting at 128 leaves out the pictures in the lower half: a heart, at index 3, or the house,
  // at 127, gives nothing.
  const auto upper = glyphs.begin() + 128;
  const auto last = glyphs.end() - 1;  // 255's blank is not its code point
  const auto found = std::find(upper, last, code_point);
  if (found == last) return std::nullopt;
  // Counted from the start of the table, not from `upper`: é is found at index 130, which is its
  // code. The index is at most 254, so the cast loses nothing.
  return static_cast<std::uint8_t>(found - glyphs.begin());
}

}  // namespace rizevevi
