#include "check/page_splice.hpp"

#include <algorithm>

namespace rizevevi {

std::size_t splice_word(std::string& page, const ScannedRun& run, std::string_view replacement) {
  page.replace(run.start, run.word.size(), replacement);
  return run.end() - run.word.size() + replacement.size();
}

PageShowing page_showing(std::string_view page, std::size_t scan_position) {
  const TextPlace echo = place_after(TextPlace{}, page.substr(0, scan_position));
  const int page_rows = place_after(echo, page.substr(scan_position)).row;
  const int first_row = std::min(std::max(1, page_rows - document_rows + 1), echo.row);
  const int last_row = first_row + document_rows - 1;

  // Rows start where the window's rows would: the text before `first` writes
  // nothing on the rows shown but blanks, which the cleared window has already.
  PageShowing showing;
  TextPlace place;
  std::size_t index = 0;
  for (; index < page.size() && place.row < first_row; ++index) {
    place = place_after(place, page[index]);
  }
  showing.first = index;
  showing.start = {place.column, place.row - first_row + 1};
  for (; index < page.size(); ++index) {
    const TextPlace next = place_after(place, page[index]);
    if (next.row > last_row) break;
    place = next;
  }
  showing.last = index;
  showing.echo = {echo.column, echo.row - first_row + 1};
  return showing;
}

}  // namespace rizevevi
