/*
 * Works out cursor positions by arithmetic alone: a place goes in, the place after the text comes
 * out, and nothing is kept between calls. The string overload counts runs of one-cell glyphs by
 * division and hands the rest to place_after_character. That sends control bytes, and every byte
 * in code page 437, to the single-byte overload, and measures other characters with
 * shown_character.
 */
#include "check/text_layout.hpp"

#include "text/shown_characters.hpp"

namespace rizevevi {

namespace {

constexpr int tab_width = 8;

constexpr bool is_glyph(char c) { return c != '\t' && c != '\n' && c != '\r' && c != '\b' && c != '\a'; }

TextPlace after_glyph(TextPlace place) {
  // The wrap comes at once: a glyph in column 80 leaves the cursor at column 1 of the next row,
  // never at 81.
  if (++place.column > document_columns) return {1, place.row + 1};
  return place;
}

TextPlace after_shown(TextPlace place, ShownCharacter shown) {
  if (shown.cells == 0) return place.column == 1 ? after_glyph(place) : place;
  // From column 80 of row 3, a two-cell character leaves that cell empty and ends at column 3 of
  // row 4.
  if (shown.cells == 2 && place.column >= document_columns) place = {1, place.row + 1};
  for (int cell = 0; cell < shown.cells; ++cell) place = after_glyph(place);
  return place;
}

}  // namespace

TextPlace place_after(TextPlace place, char c) {
  switch (c) {
    case '\t':
      for (int blank = 0; blank < tab_width; ++blank) place = after_glyph(place);
      return place;
    case '\n':
      return {1, place.row + 1};
    case '\r':
      return {1, place.row};
    case '\b':
      return {place.column > 1 ? place.column - 1 : 1, place.row};
    case '\a':
      return place;
    default:
      return after_glyph(place);
  }
}

PlacedCharacter place_after_character(TextPlace place, std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::code_page_437 || !is_glyph(text.front()))
    return {place_after(place, text.front()), 1};
  const ShownCharacter shown = shown_character(text, encoding);
  return {after_shown(place, shown), shown.size};
}

// A run of one-cell glyphs from a column inside the window is counted in
// one step: every document_columns of them wrap to the next row. In UTF-8
// that is a run of ASCII; any other character is placed on its own.
TextPlace place_after(TextPlace place, std::string_view text, TextEncoding encoding) {
  const bool utf8 = encoding == TextEncoding::utf8;
  const auto one_cell = [utf8](char c) {
    return is_glyph(c) && (!utf8 || static_cast<unsigned char>(c) < 0x80);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    // The column check keeps the subtraction below from going negative before its cast to
    // unsigned.
    if (!one_cell(text[at]) || place.column < 1 || place.column > document_columns) {
      const PlacedCharacter placed = place_after_character(place, text.substr(at), encoding);
      place = placed.place;
      at += placed.size;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && one_cell(text[end])) ++end;
    // Five glyphs from column 79 give 78 + 5 = 83: column 4, one row down.
    const auto filled = static_cast<std::size_t>(place.column - 1) + (end - at);
    place = {static_cast<int>(filled % document_columns) + 1,
             place.row + static_cast<int>(filled / document_columns)};
    at = end;
  }
  return place;
}

}  // namespace rizevevi
