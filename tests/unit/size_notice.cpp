// The notice a terminal too small for the screen shows: its text, and how it
// breaks and is cut on narrow and short terminals.
#include "platform/size_notice.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizevevi {
namespace {

struct NoticeCase {
  TerminalSize size;
  std::vector<std::string> lines;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.size.columns << "x" << c.size.rows; }

class SizeNotice : public testing::TestWithParam<NoticeCase> {};

TEST_P(SizeNotice, StandsFromTheTopLeft) { EXPECT_EQ(size_notice_lines(GetParam().size), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Sizes, SizeNotice,
                         testing::Values(
                             // A line each wherever each fits.
                             NoticeCase{{60, 20},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is 60x20",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             NoticeCase{{80, 23},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is 80x23",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             NoticeCase{{79, 25},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is 79x25",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             NoticeCase{{200, 3},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is 200x3",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             NoticeCase{{52, 2},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is 52x2",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             // Broken between words on a narrower one.
                             NoticeCase{{51, 3},
                                        {"RIZEVEVI needs a terminal of 80x24; this one is", "51x3",
                                         "Ctrl-C quits and leaves the document as it was."}},
                             NoticeCase{{40, 10},
                                        {"RIZEVEVI needs a terminal of 80x24; this", "one is 40x10",
                                         "Ctrl-C quits and leaves the document as", "it was."}},
                             NoticeCase{
                                 {10, 14},
                                 {"RIZEVEVI", "needs a", "terminal", "of 80x24;", "this one", "is 10x14",
                                  "Ctrl-C", "quits and", "leaves the", "document", "as it was."}},
                             // A word wider than the terminal cut at its edge; the rows below the
                             // terminal left out, the way out first.
                             NoticeCase{{6, 3}, {"RIZEVE", "needs", "a"}},
                             NoticeCase{{51, 1}, {"RIZEVEVI needs a terminal of 80x24; this one is"}},
                             NoticeCase{{1, 2}, {"R", "n"}}));

}  // namespace
}  // namespace rizevevi
