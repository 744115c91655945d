// The console with --utf8: characters, wide characters, marks and bytes that
// are not UTF-8, seen in the screen cells; and the default, which reads every
// byte as its code page 437 glyph whatever it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/console.hpp"
#include "support/case_names.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

using testing::row_trimmed;
using testing::ScriptedTerminal;

struct WriteCase {
  const char* name;
  int column;  // where the writing starts on row 1
  std::string text;
  std::vector<std::string> rows;  // rows 1 and on as row_trimmed reads them
  int cursor_column, cursor_row;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class Utf8Write : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Utf8Write, PutsEachCharacterInItsCells) {
  const WriteCase& c = GetParam();
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  // Has to come before the writing: until then the console reads each byte as a code page 437
  // glyph.
  console.set_encoding(TextEncoding::utf8);
  console.go_to(c.column, 1);
  console.write(c.text);
  for (std::size_t row = 0; row < c.rows.size(); ++row) {
    EXPECT_EQ(row_trimmed(screen, static_cast<int>(row) + 1), c.rows[row]) << "row " << row + 1;
  }
  EXPECT_EQ(console.column(), c.cursor_column);
  EXPECT_EQ(console.row(), c.cursor_row);
}

// In the last case two wide characters leave the cursor in column 5, and each backspace moves one
// cell, to column 3. There y replaces the left half of the second character, whose right half
// turns blank. In the case with three marks the cell has room for two; the third is dropped and
// the cursor does not move for it. A broken sequence falls back byte by byte: \xC3 before ( is ├,
// while the well-formed \xC2\x85 is one replacement character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Write,
    ::testing::Values(
        WriteCase{"accented letters take a cell each", 1, "café über", {"café über"}, 10, 1},
        WriteCase{"a wide character takes two cells", 1, "a中b", {"a中b"}, 5, 1},
        WriteCase{"a mark joins the cell before it", 1, "e\u0301x", {"e\u0301x"}, 3, 1},
        WriteCase{"a mark after a wide character joins it", 1, "中\u0301x", {"中\u0301x"}, 4, 1},
        WriteCase{"a zero-width space joins the cell before it", 1, "a\u200Bb", {"a\u200Bb"}, 3, 1},
        WriteCase{"a mark at column 1 takes a blank cell", 1, "\u0301a", {" \u0301a"}, 3, 1},
        WriteCase{"marks beyond the cell's room are not shown",
                  1,
                  "e\u0301\u0323\u0302x",
                  {"e\u0301\u0323x"},
                  3,
                  1},
        WriteCase{"a wide character in the last column goes to the next row, leaving a blank",
                  79,
                  "a中",
                  {std::string(78, ' ') + "a", "中"},
                  3,
                  2},
        WriteCase{"a wide character in the last two columns fits",
                  79,
                  "中b",
                  {std::string(78, ' ') + "中", "b"},
                  2,
                  2},
        WriteCase{"a mark at column 1 after a wrap takes a blank cell",
                  80,
                  "x\u0301",
                  {std::string(79, ' ') + "x", " \u0301"},
                  2,
                  2},
        WriteCase{"bytes that are not UTF-8 are their code page 437 glyphs",
                  1,
                  "caf\x82 \xC3( \xFF\xFE\xE4\xB8",
                  {"caf\u00e9 \u251c( \u00a0\u25a0\u03a3\u2555"},
                  13,
                  1},
        WriteCase{"a C1 control shows as the replacement character", 1, "a\xC2\x85z", {"a\uFFFDz"}, 4, 1},
        WriteCase{"a line separator shows as the replacement character", 1, "a\u2028z", {"a\uFFFDz"}, 4, 1},
        WriteCase{"control codes below 32 are glyphs, as in the default", 1, "\x01\x1b\x7f", {"☺←⌂"}, 4, 1},
        WriteCase{"carriage return, line feed and backspace act", 1, "中中\b\by\r\nz", {"中y", "z"}, 2, 2}),
    testing::NamedByCase{});

TEST(Utf8Write, AWideCharacterIsItsCellAndARightHalf) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.text_colour(colour::white);
  console.background(colour::red);
  console.write("中");
  // Red, 4, is the high half of the attribute and white, 15, the low half, which makes 0x4F. The
  // right half holds a blank in the same colours and differs by its flag.
  EXPECT_EQ(screen.at(0, 0), (Cell{U'中', 0x4F}));
  EXPECT_EQ(screen.at(0, 1), (Cell{U' ', 0x4F, true}));
  EXPECT_EQ(screen.at(0, 2), Cell{});
}

// Writing over one half of a wide character leaves no half behind.
TEST(Utf8Write, WritingOverHalfAWideCharacterBlanksTheOtherHalf) {
  // The three characters fill columns 1-2, 3-4 and 5-6. The x in column 2 blanks column 1, the y
  // in column 5 blanks column 6, and the é in column 4 blanks column 3, which leaves " x éy".
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.write("中字語");
  console.go_to(2, 1);
  console.write("x");
  console.go_to(5, 1);
  console.write("y");
  console.go_to(4, 1);
  console.write("é");
  EXPECT_EQ(row_trimmed(screen, 1), " x éy");
  for (int column = 0; column < 6; ++column) EXPECT_FALSE(screen.at(0, column).wide_right_half) << column;
}

// The wide characters stand in columns 9-10 and 12-13, so a window over columns 10 to 12 cuts
// both. Clearing it must also blank column 9, a left half, and column 13, a right half, though
// both lie outside.
TEST(Utf8Write, ClearingAWindowBlanksTheHalfOutsideIt) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.go_to(9, 1);
  console.write("中a字");
  console.window(10, 1, 12, 3);
  console.clear();
  EXPECT_EQ(row_trimmed(screen, 1), "");
  for (int column = 0; column < 14; ++column) EXPECT_FALSE(screen.at(0, column).wide_right_half) << column;
}

// Going on to the next row would never make room for two cells here, so a one-cell character takes
// the place and the cursor wraps to row 2.
TEST(Utf8Write, AWideCharacterInAOneColumnWindowIsTheReplacementCharacter) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.window(5, 1, 5, 3);
  console.write("中");
  EXPECT_EQ(row_trimmed(screen, 1), "    \uFFFD");
  EXPECT_EQ(console.row(), 2);
}

// The window scrolls as one: wide characters and marks move up with their rows.
TEST(Utf8Write, ScrollingCarriesCellsWhole) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.window(1, 1, 80, 2);
  // The third line scrolls the two-row window once, which takes "first" away and brings the second
  // line to row 1. The right half and the mark must come along, as the cells at columns 1 and 2,
  // counted from 0, show.
  console.write("first\r\n中e\u0301\r\nthird");
  EXPECT_EQ(row_trimmed(screen, 1), "中e\u0301");
  EXPECT_EQ(row_trimmed(screen, 2), "third");
  EXPECT_TRUE(screen.at(0, 1).wide_right_half);
  EXPECT_EQ(screen.at(0, 2).marks[0], U'\u0301');
}

// Bytes given one at a time are not gathered into a character: C3 A9 would be é in write, but here
// it is two glyphs.
TEST(Utf8Write, PutCharTakesAByteFrom128AsItsGlyph) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.put_char(0xC3);
  console.put_char(0xA9);
  EXPECT_EQ(row_trimmed(screen, 1), "├⌐");
}

struct LineCase {
  const char* name;
  std::string typed;  // each UTF-8 character one key; \b is Backspace, \x1f is Left
  int capacity;
  std::string text, echoed;  // echoed: row 1 as row_trimmed reads it
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class Utf8ReadLine : public ::testing::TestWithParam<LineCase> {};

// The typed text is cut at its control characters. The stretch before each one goes in as typed
// characters and the control itself as a key press, so "a中\bb" becomes a, 中, Backspace, b.
TEST_P(Utf8ReadLine, TakesCharactersAndErasesThemWhole) {
  const LineCase& c = GetParam();
  Screen screen;
  ScriptedTerminal terminal;
  std::string_view typed = c.typed;
  while (!typed.empty()) {
    const std::size_t control = typed.find_first_of("\b\x1f");
    // Typed before the test for npos, so that the stretch after the last control is not lost; with
    // npos, substr takes all that remains.
    terminal.type(typed.substr(0, control));
    if (control == std::string_view::npos) break;
    if (typed[control] == '\b') {
      terminal.press(testing::backspace);
    } else {
      terminal.press_extended(scan_code::left);
    }
    typed.remove_prefix(control + 1);
  }
  // Enter ends read_line, so it has to be in the script before the line is read.
  terminal.press(testing::enter);
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  console.go_to(3, 1);
  EXPECT_EQ(console.read_line(c.capacity), c.text);
  EXPECT_EQ(row_trimmed(screen, 1), c.echoed);
  // An erase that blanked one cell of a wide character would leave a right half with no wide
  // character on its left, which the text of the row alone might not show.
  for (int column = 0; column < Screen::columns; ++column) {
    const Cell& cell = screen.at(0, column);
    if (cell.wide_right_half) {
      EXPECT_EQ(character_cells(screen.at(0, column - 1).character), 2) << column;
    }
  }
}

// The capacity counts characters, less one, not bytes or cells: 5 keeps éé中中, which is 10 bytes,
// and drops a and b. Erasing one 中 then leaves room for x. A typed mark is erased by itself: after
// e, U+0301 and Backspace the e remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ReadLine,
    ::testing::Values(
        LineCase{"characters beyond ASCII are kept as UTF-8", "wé中ö€", 30, "wé中ö€", "  wé中ö€"},
        LineCase{"backspace erases a wide character's two cells", "a中\bb", 30, "ab", "  ab"},
        LineCase{"backspace erases an accented letter", "né\b\bx", 30, "x", "  x"},
        LineCase{"left erases as backspace does", "中é\x1f\x1fz", 30, "z", "  z"},
        LineCase{"a typed mark joins the letter and is erased from it", "e\u0301\bs", 30, "es", "  es"},
        LineCase{"the capacity counts characters", "éé中中ab", 5, "éé中中", "  éé中中"},
        LineCase{"erasing makes room for another character", "éé中中\bx", 5, "éé中x", "  éé中x"}),
    testing::NamedByCase{});

TEST(DefaultReadLine, ACharacterTheCodePageLacksIsNoKey) {
  Screen screen;
  ScriptedTerminal terminal;
  terminal.type("é€中b");
  terminal.press(testing::enter);
  Console console(screen, terminal);
  console.go_to(3, 1);
  // The literal is split because b is a hexadecimal digit and would be read as part of the escape
  // \x82. That byte is é in the code page; € and 中 have no code and leave neither text nor echo.
  EXPECT_EQ(console.read_line(30),
            "\x82"
            "b");
  EXPECT_EQ(row_trimmed(screen, 1), "  éb");
}

// To answer, key_waiting has to take the € from the terminal and drop it, hence no keys left. An
// answer of true would promise a key that read_key could not return.
TEST(DefaultKeys, ACharacterTheCodePageLacksIsNotWaiting) {
  Screen screen;
  ScriptedTerminal terminal;
  terminal.add({typed_character(U'€'), testing::ScriptKey::Arrival::typed_ahead});
  Console console(screen, terminal);
  EXPECT_FALSE(console.key_waiting());
  EXPECT_EQ(terminal.keys_left(), 0U);
}

// With UTF-8 on, the € is reported by a value of its own instead of being dropped. A character the
// code page has still arrives as its code, so é is 130 and not its UTF-8 bytes.
TEST(Utf8Keys, ACharacterTheCodePageLacksIsAKeyOfItsOwn) {
  Screen screen;
  ScriptedTerminal terminal;
  terminal.add({typed_character(U'€'), testing::ScriptKey::Arrival::typed_ahead});
  terminal.type("é");
  Console console(screen, terminal);
  console.set_encoding(TextEncoding::utf8);
  EXPECT_TRUE(console.key_waiting());
  EXPECT_EQ(console.read_key(), Console::beyond_code_page_key);
  EXPECT_EQ(console.read_key(), 130);
}

// The default shows UTF-8 as DOS did: each byte its own glyph.
TEST(DefaultWrite, EveryByteIsItsCodePage437Glyph) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  // The bytes number 2 for é, 3 for 中, 2 for the mark and 2 for the last pair. That makes nine
  // glyphs in nine cells, with the cursor in column 10.
  console.write("é中\u0301\xC2\x85");
  EXPECT_EQ(row_trimmed(screen, 1), "├⌐Σ╕¡╠ü┬à");
  EXPECT_EQ(console.column(), 10);
}

}  // namespace
}  // namespace rizevevi
