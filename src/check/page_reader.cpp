#include "check/page_reader.hpp"

#include <optional>

#include "check/checked_page.hpp"
#include "check/page_display.hpp"
#include "check/text_layout.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

constexpr int pieces_per_page = 16;
constexpr int last_row_to_read_on = 18;

// The next piece of a line, appended to the page; nothing at the end of the
// file. A read error ends the run through fatal_access_error(name): taken as
// the end of the file, it would cut the rest of the file off whatever is
// written from it.
std::optional<std::string_view> read_piece(TextStream& stream, std::string_view name, std::string& page) {
  const std::size_t start = page.size();
  if (!stream.read_line_onto(page, piece_limit)) {
    if (stream.read_failed()) fatal_access_error(name);
    return std::nullopt;
  }
  return std::string_view(page).substr(start);
}

// The page's pieces as read_page takes them; `shown` sees each piece once it
// is read and gives the row the text has reached, written from the window's
// top-left corner: that decides where the page ends, as the cursor of the
// showing does. The window scrolls only at its bottom row, below the row a
// page reads on to.
//
// A read that gives nothing is the end of the document: every later read
// would give nothing too, so the page stops there.
template <typename Shown>
bool read_pieces(TextStream& document, std::string_view document_name, std::string& page, Shown&& shown) {
  // Room for the whole page at once, rather than growing a piece at a time.
  page.reserve(page.size() + pieces_per_page * (piece_limit - 1));
  for (int read = 0; read < pieces_per_page; ++read) {
    const std::optional<std::string_view> piece = read_piece(document, document_name, page);
    if (!piece) return false;
    if (shown(*piece) > last_row_to_read_on) return true;
  }
  return true;
}

}  // namespace

// The cursor of the showing stands where place_after would put it until the
// window scrolls, and a scroll leaves it on the bottom row, which nothing
// moves it up from.
bool read_page(Console& console, TextStream& document, std::string_view document_name, CheckedPage& page) {
  console.clear();
  bool retraceable = true;
  const bool more = read_pieces(document, document_name, page.text, [&](std::string_view piece) {
    retraceable = show_text(console, piece) && retraceable;
    return console.row();
  });
  page.retraceable = retraceable;
  const bool scrolled = console.row() == document_rows &&
                        place_after(TextPlace{}, page.text, console.encoding()).row > document_rows;
  if (retraceable && !scrolled && in_normal_colours(console)) {
    page.shown_end = TextPlace{console.column(), console.row()};
  }
  return more;
}

bool read_page_text(TextStream& document, std::string_view document_name, std::string& page,
                    TextEncoding encoding) {
  TextPlace place;
  return read_pieces(document, document_name, page, [&place, encoding](std::string_view piece) {
    place = place_after(place, piece, encoding);
    return place.row;
  });
}

}  // namespace rizevevi
