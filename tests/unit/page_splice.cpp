// A correction spliced into the page, where the text lands in the document
// window, and what is shown again of a page longer than the window.
#include "check/page_splice.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_names.hpp"
#include "support/text_lines.hpp"

namespace rizevevi {

std::ostream& operator<<(std::ostream& out, const TextPlace& place) {
  return out << "column " << place.column << " row " << place.row;
}

namespace {

struct PlaceCase {
  std::string text;
  TextPlace after;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class PlaceAfter : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceAfter, FollowsTheRulesOfTheShowing) {
  EXPECT_EQ(place_after(TextPlace{}, GetParam().text), GetParam().after)
      << ::testing::PrintToString(GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceAfter,
    ::testing::Values(PlaceCase{"", {1, 1}}, PlaceCase{"abc", {4, 1}}, PlaceCase{"\t", {9, 1}},
                      PlaceCase{"ab\t", {11, 1}}, PlaceCase{std::string(79, 'x'), {80, 1}},
                      PlaceCase{std::string(80, 'x'), {1, 2}}, PlaceCase{std::string(76, 'x') + "\t", {5, 2}},
                      PlaceCase{"ab\ncd", {3, 2}}, PlaceCase{"\n\n", {1, 3}}, PlaceCase{"ab\b", {2, 1}},
                      PlaceCase{"\b", {1, 1}}, PlaceCase{std::string(80, 'x') + "\b", {1, 2}},
                      PlaceCase{"a\ab", {3, 1}}, PlaceCase{std::string("a\0b", 3), {4, 1}},
                      PlaceCase{"ab\rc", {2, 1}}, PlaceCase{std::string(20 * 80, 'x'), {1, 21}}));

// Text from every column of a row: the same place as its characters taken
// one at a time, runs of glyphs that wrap more than once included.
TEST(PlaceAfterText, LandsWhereItsCharactersOneAtATimeLand) {
  for (const std::string& text : {std::string("word"), std::string(79, 'x'), std::string(80, 'x'),
                                  std::string(170, 'x'), "ab\tcd" + std::string(90, 'x') + "\b\ref\ngh\ai"}) {
    for (int column = 1; column <= document_columns; ++column) {
      const TextPlace start{column, 3};
      TextPlace expected = start;
      for (const char c : text) expected = place_after(expected, c);
      EXPECT_EQ(place_after(start, text), expected) << "from column " << column << ": " << text;
    }
  }
}

struct SpliceCase {
  const char* name;
  std::string page;
  std::size_t word_start;
  std::string replacement;
  std::string spliced;
  std::size_t scan_position;
  TextPlace echo;
};

void PrintTo(const SpliceCase& c, std::ostream* out) { *out << c.name; }

const SpliceCase splice_cases[] = {
    {"shorter word", "Thhe cat\n", 0, "The", "The cat\n", 4, {5, 1}},
    {"longer word", "Te cat\n", 0, "The", "The cat\n", 4, {5, 1}},
    {"same word again", "abc def", 0, "abc", "abc def", 4, {5, 1}},
    {"line feed separator: next row", "a recieve\nnext\n", 2, "receive", "a receive\nnext\n", 10, {1, 2}},
    {"shorter at a line end", "a recieve\nnext\n", 2, "recv", "a recv\nnext\n", 7, {1, 2}},
    {"trailing hyphen kept", "goood-\nbye\n", 0, "good", "good-\nbye\n", 6, {1, 2}},
    {"after a TAB", "\tTeh x", 1, "The", "\tThe x", 5, {13, 1}},
    {"last word, no separator", "x Thhe", 2, "The", "x The", 5, {6, 1}},
    {"correction with a blank", "alot more", 0, "a lot", "a lot more", 6, {7, 1}},
    {"growing word wraps the row",
     std::string(76, 'a') + " Teh cat",
     77,
     "Thee",
     std::string(76, 'a') + " Thee cat",
     82,
     {3, 2}},
};

class SpliceWord : public ::testing::TestWithParam<SpliceCase> {};

TEST_P(SpliceWord, ReplacesTheWordAndGoesOnBehindIt) {
  const SpliceCase& c = GetParam();
  std::string page = c.page;
  const ScannedRun run = scan_run(page, c.word_start);
  const std::size_t scan_position = splice_word(page, run, c.replacement);
  EXPECT_EQ(page, c.spliced);
  EXPECT_EQ(scan_position, c.scan_position);
  const PageShowing showing = page_showing(page, scan_position);
  EXPECT_EQ(showing.echo, c.echo);
  // A page that fits the window is shown whole, from its top-left cell.
  EXPECT_EQ(showing.first, 0u);
  EXPECT_EQ(showing.last, page.size());
  EXPECT_EQ(showing.start, (TextPlace{1, 1}));
}

INSTANTIATE_TEST_SUITE_P(Cases, SpliceWord, ::testing::ValuesIn(splice_cases), testing::NamedByCase{});

std::string shown(const std::string& page, const PageShowing& showing) {
  return page.substr(showing.first, showing.last - showing.first);
}

TEST(PageShowing, LongerPageWithTheScanPositionOnItsLastTwentyRowsShowsThemAsScrolled) {
  // 22 lines end with the cursor on row 23: the last 20 rows are rows 4 to 23.
  const std::string page = testing::repeated("x\n", 22);
  const PageShowing showing = page_showing(page, 2 * 9);  // start of row 10
  EXPECT_EQ(shown(page, showing), testing::repeated("x\n", 19));
  EXPECT_EQ(showing.start, (TextPlace{1, 1}));
  EXPECT_EQ(showing.echo, (TextPlace{1, 7}));
}

TEST(PageShowing, ScanPositionOnARowThatWouldScrollAwayBecomesTheFirstRow) {
  const std::string page = testing::repeated("ab\n", 22);
  const PageShowing showing = page_showing(page, 3 + 1);  // row 2, column 2
  // Rows 2 to 21; the line feed of row 21 would scroll the window and waits for the echo.
  EXPECT_EQ(shown(page, showing), testing::repeated("ab\n", 19) + "ab");
  EXPECT_EQ(showing.start, (TextPlace{1, 1}));
  EXPECT_EQ(showing.echo, (TextPlace{2, 1}));
}

TEST(PageShowing, ShowingStopsBeforeTheCellThatWouldScrollTheWindow) {
  // 21 full rows: the 1,600th character fills the last cell of row 20 and
  // moves the cursor on to row 21.
  const std::string page = std::string(21 * 80, 'x');
  const PageShowing showing = page_showing(page, 0);
  EXPECT_EQ(showing.last, 20u * 80 - 1);
  EXPECT_EQ(showing.echo, (TextPlace{1, 1}));
}

// With --utf8 a wide character that does not fit in row 1's last column is
// drawn at the start of row 2; shown from row 2, it is shown.
TEST(PageShowing, AWideCharacterWrappedOntoTheFirstRowShownIsShown) {
  const std::string page = std::string(79, 'a') + "中b\n" + testing::repeated("x\n", 18);
  const PageShowing showing = page_showing(page, page.size(), TextEncoding::utf8);
  EXPECT_EQ(showing.first, 79u);
  EXPECT_EQ(showing.start, (TextPlace{1, 1}));
  EXPECT_EQ(showing.echo, (TextPlace{1, 20}));
  EXPECT_EQ(shown(page, showing), page.substr(79));
}

// In UTF-8 the page is laid out a character at a time: é is one cell, not two.
TEST(PageShowing, InUtf8TheScanPositionIsCountedInCells) {
  const std::string page = "café wrod\n";
  EXPECT_EQ(page_showing(page, 6, TextEncoding::utf8).echo, (TextPlace{6, 1}));
  EXPECT_EQ(page_showing(page, 6).echo, (TextPlace{7, 1}));
}

TEST(PageShowing, RowThatBeginsInsideATabStartsAtTheTabsEnd) {
  // Row 1: 79 letters and one blank of the TAB; row 2: its other seven blanks,
  // then the word; 21 more lines make the page scroll.
  const std::string page = std::string(79, 'a') + "\tTeh\n" + testing::repeated("x\n", 21);
  const std::size_t word = 80;
  const PageShowing showing = page_showing(page, word);
  EXPECT_EQ(showing.first, word);
  EXPECT_EQ(showing.start, (TextPlace{8, 1}));
  EXPECT_EQ(showing.echo, (TextPlace{8, 1}));
  EXPECT_EQ(shown(page, showing), "Teh\n" + testing::repeated("x\n", 18) + "x");
}

}  // namespace
}  // namespace rizevevi
