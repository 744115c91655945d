#include "check/text_layout.hpp"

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

TextPlace place_after(TextPlace place, std::string_view text) {
  for (char c : text) place = place_after(place, c);
  return place;
}

}  // namespace rizevevi
