#pragma once
// Writing document text into the document window.
#include <string_view>

#include "check/checked_page.hpp"
#include "check/word_scanner.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// Normal colours of the checking: black on light grey.
void use_normal_colours(Console& console);
bool in_normal_colours(const Console& console);

// Writes document text at the cursor in the current colours: a TAB as eight
// blanks whatever the column, a line feed as "\r\n", every other character,
// NUL included, as the console puts it. Returns whether the text held no
// bell, backspace or carriage return: it then wrote each cell once, in order,
// and rang nothing.
bool show_text(Console& console, std::string_view text);

// Writes a scanned run a second time over the page as shown: the word (white
// on red when unknown), its trailing strip and its separator. Returns where
// the word now stands: when the echo passes the window's bottom row, the
// window scrolls and takes the word up with it.
TextPlace echo_run(Console& console, std::string_view page, const ScannedRun& run, bool known);

// Clears the document window and shows the page again without highlights;
// the cursor is left at the place of the scan position, which becomes the
// echo position. The page's shown_end is set when the whole page fits the
// window, and is nothing otherwise.
void show_page_again(Console& console, CheckedPage& page);

}  // namespace rizevevi
