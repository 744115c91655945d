// Which terminal sizes show the screen: at least 80 columns and 24 rows.
#include "platform/terminal_size.hpp"

#include <gtest/gtest.h>

namespace rizevevi {
namespace {

struct SizeCase {
  TerminalSize size;
  bool fits;
};

// GoogleTest finds this through the namespace of SizeCase and prints a failing case as, say, 80x23
// in place of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.size.columns << "x" << c.size.rows; }

class ScreenFits : public testing::TestWithParam<SizeCase> {};

TEST_P(ScreenFits, OnlyWithEveryRowAndColumn) { EXPECT_EQ(screen_fits(GetParam().size), GetParam().fits); }

// The border is taken from both sides: 80x24 fits, 80x23 and 79x24 are each short by one. Room to
// spare one way does not make up for the other, so 200x23 and 79x60 fail.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFits,
                         testing::Values(SizeCase{{80, 25}, true}, SizeCase{{81, 25}, true},
                                         SizeCase{{80, 26}, true}, SizeCase{{200, 60}, true},
                                         SizeCase{{80, 24}, true}, SizeCase{{200, 24}, true},
                                         SizeCase{{80, 23}, false}, SizeCase{{79, 25}, false},
                                         SizeCase{{79, 24}, false}, SizeCase{{200, 23}, false},
                                         SizeCase{{79, 60}, false}, SizeCase{{1, 1}, false}));

struct ShownCase {
  TerminalSize size;
  int rows;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.size.columns << "x" << c.size.rows; }

class RowsShown : public testing::TestWithParam<ShownCase> {};

TEST_P(RowsShown, FromTheTopAndNoMoreThanTheScreenHas) {
  EXPECT_EQ(rows_shown(GetParam().size), GetParam().rows);
}

// Rows stop at 25, one more than the 24 a fitting screen needs: 100x30 shows 25. A terminal too
// short to fit still gives its own count, 3 for 80x3.
INSTANTIATE_TEST_SUITE_P(Sizes, RowsShown,
                         testing::Values(ShownCase{{80, 24}, 24}, ShownCase{{80, 25}, 25},
                                         ShownCase{{100, 30}, 25}, ShownCase{{80, 3}, 3},
                                         ShownCase{{80, 0}, 0}));

}  // namespace
}  // namespace rizevevi
