#include "platform/ncurses/terminal_modes.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/ncurses/terminfo.hpp"

namespace rizevevi {
namespace {

// The signals of a fault, after which the program cannot go on: their
// handler gives the terminal back there and then, and the signal ends the
// process with its core dump as it would have.
constexpr std::array crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU};

// What the signal handlers reach: the last ending signal caught and the
// write end of the pipe that wakes a poll for it; for a crash, the bytes that
// give the terminal back and its modes from before the run. A handler can
// reach nothing else, which makes this the program's only global mutable
// state; a TerminalModes owns it while it exists.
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

void prepare_crash_reset(std::string_view bytes) {
  caught.crash_reset_size = 0;
  const std::size_t size = std::min(bytes.size(), caught.crash_reset.size());
  std::copy_n(bytes.begin(), size, caught.crash_reset.begin());
  caught.crash_reset_size = static_cast<std::sig_atomic_t>(size);
}

// A signal the program was started to ignore (as under nohup) stays ignored.
void install(int signal_number, const struct sigaction& action, struct sigaction& old_action) {
  sigaction(signal_number, nullptr, &old_action);
  if (old_action.sa_handler != SIG_IGN) sigaction(signal_number, &action, nullptr);
}

template <typename Visit>
void for_each_signal(const sigset_t& signals, Visit visit) {
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&signals, signal_number) == 1) visit(signal_number);
  }
}

}  // namespace

int TerminalModes::route_signals() {
  std::array<int, 2> pipe_ends{-1, -1};
  if (pipe2(pipe_ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) return errno;
  wake_read_fd_ = pipe_ends[0];
  wake_write_fd_ = pipe_ends[1];
  caught.number = 0;
  caught.wake_fd = wake_write_fd_;

  struct sigaction action {};
  action.sa_handler = catch_ending_signal;
  action.sa_flags = 0;  // no SA_RESTART
  action.sa_mask = ending_;
  for_each_signal(ending_,
                  [&](int signal_number) { install(signal_number, action, old_actions_[signal_number]); });
  caught.crash_reset_size = 0;
  caught.have_modes = tcgetattr(STDIN_FILENO, &caught.modes) == 0 ? 1 : 0;
  struct sigaction crash_action {};
  crash_action.sa_handler = catch_crash_signal;
  crash_action.sa_flags = SA_RESETHAND;
  sigemptyset(&crash_action.sa_mask);
  for (const int signal_number : crash_signals)
    install(signal_number, crash_action, old_actions_[signal_number]);
  sigaction(SIGWINCH, nullptr, &old_actions_[SIGWINCH]);
  sigaction(SIGTSTP, nullptr, &old_actions_[SIGTSTP]);
  // Started with the suspend key ignored, the run cannot be suspended either.
  route_suspend_ = old_actions_[SIGTSTP].sa_handler != SIG_IGN;
  routed_ = true;

  sigset_t events;
  sigemptyset(&events);
  sigaddset(&events, SIGWINCH);
  if (route_suspend_) sigaddset(&events, SIGTSTP);
  pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_);
  sigset_t mask;
  sigorset(&mask, &old_mask_, &events);
  for_each_signal(ending_, [&](int signal_number) { sigdelset(&mask, signal_number); });
  for (const int signal_number : crash_signals) sigdelset(&mask, signal_number);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  events_fd_ = signalfd(-1, &events, SFD_NONBLOCK | SFD_CLOEXEC);
  return events_fd_ < 0 ? errno : 0;
}

std::string TerminalModes::enter(bool monochrome) {
  if (const int error = route_signals(); error != 0) {
    return std::string("cannot route signals: ") + std::strerror(error);
  }
  // The screen is written in the character set of the user's locale, which
  // is the terminal's: a terminal that is not UTF-8 would show each byte of a
  // UTF-8 glyph as a cell of its own. Only LC_CTYPE is taken: the program's
  // own rules for letters and cases never depend on the locale.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  old_locale_ = current != nullptr ? current : "C";
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::string_view(nl_langinfo(CODESET)) == "UTF-8";

  const std::optional<bool> places_cursor = terminal_places_cursor();
  // A type the terminal database does not know could not be set up either.
  if (!places_cursor) return "cannot set up the terminal of type \"" + terminal_type() + "\"";
  if (!*places_cursor) return "the terminal of type \"" + terminal_type() + "\" cannot place the cursor";
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) return "cannot set up the terminal of type \"" + terminal_type() + "\"";
  clear_screen_ = capability("clear");
  show_cursor_ = capability("cnorm");
  underline_cursor_ = underline_cursor_sequence();
  // The suspend key is this object's to act on, never curses's own handler's.
  if (route_suspend_) std::signal(SIGTSTP, SIG_DFL);

  cbreak();  // Ctrl-C still raises SIGINT
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the decoder reads the raw bytes
  typeahead(-1);          // never cut a refresh short for pending input
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  // Every byte reaches the program: 8 bits, no flow control, so Ctrl-S and
  // Ctrl-Q are keys as on the PC. Saved as the program mode curses restores
  // after a suspension.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | IXON | IXOFF);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  colours_.set_up(monochrome);
  prepare_crash_reset(capability("sgr0") + capability("rmcup") + show_cursor_ + underline_cursor_);
  return {};
}

void TerminalModes::leave(std::string_view last_screen) {
  if (screen_ == nullptr) return;
  // curses leaves the alternate screen on ending, which brings back the
  // terminal's earlier contents; the text written after it is what the user
  // sees of the run.
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  if (!last_screen.empty()) {
    const std::string after = std::string(last_screen) + show_cursor_ + underline_cursor_;
    std::fputs(after.c_str(), stdout);
    std::fflush(stdout);
  }
}

TerminalModes::~TerminalModes() {
  leave({});
  if (old_locale_) std::setlocale(LC_CTYPE, old_locale_->c_str());
  if (events_fd_ >= 0) close(events_fd_);
  if (routed_) {
    const auto restore = [&](int signal_number) {
      sigaction(signal_number, &old_actions_[signal_number], nullptr);
    };
    for_each_signal(ending_, restore);
    for (const int signal_number : crash_signals) restore(signal_number);
    restore(SIGWINCH);
    restore(SIGTSTP);
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
  }
  // No handler can write to the pipe any more.
  const std::optional<int> unhandled = take_ending();
  caught.wake_fd = -1;
  if (wake_read_fd_ >= 0) close(wake_read_fd_);
  if (wake_write_fd_ >= 0) close(wake_write_fd_);
  if (unhandled) std::raise(*unhandled);
}

std::optional<int> TerminalModes::take_ending() const {
  if (wake_read_fd_ < 0) return std::nullopt;
  std::array<char, 64> bytes{};
  bool woken = false;
  while (read(wake_read_fd_, bytes.data(), bytes.size()) > 0) woken = true;
  if (!woken) return std::nullopt;
  return static_cast<int>(caught.number);
}

bool TerminalModes::take_redraw() {
  signalfd_siginfo info{};
  bool redraw = false;
  while (read(events_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (static_cast<int>(info.ssi_signo) == SIGTSTP) suspend();
    redraw = true;
  }
  return redraw;
}

void TerminalModes::suspend() {
  if (screen_ == nullptr) return;
  // The shell gets the terminal in the modes it gave, on its own screen; the
  // next refresh takes the program's modes and the alternate screen again.
  endwin();
  sigset_t suspend_key;
  sigemptyset(&suspend_key);
  sigaddset(&suspend_key, SIGTSTP);
  pthread_sigmask(SIG_UNBLOCK, &suspend_key, nullptr);
  raise(SIGTSTP);  // stops here until the run goes on
  pthread_sigmask(SIG_BLOCK, &suspend_key, nullptr);
}

void TerminalModes::show_cursor(bool shown) {
  if (shown == cursor_shown_) return;
  curs_set(shown ? 1 : 0);
  leaveok(stdscr, shown ? FALSE : TRUE);
  cursor_shown_ = shown;
}

}  // namespace rizevevi
