#pragma once
// Reading the document in pieces of a line, and a page of them at a time.
#include <cstddef>
#include <string>
#include <string_view>

#include "check/checked_page.hpp"
#include "platform/text_stream.hpp"
#include "screen/console.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

// A read takes at most 199 characters of a line: 200 with the terminator
// the program's line buffer had.
inline constexpr std::size_t piece_limit = 200;

// Clears the document window, reads the next page into `page` and shows each
// piece at once: at most 16 pieces, and no more once the cursor stands below
// row 18. Returns whether the last read gave text, that is, whether another
// page may follow. A failed read ends the run through
// fatal_access_error(document_name).
bool read_page(Console& console, TextStream& document, std::string_view document_name, CheckedPage& page);

// The same page, cut where read_page cuts it on a console in `encoding`,
// without showing it.
bool read_page_text(TextStream& document, std::string_view document_name, std::string& page,
                    TextEncoding encoding = TextEncoding::code_page_437);

}  // namespace rizevevi
