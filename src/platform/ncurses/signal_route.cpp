#include "platform/ncurses/signal_route.hpp"

#include <fcntl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>

namespace rizevevi {
namespace {

// What the handler of the ending signals leaves for the terminal: the last
// signal caught, and the write end of the pipe that wakes a poll for it. A
// handler can reach nothing else, which makes this the program's only global
// mutable state; a SignalRoute owns it while it exists.
struct CaughtSignal {
  volatile std::sig_atomic_t number = 0;
  volatile std::sig_atomic_t wake_fd = -1;
};
CaughtSignal caught;

void catch_ending_signal(int signal_number) {
  const int saved_errno = errno;
  caught.number = signal_number;
  // A full pipe already holds a byte that wakes the poll.
  [[maybe_unused]] const ssize_t written = ::write(caught.wake_fd, "", 1);
  errno = saved_errno;
}

}  // namespace

SignalRoute::SignalRoute() {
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
  for (std::size_t i = 0; i < ending_signals.size(); ++i) {
    sigaction(ending_signals[i], nullptr, &old_actions_[i]);
    // A signal the program was started to ignore (as under nohup) stays ignored.
    if (old_actions_[i].sa_handler != SIG_IGN) sigaction(ending_signals[i], &action, nullptr);
  }
  sigaction(SIGWINCH, nullptr, &old_resize_action_);
  installed_ = true;

  pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_);
  sigset_t mask = old_mask_;
  sigaddset(&mask, SIGWINCH);
  for (const int signal_number : ending_signals) sigdelset(&mask, signal_number);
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
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
      sigaction(ending_signals[i], &old_actions_[i], nullptr);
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

std::optional<int> SignalRoute::take_ending() const {
  if (wake_read_fd_ < 0) return std::nullopt;
  std::array<char, 64> bytes{};
  bool woken = false;
  while (read(wake_read_fd_, bytes.data(), bytes.size()) > 0) woken = true;
  if (!woken) return std::nullopt;
  return static_cast<int>(caught.number);
}

bool SignalRoute::take_resize() const {
  signalfd_siginfo info{};
  bool resized = false;
  while (read(resize_fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) resized = true;
  return resized;
}

}  // namespace rizevevi
