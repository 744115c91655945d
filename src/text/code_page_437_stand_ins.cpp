#include "text/code_page_437_stand_ins.hpp"

#include <array>

namespace rizevevi {
namespace {

// The VT100 letters: ` diamond, a checkerboard, f degree, g plus-minus,
// j k l m the corners (lower right, upper right, upper left, lower left),
// n cross, q horizontal, t u v w the tees (left, right, bottom, top),
// x vertical, y less-or-equal, z greater-or-equal, { pi, } pound sterling,
// ~ bullet, , + . - the arrows (left, right, down, up), 0 solid block.
// A double line has no letter of its own and takes the single one: the box
// keeps its shape. The half blocks have none at all.
// clang-format off
constexpr std::array<StandIn, 256> stand_ins = {{
    {0, ' '},                 // 0 shows blank
    {0, 'o'}, {0, 'o'},       // the faces: round
    {0, 'v'},                 // heart: its point
    {'`', '+'},               // diamond
    {0, '*'}, {0, '*'},       // club, spade: a mark
    {'~', 'o'},               // bullet
    {0, '#'},                 // inverse bullet: a filled cell
    {0, 'o'},                 // circle
    {0, '#'},                 // inverse circle: a filled cell
    {0, 'm'}, {0, 'f'},       // male, female
    {0, 'd'}, {0, 'd'},       // the notes: a head and a stem
    {0, '*'},                 // sun
    {'+', '>'}, {',', '<'},   // the pointers right and left
    {0, '|'},                 // up-down arrow
    {0, '!'},                 // double exclamation
    {0, 'P'}, {0, 'S'},       // pilcrow, section sign
    {0, '_'},                 // the low bar
    {0, '|'},                 // up-down arrow with base
    {'-', '^'}, {'.', 'v'}, {'+', '>'}, {',', '<'},  // the arrows up, down, right, left
    {'m', 'L'},               // right angle: a lower left corner
    {0, '-'},                 // left-right arrow
    {'-', '^'}, {'.', 'v'},   // the pointers up and down
    // 32-126: ASCII is itself.
    {0, ' '}, {0, '!'}, {0, '"'}, {0, '#'}, {0, '$'}, {0, '%'}, {0, '&'}, {0, '\''},
    {0, '('}, {0, ')'}, {0, '*'}, {0, '+'}, {0, ','}, {0, '-'}, {0, '.'}, {0, '/'},
    {0, '0'}, {0, '1'}, {0, '2'}, {0, '3'}, {0, '4'}, {0, '5'}, {0, '6'}, {0, '7'},
    {0, '8'}, {0, '9'}, {0, ':'}, {0, ';'}, {0, '<'}, {0, '='}, {0, '>'}, {0, '?'},
    {0, '@'}, {0, 'A'}, {0, 'B'}, {0, 'C'}, {0, 'D'}, {0, 'E'}, {0, 'F'}, {0, 'G'},
    {0, 'H'}, {0, 'I'}, {0, 'J'}, {0, 'K'}, {0, 'L'}, {0, 'M'}, {0, 'N'}, {0, 'O'},
    {0, 'P'}, {0, 'Q'}, {0, 'R'}, {0, 'S'}, {0, 'T'}, {0, 'U'}, {0, 'V'}, {0, 'W'},
    {0, 'X'}, {0, 'Y'}, {0, 'Z'}, {0, '['}, {0, '\\'}, {0, ']'}, {0, '^'}, {0, '_'},
    {0, '`'}, {0, 'a'}, {0, 'b'}, {0, 'c'}, {0, 'd'}, {0, 'e'}, {0, 'f'}, {0, 'g'},
    {0, 'h'}, {0, 'i'}, {0, 'j'}, {0, 'k'}, {0, 'l'}, {0, 'm'}, {0, 'n'}, {0, 'o'},
    {0, 'p'}, {0, 'q'}, {0, 'r'}, {0, 's'}, {0, 't'}, {0, 'u'}, {0, 'v'}, {0, 'w'},
    {0, 'x'}, {0, 'y'}, {0, 'z'}, {0, '{'}, {0, '|'}, {0, '}'}, {0, '~'},
    {0, '^'},                 // 127, the house: its roof
    // 128-175: an accented letter is its base letter; a sign, the ASCII one
    // nearest in shape or sense.
    {0, 'C'}, {0, 'u'}, {0, 'e'}, {0, 'a'}, {0, 'a'}, {0, 'a'}, {0, 'a'}, {0, 'c'},
    {0, 'e'}, {0, 'e'}, {0, 'e'}, {0, 'i'}, {0, 'i'}, {0, 'i'}, {0, 'A'}, {0, 'A'},
    {0, 'E'}, {0, 'a'}, {0, 'A'}, {0, 'o'}, {0, 'o'}, {0, 'o'}, {0, 'u'}, {0, 'u'},
    {0, 'y'}, {0, 'O'}, {0, 'U'},
    {0, 'c'},                 // cent
    {'}', 'L'},               // pound sterling
    {0, 'Y'}, {0, 'P'}, {0, 'f'},  // yen, peseta, florin: their initials
    {0, 'a'}, {0, 'i'}, {0, 'o'}, {0, 'u'}, {0, 'n'}, {0, 'N'},
    {0, 'a'}, {0, 'o'},       // the ordinal indicators
    {0, '?'},                 // inverted question mark
    {0, '-'}, {0, '-'},       // the not signs
    {0, '/'}, {0, '/'},       // one half, one quarter: the fraction bar
    {0, '!'},                 // inverted exclamation mark
    {0, '<'}, {0, '>'},       // the guillemets
    // 176-223: the shades, the lines and the blocks. A corner or a tee
    // without line drawing is '+', as ASCII boxes have it.
    {'a', '.'}, {'a', ':'}, {'a', '#'},  // the light, medium and dark shades
    {'x', '|'},                          // vertical
    {'u', '+'}, {'u', '+'}, {'u', '+'},  // the right tees
    {'k', '+'}, {'k', '+'},              // the upper right corners
    {'u', '+'},                          // double right tee
    {'x', '|'},                          // double vertical
    {'k', '+'},                          // double upper right corner
    {'j', '+'}, {'j', '+'}, {'j', '+'},  // the lower right corners
    {'k', '+'},                          // upper right corner
    {'m', '+'},                          // lower left corner
    {'v', '+'}, {'w', '+'}, {'t', '+'},  // bottom tee, top tee, left tee
    {'q', '-'},                          // horizontal
    {'n', '+'},                          // cross
    {'t', '+'}, {'t', '+'},              // the left tees
    {'m', '+'}, {'l', '+'},              // double lower left, upper left corners
    {'v', '+'}, {'w', '+'}, {'t', '+'},  // double bottom, top and left tees
    {'q', '='},                          // double horizontal
    {'n', '+'},                          // double cross
    {'v', '+'}, {'v', '+'},              // the bottom tees
    {'w', '+'}, {'w', '+'},              // the top tees
    {'m', '+'}, {'m', '+'},              // the lower left corners
    {'l', '+'}, {'l', '+'},              // the upper left corners
    {'n', '+'}, {'n', '+'},              // the crosses
    {'j', '+'},                          // lower right corner
    {'l', '+'},                          // upper left corner
    {'0', '#'},                          // full block
    {0, '_'},                            // lower half: its half at the bottom
    {0, '['}, {0, ']'},                  // left half, right half: their sides
    {0, '"'},                            // upper half: its half at the top
    // 224-254: a Greek letter is the Latin one it looks like; a sign of
    // mathematics, the ASCII one nearest in sense.
    {0, 'a'}, {0, 'B'}, {0, 'G'},
    {'{', 'n'},                          // pi
    {0, 'E'}, {0, 's'}, {0, 'u'}, {0, 't'}, {0, 'F'}, {0, 'O'}, {0, 'W'}, {0, 'd'},
    {0, '8'},                            // infinity: on its side
    {0, 'f'}, {0, 'e'}, {0, 'n'},
    {0, '='},                            // identical to
    {'g', '+'},                          // plus-minus
    {'z', '>'}, {'y', '<'},              // greater and less or equal
    {0, '|'}, {0, '|'},                  // the halves of the integral sign
    {0, '/'},                            // division
    {0, '~'},                            // almost equal
    {'f', 'o'},                          // degree
    {'~', '.'}, {'~', '.'},              // the middle dots
    {0, 'v'},                            // square root: its tick
    {0, 'n'}, {0, '2'},                  // superscript n and two
    {0, '#'},                            // small square
    {0, ' '},                            // 255 shows blank
}};
// clang-format on

}  // namespace

StandIn code_page_437_stand_in(std::uint8_t code) { return stand_ins[code]; }

}  // namespace rizevevi
