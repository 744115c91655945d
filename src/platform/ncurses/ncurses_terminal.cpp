#include "platform/ncurses/ncurses_terminal.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string_view>
#include <vector>

#include <curses.h>

#include "platform/code_page_437.hpp"
#include "platform/key_decoder.hpp"

namespace rizevevi {
namespace {

// How long the input must stay quiet after an escape byte before it counts
// as the Escape key rather than the start of a sequence.
constexpr int escape_delay_ms = 100;

// The signals that end the run. They interrupt whatever system call the
// program is blocked in (the open of a FIFO, the read of a hung file), which
// then fails, so the run ends even where it never reaches the terminal.
// Every signal whose default action ends the process without a core dump.
constexpr std::array ending_signals{SIGINT,  SIGQUIT,   SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM,
                                    SIGVTALRM, SIGPROF, SIGIO,   SIGPIPE, SIGPWR, SIGSTKFLT};
// The signals of a fault, after which the program cannot go on: their
// handler restores the terminal there and then, and the signal ends the
// process with its core dump as it would have.
constexpr std::array crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU};

// What the signal handlers reach: the last ending signal caught and the
// write end of the pipe that wakes a poll for it; for a crash, the bytes that
// give the terminal back and its modes from before the run. A handler can
// reach nothing else, which makes this the program's only global mutable
// state; a SignalRoute owns it while it exists.
struct CaughtSignal {
  volatile std::sig_atomic_t number = 0;
  volatile std::sig_atomic_t wake_fd = -1;
  std::array<char, 256> crash_reset{};
  volatile std::sig_atomic_t crash_reset_size = 0;
  termios modes{};
  volatile std::sig_atomic_t have_modes = 0;
};
CaughtSignal caught;

void catch_ending_signal(int signal_number) {
  const int saved_errno = errno;
  caught.number = signal_number;
  // A full pipe already holds a byte that wakes the poll.
  [[maybe_unused]] const ssize_t written = ::write(caught.wake_fd, "", 1);
  errno = saved_errno;
}

// Only async-signal-safe calls. Installed with SA_RESETHAND, so the signal
// raised again, delivered once the handler returns, takes its default action.
void catch_crash_signal(int signal_number) {
  [[maybe_unused]] const ssize_t written =
      ::write(STDOUT_FILENO, caught.crash_reset.data(), static_cast<std::size_t>(caught.crash_reset_size));
  if (caught.have_modes != 0) tcsetattr(STDIN_FILENO, TCSANOW, &caught.modes);
  raise(signal_number);
}

// Routes the signals to the terminal for its lifetime. The ending signals get
// a handler without SA_RESTART, so that a blocking call elsewhere fails with
// EINTR rather than waiting on; the handler only records the signal, which
// the terminal acts on where it updates its screen or waits for a key. The
// resize is blocked and read from a signalfd instead: it must never interrupt
// the program's file I/O. Gives back the signal mask and the handlers it
// found (ncurses installs its own for some). An ending signal caught but
// never acted on is raised again once they are back, with the terminal
// already restored.
class SignalRoute {
 public:
  SignalRoute() {
    std::array<int, 2> pipe_ends{-1, -1};
    if (pipe2(pipe_ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
      error_ = errno;
      return;
    }
    wake_read_fd_ = pipe_ends[0];
    wake_write_fd_ = pipe_ends[1];
    caught.number = 0;
    caught.wake_fd = wake_write_fd_;

    struct sigaction action {};
    action.sa_handler = catch_ending_signal;
    action.sa_flags = 0;  // no SA_RESTART
    sigemptyset(&action.sa_mask);
    for (const int signal_number : ending_signals) sigaddset(&action.sa_mask, signal_number);
    install(ending_signals, action, old_actions_);
    caught.crash_reset_size = 0;
    caught.have_modes = tcgetattr(STDIN_FILENO, &caught.modes) == 0 ? 1 : 0;
    struct sigaction crash_action {};
    crash_action.sa_handler = catch_crash_signal;
    crash_action.sa_flags = SA_RESETHAND;
    sigemptyset(&crash_action.sa_mask);
    install(crash_signals, crash_action, old_crash_actions_);
    sigaction(SIGWINCH, nullptr, &old_resize_action_);
    installed_ = true;

    pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_);
    sigset_t mask = old_mask_;
    sigaddset(&mask, SIGWINCH);
    for (const int signal_number : ending_signals) sigdelset(&mask, signal_number);
    for (const int signal_number : crash_signals) sigdelset(&mask, signal_number);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    sigset_t resize;
    sigemptyset(&resize);
    sigaddset(&resize, SIGWINCH);
    resize_fd_ = signalfd(-1, &resize, SFD_NONBLOCK | SFD_CLOEXEC);
    if (resize_fd_ < 0) error_ = errno;
  }
  SignalRoute(const SignalRoute&) = delete;
  SignalRoute& operator=(const SignalRoute&) = delete;
  ~SignalRoute() {
    if (resize_fd_ >= 0) close(resize_fd_);
    if (installed_) {
      for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        sigaction(ending_signals[i], &old_actions_[i], nullptr);
      }
      for (std::size_t i = 0; i < crash_signals.size(); ++i) {
        sigaction(crash_signals[i], &old_crash_actions_[i], nullptr);
      }
      sigaction(SIGWINCH, &old_resize_action_, nullptr);
      pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    }
    // No handler can write to the pipe any more.
    const std::optional<int> unhandled = take_ending();
    caught.wake_fd = -1;
    if (wake_read_fd_ >= 0) close(wake_read_fd_);
    if (wake_write_fd_ >= 0) close(wake_write_fd_);
    if (unhandled) std::raise(*unhandled);
  }

  // The bytes a crash sends to give the terminal back, as far as they fit.
  void prepare_crash_reset(std::string_view bytes) {
    caught.crash_reset_size = 0;
    const std::size_t size = std::min(bytes.size(), caught.crash_reset.size());
    std::copy_n(bytes.begin(), size, caught.crash_reset.begin());
    caught.crash_reset_size = static_cast<std::sig_atomic_t>(size);
  }

  bool ok() const { return error_ == 0; }
  // Why not, when not ok().
  int error() const { return error_; }
  // What a poll watches: readable once an ending signal has been caught,
  // and once a resize has come.
  int ending_fd() const { return wake_read_fd_; }
  int resize_fd() const { return resize_fd_; }

  // The ending signal caught since the last call, without waiting.
  std::optional<int> take_ending() const {
    if (wake_read_fd_ < 0) return std::nullopt;
    std::array<char, 64> bytes{};
    bool woken = false;
    while (read(wake_read_fd_, bytes.data(), bytes.size()) > 0) woken = true;
    if (!woken) return std::nullopt;
    return static_cast<int>(caught.number);
  }

  // True when a resize has come since the last call; takes all that came.
  bool take_resize() const {
    signalfd_siginfo info{};
    bool resized = false;
    while (read(resize_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) resized = true;
    return resized;
  }

 private:
  // A signal the program was started to ignore (as under nohup) stays ignored.
  template <std::size_t count>
  static void install(const std::array<int, count>& signals, const struct sigaction& action,
                      std::array<struct sigaction, count>& old_actions) {
    for (std::size_t i = 0; i < count; ++i) {
      sigaction(signals[i], nullptr, &old_actions[i]);
      if (old_actions[i].sa_handler != SIG_IGN) sigaction(signals[i], &action, nullptr);
    }
  }

  int error_ = 0;
  bool installed_ = false;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;
  int resize_fd_ = -1;
  sigset_t old_mask_{};
  std::array<struct sigaction, ending_signals.size()> old_actions_{};
  std::array<struct sigaction, crash_signals.size()> old_crash_actions_{};
  struct sigaction old_resize_action_ {};
};

// The character type of the C library: ncursesw needs a locale to show
// Unicode, and the program's glyphs need UTF-8, so a locale of another
// character set gives way to C.UTF-8. Only LC_CTYPE changes: the program's
// own rules for letters and cases never depend on the locale.
class Utf8Locale {
 public:
  Utf8Locale() {
    if (const char* current = std::setlocale(LC_CTYPE, nullptr)) old_ = current;
    std::setlocale(LC_CTYPE, "");
    if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;
  ~Utf8Locale() { std::setlocale(LC_CTYPE, old_.c_str()); }

 private:
  std::string old_ = "C";
};

// One ncurses screen on standard input and output; ended and freed on destruction.
class CursesScreen {
 public:
  CursesScreen() : screen_(newterm(nullptr, stdout, stdin)) {}
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
  ~CursesScreen() {
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
  }
  bool ok() const { return screen_ != nullptr; }

 private:
  SCREEN* screen_;
};

// A terminfo string capability, to be written once curses has ended: its
// padding ("$<50>"), meant for the delays of old hardware terminals, is
// dropped rather than sent as text.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text = value;
  for (auto start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const auto end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

bool term_starts_with(std::string_view prefix) {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with(prefix);
}

// The blinking underline cursor of the PC, where the terminal takes DECSCUSR:
// its terminfo says so (Ss), or it is one of the families known to.
std::string underline_cursor_sequence() {
  if (const std::string ss = capability("Ss"); !ss.empty()) {
    if (const char* sequence = tiparm(ss.c_str(), 3)) return sequence;
  }
  if (term_starts_with("xterm") || term_starts_with("tmux") || term_starts_with("screen")) {
    return "\x1b[3 q";
  }
  return {};
}

// PC colour order (blue is 1, red is 4) to curses order (red is 1, blue is 4).
constexpr std::array<short, 8> curses_colour_of{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

class NcursesTerminal final : public Terminal {
 public:
  NcursesTerminal() = default;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;
  ~NcursesTerminal() override;

  // Says why not when the terminal cannot be set up.
  std::string set_up();

  void show(const Screen& screen) override;
  KeyPress read_key() override;
  bool key_waiting() override;
  void beep() override;

 private:
  void draw_cell(int row, int column, Cell cell);
  attr_t video_attributes(std::uint8_t attribute, short& pair);
  void repaint_all();
  void handle_signals();
  void resize();
  bool pump(int timeout_ms);
  std::string plain_text_of_last_screen() const;

  SignalRoute signals_;
  std::optional<Utf8Locale> locale_;
  std::optional<CursesScreen> curses_;
  KeyDecoder decoder_;

  // Colours: pairs are made as attributes first need them.
  bool colour_ = false;
  bool bright_colours_ = false;
  std::array<short, 16 * 8> pair_of_{};  // curses foreground * 8 + background; 0 not made yet
  short next_pair_ = 1;

  std::optional<Screen> last_;  // what the terminal shows
  bool cursor_shown_ = false;

  // What the destructor sends once curses has ended.
  std::string clear_screen_, show_cursor_, underline_cursor_;
};

std::string NcursesTerminal::set_up() {
  if (!signals_.ok()) return std::string("cannot route signals: ") + std::strerror(signals_.error());
  locale_.emplace();
  curses_.emplace();
  if (!curses_->ok()) {
    const char* term = std::getenv("TERM");
    return std::string("cannot set up the terminal of type \"") + (term ? term : "") + "\"";
  }
  clear_screen_ = capability("clear");
  show_cursor_ = capability("cnorm");
  underline_cursor_ = underline_cursor_sequence();

  cbreak();  // Ctrl-C still raises SIGINT
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the decoder reads the raw bytes
  typeahead(-1);          // never cut a refresh short for pending input
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  // Every byte reaches the program: 8 bits, no flow control, so Ctrl-S and
  // Ctrl-Q are keys as on the PC. Saved as the program mode ncurses restores
  // after a suspension.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | IXON | IXOFF);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  if (has_colors() && start_color() == OK && COLORS >= 8) {
    colour_ = true;
    bright_colours_ = COLORS >= 16;
  }
  signals_.prepare_crash_reset(capability("sgr0") + capability("rmcup") + show_cursor_ + underline_cursor_);
  return {};
}

NcursesTerminal::~NcursesTerminal() {
  if (!curses_ || !curses_->ok()) return;
  // A run that never showed its screen (a refusal at start-up) leaves the
  // terminal as it found it.
  if (!last_) return;
  const std::string after = plain_text_of_last_screen() + show_cursor_ + underline_cursor_;
  curses_.reset();
  std::fputs(after.c_str(), stdout);
  std::fflush(stdout);
}

// ncurses leaves the alternate screen on ending, which would bring back the
// terminal's earlier contents. What the program left on its screen (a
// cleared screen, or the fatal-error banner) is what the user must see, so
// the normal screen is cleared and the last screen's text written on it in
// the terminal's own colours. The cursor goes where the program's cursor
// was, but never above the end of that text, so the shell's prompt follows
// it rather than overwriting it.
std::string NcursesTerminal::plain_text_of_last_screen() const {
  const Screen& screen = *last_;
  const int rows = std::min(Screen::rows, getmaxy(stdscr));
  const int columns = std::min(Screen::columns, getmaxx(stdscr));
  std::vector<std::string> lines;
  int last_text_row = -1;
  for (int row = 0; row < rows; ++row) {
    int length = 0;
    for (int column = 0; column < columns; ++column) {
      if (code_page_437_glyph(screen.at(row, column).character) != U' ') length = column + 1;
    }
    std::string line;
    std::mbstate_t state{};
    for (int column = 0; column < length; ++column) {
      std::array<char, MB_LEN_MAX> bytes{};
      const auto glyph = static_cast<wchar_t>(code_page_437_glyph(screen.at(row, column).character));
      const std::size_t count = std::wcrtomb(bytes.data(), glyph, &state);
      line.append(count == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes.data(), count));
    }
    if (length > 0) last_text_row = row;
    lines.push_back(std::move(line));
  }

  std::string text = clear_screen_;
  for (int row = 0; row <= last_text_row; ++row) {
    if (row > 0) text += "\r\n";
    text += lines[static_cast<std::size_t>(row)];
  }
  const int cursor_row = std::clamp(screen.cursor_row, 0, rows - 1);
  const int target_row = std::max(cursor_row, last_text_row + 1);
  for (int row = std::max(last_text_row, 0); row < target_row; ++row) text += "\r\n";
  if (target_row == cursor_row) {
    text.append(static_cast<std::size_t>(std::clamp(screen.cursor_column, 0, columns - 1)), ' ');
  }
  return text;
}

attr_t NcursesTerminal::video_attributes(std::uint8_t attribute, short& pair) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  pair = 0;
  if (!colour_) {
    // Monochrome: a lit background as reverse video, bright as bold.
    attr_t attributes = background != 0 ? A_REVERSE : A_NORMAL;
    if (foreground >= 8) attributes |= A_BOLD;
    return attributes;
  }
  attr_t attributes = A_NORMAL;
  short curses_foreground = curses_colour_of[foreground & 7];
  if (foreground >= 8) {
    if (bright_colours_) {
      curses_foreground = static_cast<short>(curses_foreground + 8);
    } else {
      attributes |= A_BOLD;
    }
  }
  const short curses_background = curses_colour_of[background];
  short& made = pair_of_[static_cast<std::size_t>(curses_foreground * 8 + curses_background)];
  if (made == 0 && next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, curses_foreground, curses_background) == OK) {
    made = next_pair_++;
  }
  // Past the terminal's last pair the cell keeps the default colours.
  pair = made;
  return attributes;
}

void NcursesTerminal::draw_cell(int row, int column, Cell cell) {
  short pair = 0;
  const attr_t attributes = video_attributes(cell.attribute, pair);
  const std::array<wchar_t, 2> text{static_cast<wchar_t>(code_page_437_glyph(cell.character)), L'\0'};
  cchar_t shown{};
  setcchar(&shown, text.data(), attributes, pair, nullptr);
  // The bottom-right cell of the terminal reports an error for the cursor
  // it cannot advance; the cell itself is drawn.
  mvwadd_wch(stdscr, row, column, &shown);
}

void NcursesTerminal::repaint_all() {
  werase(stdscr);
  if (last_) {
    const int rows = std::min(Screen::rows, getmaxy(stdscr));
    const int columns = std::min(Screen::columns, getmaxx(stdscr));
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) draw_cell(row, column, last_->at(row, column));
    }
  }
  clearok(curscr, TRUE);
}

void NcursesTerminal::show(const Screen& screen) {
  handle_signals();
  const int rows = std::min(Screen::rows, getmaxy(stdscr));
  const int columns = std::min(Screen::columns, getmaxx(stdscr));
  bool changed = false;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const Cell cell = screen.at(row, column);
      if (last_ && last_->at(row, column) == cell) continue;
      draw_cell(row, column, cell);
      changed = true;
    }
  }
  const bool cursor_shown =
      screen.cursor_visible() && screen.cursor_row < rows && screen.cursor_column < columns;
  if (cursor_shown != cursor_shown_) {
    curs_set(cursor_shown ? 1 : 0);
    leaveok(stdscr, cursor_shown ? FALSE : TRUE);
    cursor_shown_ = cursor_shown;
    changed = true;
  }
  if (cursor_shown && (!last_ || last_->cursor_row != screen.cursor_row ||
                       last_->cursor_column != screen.cursor_column)) {
    changed = true;
  }
  if (cursor_shown) wmove(stdscr, screen.cursor_row, screen.cursor_column);
  last_ = screen;
  if (changed) wrefresh(stdscr);
}

KeyPress NcursesTerminal::read_key() {
  for (;;) {
    if (const auto key = decoder_.next()) return *key;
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
  return decoder_.ready();
}

void NcursesTerminal::beep() { ::beep(); }

// Waits up to timeout_ms (-1: for ever) for input or a signal and takes
// what came. False when the time ran out with nothing.
bool NcursesTerminal::pump(int timeout_ms) {
  std::array<pollfd, 3> watched{{{STDIN_FILENO, POLLIN, 0},
                                 {signals_.ending_fd(), POLLIN, 0},
                                 {signals_.resize_fd(), POLLIN, 0}}};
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
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: the run ends as on a hang-up.
      throw Interrupted{SIGHUP};
    }
  }
  return true;
}

void NcursesTerminal::handle_signals() {
  if (const auto signal_number = signals_.take_ending()) throw Interrupted{*signal_number};
  if (signals_.take_resize()) resize();
}

void NcursesTerminal::resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  resizeterm(size.ws_row, size.ws_col);
  repaint_all();
  if (last_ && cursor_shown_) wmove(stdscr, last_->cursor_row, last_->cursor_column);
  wrefresh(stdscr);
}

}  // namespace

std::unique_ptr<Terminal> open_ncurses_terminal(std::string& why_not) {
  if (isatty(STDIN_FILENO) == 0) {
    why_not = "standard input is not a terminal";
    return nullptr;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    why_not = "standard output is not a terminal";
    return nullptr;
  }
  auto terminal = std::make_unique<NcursesTerminal>();
  why_not = terminal->set_up();
  if (!why_not.empty()) return nullptr;
  return terminal;
}

}  // namespace rizevevi
