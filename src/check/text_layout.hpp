#pragma once
// Where document text lands when show_text writes it into the document
// window, worked out without a console: 80 columns, TAB as eight blanks, a
// line feed as carriage return and line feed, a backspace one column left,
// a wrap at the right edge. In UTF-8 each character takes the cells the
// console gives it (shown_character): a wide character that does not fit
// in the last column starts the next row, and a mark stays in the cell
// before it, unless it comes at column 1. Rows are counted on past the
// window's bottom, as if it never scrolled; the caller tells from them how
// far it would.
#include <cstddef>
#include <string_view>

#include "screen/regions.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

inline constexpr int document_columns = document_window.right - document_window.left + 1;
inline constexpr int document_rows = document_window.bottom - document_window.top + 1;

// A place in the document window, 1-based.
struct TextPlace {
  int column = 1;
  int row = 1;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The cursor after one byte of document text written from `place`, each
// byte a character as in code page 437.
TextPlace place_after(TextPlace place, char c);
// The cursor after the text written from `place`.
TextPlace place_after(TextPlace place, std::string_view text,
                      TextEncoding encoding = TextEncoding::code_page_437);

// The cursor after the first character of `text` (not empty), and the
// bytes that character takes.
struct PlacedCharacter {
  TextPlace place;
  std::size_t size = 1;
};
PlacedCharacter place_after_character(TextPlace place, std::string_view text, TextEncoding encoding);

}  // namespace rizevevi
