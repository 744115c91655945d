#pragma once
// The page being checked: its text and how far the scan and the echo have got.
#include <cstddef>
#include <optional>
#include <string>

#include "check/text_layout.hpp"

namespace rizevevi {

struct CheckedPage {
  // The page text as read, corrections included. It grows as a page needs,
  // for a long line or a lengthening correction: no character of the
  // document is cut off or overrun. A NUL byte is page text like any other.
  std::string text;
  std::size_t scan_position = 0;
  TextPlace echo_position;
  // Whether the text as read holds no bell, backspace or carriage return:
  // showing it then writes each cell once, in order, so an echo over it
  // writes only what already stands there and rings nothing.
  bool retraceable = false;
  // Set while the window holds the whole retraceable page as showing it
  // from the top-left corner left it, without a scroll, in the normal
  // colours: there the echo of known text would write every cell as it
  // stands, so only the cursor need move. It is where that showing left the
  // cursor, as the echo would leave it at the page's end.
  std::optional<TextPlace> shown_end;
  // Whether the page began inside an address the page before it ended in
  // (only where addresses are passed over).
  bool starts_inside_address = false;
};

}  // namespace rizevevi
