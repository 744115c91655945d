#include "check/page_splice.hpp"

#include <algorithm>

namespace rizevevi {

std::size_t splice_word(std::string& page, const ScannedRun& run, std::string_view replacement) {
  page.replace(run.start, run.word.size(), replacement);
  return run.end() - run.word.size() + replacement.size();
}

PageShowing page_showing(std::string_view page, std::size_t scan_position, TextEncoding encoding) {
  const TextPlace echo = place_after(TextPlace{}, page.substr(0, scan_position), encoding);
  const int page_rows = place_after(echo, page.substr(scan_position), encoding).row;
  const int first_row = std::min(std::max(1, page_rows - document_rows + 1), echo.row);
  const int last_row = first_row + document_rows - 1;

  // Rows start where the window's rows would: the text before `first` writes
  // nothing on the rows shown but blanks, which the cleared window has already.
  // A wide character that wraps from the row before is drawn on the first row,
  // from its start as from the end of the row before.
  PageShowing showing;
  TextPlace place;
  std::size_t index = 0;
  while (index < page.size() && place.row < first_row) {
    const PlacedCharacter placed = place_after_character(place, page.substr(index), encoding);
    if (placed.place.row >= first_row && placed.place.column > 1 && page[index] != '\t') {
      place = {1, first_row};
      break;
    }
    place = placed.place;
    index += placed.size;
  }
  showing.first = index;
  showing.start = {place.column, place.row - first_row + 1};
  while (index < page.size()) {
    const PlacedCharacter placed = place_after_character(place, page.substr(index), encoding);
    if (placed.place.row > last_row) break;
    place = placed.place;
    index += placed.size;
  }
  showing.last = index;
  showing.echo = {echo.column, echo.row - first_row + 1};
  return showing;
}

}  // namespace rizevevi
