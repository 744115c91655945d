#include "screen/console.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "text/byte_runs.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {
// While long work writes to the screen, the terminal is brought up to date
// at most this often.
constexpr auto present_interval = std::chrono::milliseconds(33);
// Reading the clock costs more than writing a cell, so it is read once per
// this many cells; at 80 columns that is a dozen lines of text.
constexpr int cells_per_clock_reading = 1024;
}  // namespace

Console::Console(Screen& screen, Terminal& terminal) : screen_(screen), terminal_(terminal) {}

void Console::window(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > Screen::columns || bottom > Screen::rows || left > right ||
      top > bottom) {
    return;
  }
  left_ = left - 1;
  top_ = top - 1;
  right_ = right - 1;
  bottom_ = bottom - 1;
  screen_set_cursor_0based(top_, left_);
}

void Console::clear() {
  const Cell blank{U' ', attribute()};
  // One row is filled and copied to the others, which the compiler does
  // far faster than filling each.
  const int width = right_ - left_ + 1;
  for (int r = top_; r <= bottom_; ++r) {
    mend_wide_edges(r, left_, right_ + 1);
    Cell* const row = &screen_.at(r, left_);
    if (r == top_) {
      std::fill_n(row, width, blank);
    } else {
      std::copy_n(&screen_.at(top_, left_), width, row);
    }
  }
  screen_set_cursor_0based(top_, left_);
  present_now_and_then();
}

void Console::go_to(int column, int row) {
  if (column < 1 || row < 1 || left_ + column - 1 > right_ || top_ + row - 1 > bottom_) return;
  screen_set_cursor_0based(top_ + row - 1, left_ + column - 1);
}

int Console::column() const { return screen_.cursor_column - left_ + 1; }
int Console::row() const { return screen_.cursor_row - top_ + 1; }

void Console::text_colour(int colour) { foreground_ = colour & 0x0F; }
void Console::background(int colour) { background_ = colour & 0x07; }

namespace {
constexpr bool is_control(char c) { return c == '\r' || c == '\n' || c == 8 || c == 7; }

// The length of the run of glyphs at the start of the text; every control
// code is below 14.
std::size_t glyph_run(std::string_view text) {
  std::size_t run = 0;
  for (;;) {
    run += run_from(text.substr(run), 14);
    if (run == text.size() || is_control(text[run])) return run;
    ++run;
  }
}

// The length of the run of ASCII at the start of the text, eight bytes at a time.
std::size_t ascii_run(std::string_view text) {
  std::size_t run = 0;
  for (; run + sizeof(std::uint64_t) <= text.size(); run += sizeof(std::uint64_t)) {
    const std::uint64_t high = eight_bytes_at(text.data() + run) & byte_flags::highs;
    if (high != 0) return run + first_flagged(high);
  }
  while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
  return run;
}
}  // namespace

void Console::write(std::string_view text) {
  while (!text.empty()) {
    const std::size_t run = glyph_run(text);
    if (run == 0) {
      put_char(static_cast<std::uint8_t>(text.front()));
      text.remove_prefix(1);
      continue;
    }
    text.remove_prefix(glyphs(text.substr(0, run)));
  }
}

void Console::write_glyphs(std::string_view text) {
  while (!text.empty()) text.remove_prefix(glyphs(text));
}

void Console::write_code_page_437(std::string_view codes) {
  const TextEncoding encoding = std::exchange(encoding_, TextEncoding::code_page_437);
  write_glyphs(codes);
  encoding_ = encoding;
}

// The glyphs that fit on the cursor's row up to the window's right edge go in at once (in
// UTF-8, the ASCII among them); the rest, and a cursor past that edge or below the screen, are
// left to one_glyph(). Returns how many bytes were written.
std::size_t Console::glyphs(std::string_view text) {
  const int row = screen_.cursor_row, column = screen_.cursor_column;
  if (row >= Screen::rows || column > right_) return one_glyph(text);
  std::size_t fitting = std::min(text.size(), static_cast<std::size_t>(right_ - column + 1));
  if (encoding_ == TextEncoding::utf8) {
    fitting = ascii_run(text.substr(0, fitting));
    if (fitting == 0) return one_glyph(text);
  }
  mend_wide_edges(row, column, column + static_cast<int>(fitting));
  const std::array<Cell, 256>& cells = glyph_cells();
  Cell* cell = &screen_.at(row, column);
  for (std::size_t i = 0; i < fitting; ++i) cell[i] = cells[static_cast<std::uint8_t>(text[i])];
  screen_.cursor_column = column + static_cast<int>(fitting);
  if (screen_.cursor_column > right_) {
    screen_.cursor_column = left_;
    line_feed();
  }
  cells_since_clock_ += static_cast<int>(fitting) - 1;
  present_now_and_then();
  return fitting;
}

const std::array<Cell, 256>& Console::glyph_cells() {
  const std::uint8_t colours = attribute();
  if (glyph_cells_attribute_ != colours) {
    const std::array<char32_t, 256>& characters = code_page_437_cell_characters();
    for (std::size_t code = 0; code < glyph_cells_.size(); ++code)
      glyph_cells_[code] = Cell{characters[code], colours};
    glyph_cells_attribute_ = colours;
  }
  return glyph_cells_;
}

std::size_t Console::one_glyph(std::string_view text) {
  const ShownCharacter shown = shown_character(text, encoding_);
  glyph(shown);
  present_now_and_then();
  return shown.size;
}

void Console::put_char(std::uint8_t character) {
  switch (character) {
    case '\r':
      screen_.cursor_column = left_;
      break;
    case '\n':
      line_feed();
      break;
    case 8:
      if (screen_.cursor_column > left_) --screen_.cursor_column;
      break;
    case 7:
      terminal_.beep();
      break;
    default:
      glyph({code_page_437_cell_character(character), 1, 1});
  }
  present_now_and_then();
}

void Console::glyph(ShownCharacter shown) {
  // The BIOS cursor can be set off the screen; what is written there is lost.
  int& row = screen_.cursor_row;
  int& column = screen_.cursor_column;
  if (row >= Screen::rows || column >= Screen::columns) return;
  Cell blank{U' ', attribute()};
  if (shown.cells == 0) {
    if (column > left_) {
      cell_before_cursor().add_mark(shown.character);
      return;
    }
    blank.add_mark(shown.character);
    shown = {U' ', shown.size, 1};
  }
  if (shown.cells == 2 && right_ == left_) shown = {U'\uFFFD', shown.size, 1};
  if (shown.cells == 2 && (column >= right_ || column + 1 >= Screen::columns)) {
    // As on a terminal, a wide character that does not fit before the edge
    // starts the next row; the cell it skips is a blank in the current colours.
    mend_wide_edges(row, column, column + 1);
    screen_.at(row, column) = Cell{U' ', attribute()};
    column = left_;
    line_feed();
  }
  mend_wide_edges(row, column, column + shown.cells);
  if (shown.cells == 2) {
    screen_.at(row, column) = Cell{shown.character, attribute()};
    screen_.at(row, ++column) = Cell{U' ', attribute(), true};
  } else {
    blank.character = shown.character & 0x1FFFFF;
    screen_.at(row, column) = blank;
  }
  if (++column > right_) {
    column = left_;
    line_feed();
  }
}

Cell& Console::cell_before_cursor() {
  const int row = screen_.cursor_row;
  int before = screen_.cursor_column - 1;
  if (before > 0 && screen_.at(row, before).wide_right_half) --before;
  return screen_.at(row, before);
}

void Console::mend_wide_edges(int row, int first, int end) {
  if (first > 0 && first < Screen::columns && screen_.at(row, first).wide_right_half) {
    Cell& left_half = screen_.at(row, first - 1);
    left_half = Cell{U' ', left_half.attribute};
  }
  if (end < Screen::columns && screen_.at(row, end).wide_right_half) {
    Cell& right_half = screen_.at(row, end);
    right_half = Cell{U' ', right_half.attribute};
  }
}

void Console::line_feed() {
  if (screen_.cursor_row < bottom_) {
    ++screen_.cursor_row;
    return;
  }
  // Only the window scrolls; the new bottom row is blank in the current colours.
  for (int r = top_; r < bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) screen_.at(r, c) = screen_.at(r + 1, c);
  }
  for (int c = left_; c <= right_; ++c) screen_.at(bottom_, c) = Cell{' ', attribute()};
}

KeyPress Console::next_key() {
  if (pending_scan_) {
    // The scan code of an extended key whose 0 read_key() gave: read as a code, as it gives it.
    const KeyPress key{*pending_scan_, 0};
    pending_scan_.reset();
    return key;
  }
  present();
  if (held_) {
    const KeyPress key = *held_;
    held_.reset();
    return key;
  }
  for (;;) {
    const KeyPress key = terminal_.read_key();
    if (!dropped(key)) return key;
  }
}

int Console::read_key() {
  if (pending_scan_) {
    const int scan = *pending_scan_;
    pending_scan_.reset();
    return scan;
  }
  const KeyPress key = next_key();
  if (key.extended()) pending_scan_ = key.scan;
  return key.beyond_code_page() ? beyond_code_page_key : key.code;
}

bool Console::key_waiting() {
  if (pending_scan_ || held_) return true;
  while (terminal_.key_waiting()) {
    const KeyPress key = terminal_.read_key();
    if (dropped(key)) continue;
    held_ = key;
    return true;
  }
  return false;
}

void Console::wait_key() {
  // One key press at keyboard level: an extended key is consumed whole.
  if (read_key() == 0) read_key();
}

std::string Console::read_line(int capacity) {
  std::string text;
  const bool utf8 = encoding_ == TextEncoding::utf8;
  const auto length = [&] { return utf8 ? utf8_length(text) : text.size(); };
  for (;;) {
    const KeyPress key = next_key();
    if (key.code == key_code::enter) return text;
    if ((key.extended() && key.scan == scan_code::left) || key.code == key_code::backspace) {
      erase_last(text);
      continue;
    }
    if (key.extended() || static_cast<int>(length()) >= capacity - 1) continue;
    if (!utf8 || (key.character == 0 && key.code < 0x80)) {
      text.push_back(static_cast<char>(key.code));
      put_char(key.code);
    } else {
      // A key the script gives only as its code is the glyph of that code.
      const std::string typed =
          utf8_of(key.character != 0 ? key.character : code_page_437_cell_character(key.code));
      text += typed;
      write_glyphs(typed);
    }
  }
}

// Erases the last character of the text and its cells: one, two for a wide
// character, and for a mark the mark in the cell before the cursor.
void Console::erase_last(std::string& text) {
  if (text.empty()) return;
  if (encoding_ == TextEncoding::code_page_437) {
    text.pop_back();
    write("\b \b");
    return;
  }
  const std::size_t start = utf8_boundary_before(text, text.size() - 1);
  const ShownCharacter shown = shown_character(std::string_view(text).substr(start), encoding_);
  text.erase(start);
  if (shown.cells == 2) {
    write("\b\b  \b\b");
  } else if (shown.cells == 1) {
    write("\b \b");
  } else if (screen_.cursor_column > left_ && screen_.cursor_row < Screen::rows) {
    cell_before_cursor().remove_mark(shown.character);
  }
}

void Console::standard_output_print(std::string_view text) {
  // DOS wrote standard output through the BIOS at the cursor over the whole
  // screen, whatever window was selected, a line feed ending the line.
  const int left = left_, top = top_, right = right_, bottom = bottom_;
  left_ = 0;
  top_ = 0;
  right_ = Screen::columns - 1;
  bottom_ = Screen::rows - 1;
  for (;;) {
    const std::size_t end = text.find('\n');
    write(text.substr(0, end));
    if (end == std::string_view::npos) break;
    put_char('\r');
    put_char('\n');
    text.remove_prefix(end + 1);
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
}

void Console::set_cursor_shape(std::uint16_t start_line) {
  screen_.cursor_start_line = static_cast<std::uint8_t>(start_line & 0xFF);
}

void Console::screen_set_cursor_0based(int row, int column) {
  screen_.cursor_row = row & 0xFF;
  screen_.cursor_column = column & 0xFF;
}

void Console::screen_write_cells(std::uint8_t character, std::uint8_t attribute, std::uint16_t count) {
  int r = screen_.cursor_row, c = screen_.cursor_column;
  for (std::uint16_t i = 0; i < count && r < Screen::rows; ++i) {
    if (c >= Screen::columns) {
      c = 0;
      ++r;
      if (r >= Screen::rows) break;
    }
    mend_wide_edges(r, c, c + 1);
    screen_.at(r, c++) = Cell{code_page_437_cell_character(character), attribute};
  }
}

void Console::present() {
  terminal_.show(screen_);
  last_shown_ = std::chrono::steady_clock::now();
}

void Console::present_now_and_then() {
  if (++cells_since_clock_ < cells_per_clock_reading) return;
  cells_since_clock_ = 0;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_shown_ >= present_interval) {
    terminal_.show(screen_);
    last_shown_ = now;
  }
}

}  // namespace rizevevi
