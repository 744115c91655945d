/*
 * Works out where the cursor would stand after text, without a console: control characters go one
 * by one through the single-character form, glyph runs are counted by division. Rows grow without
 * limit; callers account for scrolling.
 */
#include "check/text_layout.hpp"

#include <cstddef>

namespace rizevevi {

namespace {

constexpr int tab_width = 8;

TextPlace after_glyph(TextPlace place) {
  if (++place.column > document_columns) return {1, place.row + 1};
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

// A run of glyphs from a column inside the window is counted in one step:
// every document_columns of them wrap to the next row.
TextPlace place_after(TextPlace place, std::string_view text) {
  const auto is_glyph = [](char c) { return c != '\t' && c != '\n' && c != '\r' && c != '\b' && c != '\a'; };
  std::size_t at = 0;
  while (at < text.size()) {
    // A column outside the window also goes singly, since the division below needs one from 1 to
    // document_columns.
    if (!is_glyph(text[at]) || place.column < 1 || place.column > document_columns) {
      place = place_after(place, text[at++]);
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && is_glyph(text[end])) ++end;
    // Cells filled from the row's start: one glyph at the last column gives document_columns,
    // hence column 1 a row down, as after_glyph wraps.
    const auto filled = static_cast<std::size_t>(place.column - 1) + (end - at);
    place = {static_cast<int>(filled % document_columns) + 1,
             place.row + static_cast<int>(filled / document_columns)};
    at = end;
  }
  return place;
}

}  // namespace rizevevi
