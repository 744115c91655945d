#pragma once
// A correction put into the page text, and the part of the page that is shown
// again afterwards with the place where the echo goes on.
#include <cstddef>
#include <string>
#include <string_view>

#include "check/text_layout.hpp"
#include "check/word_scanner.hpp"

namespace rizevevi {

// Puts `replacement` in place of the run's word; its trailing strip, its
// separator and the rest of the page stay as they were. The page grows or
// shrinks as the correction needs. Returns the new scan position: just past
// the strip and the separator, so the new text is not scanned again.
std::size_t splice_word(std::string& page, const ScannedRun& run, std::string_view replacement);

// The characters [first, last) of the page, written from `start` in the
// cleared document window, and the place in the window of the character at
// the scan position, where the echo goes on.
struct PageShowing {
  std::size_t first = 0;
  std::size_t last = 0;
  TextPlace start;
  TextPlace echo;
};

// The whole page when it fits the window's 20 rows. A longer page would
// scroll the window as it is shown; it is then shown as its last 20 rows
// would stand after the scroll, unless the scan position is on a row that
// would have scrolled away: then it is shown from the scan position's row,
// and only as far as fits without scrolling, so that the echo goes on over
// the text it retraces. In both cases the echo scrolls the window on as it
// passes the bottom row, exactly as the showing would have.
// The page is laid out as a console in `encoding` shows it.
PageShowing page_showing(std::string_view page, std::size_t scan_position,
                         TextEncoding encoding = TextEncoding::code_page_437);

}  // namespace rizevevi
