#pragma once
// The text console the program writes to: windows, cursor, colours and the
// line rules of DOS console output, drawn into the Screen's cells; keys read
// as DOS key codes. The screen goes out to the terminal whenever the program
// waits for a key or shows a progress message, and otherwise at most about
// 30 times a second, so long work is never bound by terminal output.
// Columns and rows count from 1, as the screen is counted; the one call that
// counts from 0, as the video BIOS does, says so in its name.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal.hpp"
#include "platform/video_memory.hpp"
#include "screen/regions.hpp"
#include "text/shown_characters.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

namespace colour {
inline constexpr int black = 0, blue = 1, green = 2, red = 4, light_grey = 7, white = 15;
// The background the program asks for as 15, which shows as light grey.
inline constexpr int light_grey_background = white;
}  // namespace colour

// Start scan lines of the cursor shape; the end line is always 7.
namespace cursor_shape {
inline constexpr std::uint16_t hidden = 32;    // bit 5 set: no cursor
inline constexpr std::uint16_t underline = 6;  // lines 6 to 7
}  // namespace cursor_shape

class Console {
 public:
  Console(Screen& screen, Terminal& terminal);

  // How the text written is read: code page 437, each byte its glyph (the
  // default), or UTF-8. Set once, before anything is written.
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }
  TextEncoding encoding() const { return encoding_; }

  // Screen columns and rows, 1-based; the cursor goes to the window's top-left.
  void window(int left, int top, int right, int bottom);
  void window(const Region& region) { window(region.left, region.top, region.right, region.bottom); }
  // Fills the window with blanks in the current colours; cursor to column 1, row 1.
  void clear();
  // Window-relative, 1-based; a place outside the window is ignored.
  void go_to(int column, int row);
  int column() const;
  int row() const;
  void text_colour(int colour);
  // Only the low three bits count: 15 gives light grey.
  void background(int colour);

  // Carriage return, line feed, backspace and bell act; every other code is a glyph.
  // In UTF-8 each character takes a cell, a wide one two (one that does not
  // fit before the window's right edge goes to the next row), and a
  // combining mark or another character of no width joins the cell before
  // the cursor (at the window's left edge it takes a blank cell of its own).
  void write(std::string_view text);
  // Every code a glyph, as write() puts the text when it holds none of the four.
  void write_glyphs(std::string_view text);
  // Code page 437 codes, each its glyph whatever the encoding: the program's
  // own line drawing.
  void write_code_page_437(std::string_view codes);
  template <typename... Pieces>
  void print(const Pieces&... pieces) {
    (write(std::string_view(pieces)), ...);
  }
  // One byte: a control code acts as in write(); any other byte is its
  // glyph, and in UTF-8 a byte from 128 up, alone no UTF-8, is its code
  // page 437 glyph.
  void put_char(std::uint8_t character);

  // read_key()'s code for a typed character the code page lacks; only with
  // UTF-8 (the default drops such a key, as DOS had none).
  static constexpr int beyond_code_page_key = 256;

  // A DOS key code: an extended key gives 0, then its scan code at the next call.
  int read_key();
  bool key_waiting();
  void wait_key();
  // Echoed line input of at most capacity - 1 characters; Enter ends it.
  // Backspace and Left-arrow erase the last character; other extended keys
  // are ignored; every other key, Escape and Tab included, is kept. With
  // UTF-8 a typed character is its UTF-8 bytes, the capacity counts
  // characters, and erasing a wide character clears its two cells.
  std::string read_line(int capacity);

  // Standard output as DOS showed it: at the cursor on the full screen,
  // outside any window, a line feed ending the line.
  void standard_output_print(std::string_view text);

  // Video BIOS services: cursor shape (service 01h), cursor position
  // (02h), counted from 0 as the BIOS counts it, and cells written at the
  // cursor without moving it (09h).
  void set_cursor_shape(std::uint16_t start_line);
  void screen_set_cursor_0based(int row, int column);
  void screen_write_cells(std::uint8_t character, std::uint8_t attribute, std::uint16_t count);

  // Sends the screen to the terminal now.
  void present();

  std::uint8_t attribute() const { return attribute_of(foreground_, background_); }
  // The cell attribute that text_colour(text) and background(back) give.
  static constexpr std::uint8_t attribute_of(int text, int back) {
    return static_cast<std::uint8_t>((back & 0x07) * 16 + (text & 0x0F));
  }
  Screen& screen() { return screen_; }

 private:
  KeyPress next_key();
  // A key the run cannot read: in the default, a character the code page lacks.
  bool dropped(const KeyPress& key) const {
    return key.beyond_code_page() && encoding_ == TextEncoding::code_page_437;
  }
  void erase_last(std::string& text);
  // The cell a mark joins: the one left of the cursor, a wide character's
  // own for its right half. The cursor is past the window's left edge.
  Cell& cell_before_cursor();
  void glyph(ShownCharacter shown);
  std::size_t glyphs(std::string_view text);
  std::size_t one_glyph(std::string_view text);
  // Before cells first..end - 1 of a row are written over: the other half
  // of a wide character cut there becomes a blank.
  void mend_wide_edges(int row, int first, int end);
  void line_feed();
  void present_now_and_then();
  // The cells of the 256 codes in the current colours.
  const std::array<Cell, 256>& glyph_cells();

  Screen& screen_;
  Terminal& terminal_;
  TextEncoding encoding_ = TextEncoding::code_page_437;
  int left_ = 0, top_ = 0, right_ = Screen::columns - 1, bottom_ = Screen::rows - 1;  // 0-based
  int foreground_ = colour::light_grey;
  int background_ = colour::black;
  std::optional<std::uint8_t> pending_scan_;
  // A key key_waiting() has taken from the terminal, to be read next.
  std::optional<KeyPress> held_;
  std::chrono::steady_clock::time_point last_shown_{};
  int cells_since_clock_ = 0;
  // Text is written in one pair of colours at a time: the cells of the
  // codes are made once for it, and a run of glyphs is a copy from them.
  std::array<Cell, 256> glyph_cells_{};
  std::optional<std::uint8_t> glyph_cells_attribute_;
};

}  // namespace rizevevi
