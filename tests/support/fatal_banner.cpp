/*
 * Reads a finished screen back row by row and compares it with the fatal-error layout, then checks
 * the colours of each row and the cursor.
 */
#include "support/fatal_banner.hpp"

#include <gtest/gtest.h>

#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {

void expect_fatal_banner(const Screen& screen, const std::string& message) {
  EXPECT_EQ(row_trimmed(screen, 1), "CORVANE SOFTWARE") << dump(screen);
  EXPECT_EQ(row_trimmed(screen, 2), "");
  EXPECT_EQ(row_trimmed(screen, 3), "VOCRA V3.1 (XMS)");
  // A long message runs on over the following rows.
  std::string shown;
  // The message ends at the first blank row or at the bottom of the screen.
  for (int row = 4; row <= Screen::rows && !row_trimmed(screen, row).empty(); ++row) {
    shown += row_text(screen, row);
  }
  // For a string of blanks, npos + 1 is 0 and everything is erased.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(shown, "FATAL ERROR: " + message);
  for (int row = 1; row <= Screen::rows; ++row) {
    EXPECT_TRUE(has_attribute(screen, 1, row, Screen::columns, light_grey_on_black)) << "row " << row;
  }
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_start_line, 6);
}

}  // namespace rizevevi::testing
