#include "platform/ncurses/signal_route.hpp"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/ending_signals.hpp"

namespace rizevevi {
namespace {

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

SignalRoute::SignalRoute() : ending_(ending_signals()) {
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
  sigaction(SIGWINCH, nullptr, &old_resize_action_);
  installed_ = true;

  pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_);
  sigset_t mask = old_mask_;
  sigaddset(&mask, SIGWINCH);
  for_each_signal(ending_, [&](int signal_number) { sigdelset(&mask, signal_number); });
  for (const int signal_number : crash_signals) sigdelset(&mask, signal_number);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  sigset_t resize;
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  resize_fd_ = signalfd(-1, &resize, SFD_NONBLOCK | SFD_CLOEXEC);
  if (resize_fd_ < 0) error_ = errno;
}

SignalRoute::~SignalRoute() {
  if (resize_fd_ >= 0) close(resize_fd_);
  if (installed_) {
    const auto restore = [&](int signal_number) {
      sigaction(signal_number, &old_actions_[signal_number], nullptr);
    };
    for_each_signal(ending_, restore);
    for (const int signal_number : crash_signals) restore(signal_number);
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

std::optional<int> SignalRoute::take_ending() const {
  if (wake_read_fd_ < 0) return std::nullopt;
  std::array<char, 64> bytes{};
  bool woken = false;
  while (read(wake_read_fd_, bytes.data(), bytes.size()) > 0) woken = true;
  if (!woken) return std::nullopt;
  return static_cast<int>(caught.number);
}

void SignalRoute::prepare_crash_reset(std::string_view bytes) {
  caught.crash_reset_size = 0;
  const std::size_t size = std::min(bytes.size(), caught.crash_reset.size());
  std::copy_n(bytes.begin(), size, caught.crash_reset.begin());
  caught.crash_reset_size = static_cast<std::sig_atomic_t>(size);
}

bool SignalRoute::take_resize() const {
  signalfd_siginfo info{};
  bool resized = false;
  while (read(resize_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) resized = true;
  return resized;
}

}  // namespace rizevevi
