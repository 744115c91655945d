#include "platform/ncurses/ncurses_terminal.hpp"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/exit_screen.hpp"
#include "platform/key_decoder.hpp"
#include "platform/ncurses/terminal_glyphs.hpp"
#include "platform/ncurses/terminal_modes.hpp"
#include "platform/size_notice.hpp"
#include "platform/terminal_size.hpp"
#include "platform/zeroed_memory.hpp"
#include "text/shown_characters.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

// The set-up takes some 640 KB of address space (the locale's character
// tables, the terminfo entry, curses's screens), and not every allocation in
// it fails in order: the locale falls back quietly to one without UTF-8,
// setupterm ends the process with "Out of memory", and the first capability
// lookup crashes where its table of names finds no room. So it starts only
// with room for all of it and a margin; room beyond that would only refuse
// runs that had enough.
constexpr std::size_t set_up_room = 768 * 1024;

// How long the input must stay quiet after an escape byte before it counts
// as the Escape key rather than the start of a sequence.
constexpr int escape_delay_ms = 100;

class NcursesTerminal final : public Terminal {
 public:
  NcursesTerminal() = default;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;
  ~NcursesTerminal() override;

  // Says why not when the terminal cannot be set up.
  std::string set_up(bool monochrome);

  void show(const Screen& screen) override;
  KeyPress read_key() override;
  bool key_waiting() override;
  void beep() override;

 private:
  cchar_t curses_cell(const Screen& screen, int row, int column);
  // Cells first..end - 1 of the row, as the screen has them.
  void draw_run(const Screen& screen, int row, int first, int end);
  TerminalSize size() const { return {getmaxx(stdscr), getmaxy(stdscr)}; }
  // While the screen does not fit, the size notice stands in its place and
  // the keys typed are dropped.
  bool fits() const { return screen_fits(size()); }
  void show_size_notice();
  bool place_cursor(const Screen& screen);
  void repaint_all();
  void handle_signals();
  void resize();
  bool pump(int timeout_ms);

  TerminalModes modes_;
  std::array<TerminalGlyph, 256> glyphs_{};
  KeyDecoder decoder_;
  std::optional<Screen> last_;  // what the terminal shows
  bool notice_shown_ = false;
};

// What the program left on its screen (a cleared screen, or the fatal-error
// banner) is what the user sees after the run; a run that never showed its
// screen (a refusal at start-up) leaves the terminal as it found it.
NcursesTerminal::~NcursesTerminal() {
  if (last_) modes_.leave(exit_screen_bytes(*last_, size(), modes_.clear_screen()));
}

std::string NcursesTerminal::set_up(bool monochrome) {
  std::string why_not = modes_.enter(monochrome);
  if (why_not.empty()) glyphs_ = terminal_glyphs(modes_.utf8());
  return why_not;
}

namespace {

// Whether the terminal shows the character itself in the cells the screen
// gives it: a wide character only in a UTF-8 locale, and only where the
// locale's widths agree, so that nothing after it on the row moves.
bool drawn_whole(char32_t character, bool utf8) {
  const int cells = character_cells(character);
  return (cells == 1 || utf8) && locale_shows(static_cast<wchar_t>(character), cells);
}

}  // namespace

// A code page 437 glyph is drawn as the locale allows (its own glyph, line
// drawing or a stand-in); any other character as itself with its marks
// where the terminal shows it whole, a wide one once over its two cells,
// and otherwise as a stand-in in each of its cells.
cchar_t NcursesTerminal::curses_cell(const Screen& screen, int row, int column) {
  const Cell& cell = screen.at(row, column);
  short pair = 0;
  const attr_t attributes = modes_.colours().attributes_of(cell.attribute, pair);
  const bool wide = column + 1 < Screen::columns && screen.at(row, column + 1).wide_right_half;
  const bool orphan = cell.wide_right_half
                          ? column == 0 || character_cells(screen.at(row, column - 1).character) != 2
                          : character_cells(cell.character) == 2 && !wide;
  std::array<wchar_t, Cell::mark_room + 2> text{};
  attr_t glyph_attributes = A_NORMAL;
  const std::optional<std::uint8_t> code = code_page_437_cell_code(cell.character);
  if (orphan) {
    text[0] = L' ';
  } else if (cell.wide_right_half) {
    text[0] = static_cast<wchar_t>(ascii_stand_in(screen.at(row, column - 1).character));
  } else if (code && (cell.marks[0] == 0 || !modes_.utf8())) {
    const TerminalGlyph& glyph = glyphs_[*code];
    text[0] = glyph.character;
    glyph_attributes = glyph.attributes;
  } else if (drawn_whole(cell.character, modes_.utf8())) {
    // NUL, which shows blank, cannot carry marks as itself.
    text[0] = cell.character == U'\0' ? L' ' : static_cast<wchar_t>(cell.character);
    // Of the characters of no width, only the combining marks go out: a
    // format character (a bidirectional override, say) could upset the
    // terminal's own layout.
    std::size_t length = 1;
    for (const char32_t mark : cell.marks) {
      if (mark != 0 && modes_.utf8() && is_combining_mark(mark)) text[length++] = static_cast<wchar_t>(mark);
    }
  } else {
    text[0] = static_cast<wchar_t>(ascii_stand_in(cell.character));
  }
  cchar_t shown{};
  setcchar(&shown, text.data(), attributes | glyph_attributes, pair, nullptr);
  return shown;
}

// A run of cells goes into the window in one copy, which leaves the
// window's cursor where it was. A run never starts or ends inside a wide
// character; in a UTF-8 locale the character goes in once for its two cells.
void NcursesTerminal::draw_run(const Screen& screen, int row, int first, int end) {
  if (first > 0 && screen.at(row, first).wide_right_half) --first;
  if (end < Screen::columns && screen.at(row, end).wide_right_half) ++end;
  std::array<cchar_t, Screen::columns> cells{};
  std::size_t count = 0;
  for (int column = first; column < end; ++column) {
    const bool drawn_with_left = screen.at(row, column).wide_right_half && column > first &&
                                 character_cells(screen.at(row, column - 1).character) == 2 &&
                                 drawn_whole(screen.at(row, column - 1).character, modes_.utf8());
    if (!drawn_with_left) cells[count++] = curses_cell(screen, row, column);
  }
  mvwadd_wchnstr(stdscr, row, first, cells.data(), static_cast<int>(count));
}

void NcursesTerminal::repaint_all() {
  werase(stdscr);
  if (last_) {
    for (int row = 0; row < rows_shown(size()); ++row) draw_run(*last_, row, 0, Screen::columns);
  }
  clearok(curscr, TRUE);
}

void NcursesTerminal::show(const Screen& screen) {
  handle_signals();
  if (!fits()) {
    // The work goes on behind the notice; the screen comes back when the
    // terminal is large enough.
    if (!notice_shown_) show_size_notice();
    last_ = screen;
    return;
  }
  bool changed = false;
  const auto unchanged = [&](int row, int column) {
    return last_ && last_->at(row, column) == screen.at(row, column);
  };
  for (int row = 0; row < rows_shown(size()); ++row) {
    for (int column = 0; column < Screen::columns;) {
      if (unchanged(row, column)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < Screen::columns && !unchanged(row, end)) ++end;
      draw_run(screen, row, column, end);
      changed = true;
      column = end;
    }
  }
  if (screen.cursor_visible() &&
      (!last_ || last_->cursor_row != screen.cursor_row || last_->cursor_column != screen.cursor_column)) {
    changed = true;
  }
  if (place_cursor(screen)) changed = true;
  last_ = screen;
  if (changed) wrefresh(stdscr);
}

// Shows or hides the terminal's cursor as the screen has it, and puts it in
// place; true when whether it shows has changed.
bool NcursesTerminal::place_cursor(const Screen& screen) {
  const bool cursor_shown = screen.cursor_visible();
  const bool changed = cursor_shown != modes_.cursor_shown();
  modes_.show_cursor(cursor_shown);
  if (cursor_shown) wmove(stdscr, screen.cursor_row, screen.cursor_column);
  return changed;
}

void NcursesTerminal::show_size_notice() {
  werase(stdscr);
  const std::vector<std::string> lines = size_notice_lines(size());
  for (std::size_t row = 0; row < lines.size(); ++row) {
    mvwaddstr(stdscr, static_cast<int>(row), 0, lines[row].c_str());
  }
  modes_.show_cursor(false);
  notice_shown_ = true;
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

KeyPress NcursesTerminal::read_key() {
  for (;;) {
    if (const auto key = decoder_.next()) {
      if (fits()) return *key;
      continue;  // typed at a prompt nobody can see
    }
    const bool pending = decoder_.pending();
    if (!pump(pending ? escape_delay_ms : -1) && pending) decoder_.idle();
  }
}

bool NcursesTerminal::key_waiting() {
  handle_signals();
  if (decoder_.ready()) return true;
  pump(0);
  // Bytes of an unfinished sequence decide within the escape delay.
  while (!decoder_.ready() && decoder_.pending()) {
    if (!pump(escape_delay_ms)) decoder_.idle();
  }
  if (!fits()) decoder_ = KeyDecoder{};
  return decoder_.ready();
}

void NcursesTerminal::beep() { ::beep(); }

// Waits up to timeout_ms (-1: for ever) for input or a signal and takes
// what came. False when the time ran out with nothing.
bool NcursesTerminal::pump(int timeout_ms) {
  std::array<pollfd, 3> watched{
      {{STDIN_FILENO, POLLIN, 0}, {modes_.ending_fd(), POLLIN, 0}, {modes_.events_fd(), POLLIN, 0}}};
  const int ready = poll(watched.data(), watched.size(), timeout_ms);
  // Interrupted by a signal: look again (an ending one has left its byte in the pipe).
  if (ready < 0) return true;
  if (ready == 0) return false;
  if (watched[1].revents != 0 || watched[2].revents != 0) handle_signals();
  if (watched[0].revents != 0) {
    std::array<char, 256> bytes{};
    const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count > 0) {
      decoder_.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
      if (!fits()) decoder_ = KeyDecoder{};
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: the run ends as on a hang-up.
      throw Interrupted{SIGHUP};
    }
  }
  return true;
}

void NcursesTerminal::handle_signals() {
  if (const auto signal_number = modes_.take_ending()) throw Interrupted{*signal_number};
  // A suspension gives the terminal back, and the screen is drawn again in
  // full once the run goes on, at whatever size the terminal has then.
  if (modes_.take_redraw()) resize();
}

void NcursesTerminal::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  if (!fits()) {
    show_size_notice();
    return;
  }
  if (notice_shown_) {
    // What was typed while the notice stood, but not yet read, goes too.
    tcflush(STDIN_FILENO, TCIFLUSH);
    decoder_ = KeyDecoder{};
    notice_shown_ = false;
  }
  repaint_all();
  if (last_) place_cursor(*last_);
  wrefresh(stdscr);
}

// The terminal library reads the terminal's description into buffers on
// the stack, some 100 KB of them: under a smaller stack limit it would die
// by SIGSEGV. The limit is raised to what it needs where the hard limit
// allows; else the start is refused, saying why.
std::string stack_too_small() {
  constexpr rlim_t needed = 256 * 1024;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) {
    return {};
  }
  if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= needed) {
    const struct rlimit raised { needed, limit.rlim_max };
    if (::setrlimit(RLIMIT_STACK, &raised) == 0) return {};
  }
  return "the stack limit (ulimit -s) of " + std::to_string(limit.rlim_cur / 1024) +
         " KB is too small: the terminal needs " + std::to_string(needed / 1024) + " KB";
}

}  // namespace

std::unique_ptr<Terminal> open_ncurses_terminal(std::string& why_not, bool monochrome) {
  if (isatty(STDIN_FILENO) == 0) {
    why_not = "standard input is not a terminal";
    return nullptr;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    why_not = "standard output is not a terminal";
    return nullptr;
  }
  why_not = stack_too_small();
  if (!why_not.empty()) return nullptr;
  if (!ZeroedMemory::allocate(set_up_room)) throw std::bad_alloc();
  auto terminal = std::make_unique<NcursesTerminal>();
  why_not = terminal->set_up(monochrome);
  if (!why_not.empty()) return nullptr;
  return terminal;
}

}  // namespace rizevevi
