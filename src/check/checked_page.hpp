#pragma once
// The page being checked: its text and how far the scan and the echo have got.
#include <cstddef>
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
};

}  // namespace rizevevi
