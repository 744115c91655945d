#include "check/page_reader.hpp"

#include "check/checked_page.hpp"
#include "check/page_display.hpp"
#include "check/text_layout.hpp"
#include "platform/byte_runs.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

constexpr int pieces_per_page = 16;
constexpr int last_row_to_read_on = 18;

// Whether the text holds a bell, a backspace or a carriage return; every
// control code lies below 14.
bool rings_or_moves_back(std::string_view text) {
  for (std::size_t at = run_from(text, 14); at < text.size(); at += 1 + run_from(text.substr(at + 1), 14)) {
    if (text[at] == '\a' || text[at] == '\b' || text[at] == '\r') return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> read_piece(TextStream& stream, std::string_view name) {
  auto piece = stream.read_line(piece_limit);
  if (!piece && stream.read_failed()) fatal_access_error(name);
  return piece;
}

namespace {

// The page's pieces as read_page takes them; `shown` sees each piece once it
// is read. The place the text would reach, written from the window's
// top-left corner, decides where the page ends, as the cursor of the
// showing does: the window scrolls only at its bottom row, below the row a
// page reads on to.
//
// A read that gives nothing is the end of the document: every later read
// would give nothing too, so the page stops there.
template <typename Shown>
bool read_pieces(TextStream& document, std::string_view document_name, std::string& page, Shown&& shown) {
  TextPlace place;
  for (int read = 0; read < pieces_per_page; ++read) {
    const auto piece = read_piece(document, document_name);
    if (!piece) return false;
    page += *piece;
    shown(*piece);
    place = place_after(place, *piece);
    if (place.row > last_row_to_read_on) return true;
  }
  return true;
}

}  // namespace

bool read_page(Console& console, TextStream& document, std::string_view document_name, CheckedPage& page) {
  console.clear();
  bool retraceable = true;
  const bool more = read_pieces(document, document_name, page.text, [&](std::string_view piece) {
    show_text(console, piece);
    retraceable = retraceable && !rings_or_moves_back(piece);
  });
  page.retraceable = retraceable;
  // A scroll leaves the cursor on the bottom row, and nothing moves it up.
  const bool scrolled =
      console.row() == document_rows && place_after(TextPlace{}, page.text).row > document_rows;
  if (retraceable && !scrolled && in_normal_colours(console))
    page.shown_end = TextPlace{console.column(), console.row()};
  return more;
}

bool read_page_text(TextStream& document, std::string_view document_name, std::string& page) {
  return read_pieces(document, document_name, page, [](std::string_view) {});
}

}  // namespace rizevevi
