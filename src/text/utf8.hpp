#pragma once
// UTF-8 as the document, the dictionaries and the keys hold it, and the
// Unicode properties --utf8 reads its characters by: letters, combining
// marks, simple case mappings and the cells a character takes. The tables
// are utf8proc's. Every byte of a text belongs to exactly one character: a
// byte outside a well-formed sequence (a stray continuation byte, a lead
// byte cut short, an overlong form, a surrogate, a code past U+10FFFF) is a
// character of its own, so that a text cut at character boundaries keeps
// every byte.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rizevevi {

struct Utf8Character {
  char32_t code = 0;  // the character, or the byte itself when not well-formed
  std::uint8_t size = 1;
  bool well_formed = true;
};

// The character at the start of `text`, which is not empty.
Utf8Character decode_utf8_slowly(std::string_view text);
inline Utf8Character decode_utf8(std::string_view text) {
  const auto first = static_cast<std::uint8_t>(text.front());
  if (first < 0x80) return {first, 1, true};
  return decode_utf8_slowly(text);
}

// The character's UTF-8 bytes appended to `text`.
void append_utf8(std::string& text, char32_t code);
std::string utf8_of(char32_t code);

// Whether `text` is well-formed UTF-8 throughout.
bool is_well_formed_utf8(std::string_view text);
// Whether it is well-formed and holds a character beyond ASCII.
bool holds_utf8_beyond_ascii(std::string_view text);

// The characters of `text`, each byte that is not UTF-8 counted as one.
std::size_t utf8_length(std::string_view text);
// The bytes of the first `characters` characters of `text` (all of it when
// it holds fewer).
std::size_t utf8_prefix_size(std::string_view text, std::size_t characters);
// The greatest size not above `limit` that ends on a character boundary of
// `text`: a cut there never splits a character. A byte that is not UTF-8 is
// a boundary of its own; `limit` past the text's end gives its size.
std::size_t utf8_boundary_before(std::string_view text, std::size_t limit);

// Unicode's general categories, as the checking reads them.
bool is_unicode_letter(char32_t code);      // L: Lu, Ll, Lt, Lm, Lo
bool is_combining_mark(char32_t code);      // M: Mn, Mc, Me
bool is_unicode_upper_case(char32_t code);  // Lu and Lt: a letter that asks for upper case
// Unicode's simple (one character for one) case mappings; a character with
// none maps to itself.
char32_t simple_upper_case(char32_t code);
char32_t simple_lower_case(char32_t code);

// The text with every well-formed character given its simple upper-case
// mapping; the bytes that are not UTF-8 stay as they are.
std::string utf8_upper_cased(std::string_view text);

// The text in Unicode's composed form (NFC): a letter written with a
// combining mark becomes the one character that stands for both where
// Unicode has one (e and U+0301 give é). Text that is not well-formed UTF-8
// is given back as it is.
std::string utf8_composed(std::string_view text);

// The cells of a fixed-width screen a character takes: 2 for a wide (East
// Asian wide or full-width) character, 0 for a combining mark or another
// character of no width (it joins the cell before it), 1 otherwise.
int character_cells(char32_t code);

}  // namespace rizevevi
