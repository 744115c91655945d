#include "check/page_reader.hpp"

#include "check/page_display.hpp"
#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {

constexpr int pieces_per_page = 16;
constexpr int last_row_to_read_on = 18;

}  // namespace

std::optional<std::string> read_piece(TextStream& stream, std::string_view name) {
  auto piece = stream.read_line(piece_limit);
  if (!piece && stream.read_failed()) fatal_access_error(name);
  return piece;
}

// A read that gives nothing is the end of the document: every later read
// would give nothing too, so the page stops there.
bool read_page(Console& console, TextStream& document, std::string_view document_name,
               std::string& page) {
  for (int read = 0; read < pieces_per_page; ++read) {
    const auto piece = read_piece(document, document_name);
    if (!piece) return false;
    page += *piece;
    show_text(console, *piece);
    if (console.row() > last_row_to_read_on) return true;
  }
  return true;
}

}  // namespace rizevevi
