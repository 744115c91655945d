/*
 * Runs a command on a new pseudo-terminal and lets the caller read its output, type to it and
 * collect how it ended. The constructor starts the child, and the caller then polls for output and
 * sends keys through the master descriptor. Reaping, on request or from the destructor, ends the
 * child's life and sets the flag that keeps the destructor from signalling it again.
 */
#include "pty_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace rizevevi::bench {

std::vector<std::string> command_after_options(int argc, char** argv, const TakeArgument& take) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      ++i;
      break;
    }
    // The value reader advances the loop's own index, so a value it takes is not seen as an option
    // next.
    take(argument, [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError(std::string(argument) + " needs a value");
      return argv[++i];
    });
  }
  // Without "--", or with nothing after it, the command comes out empty.
  return std::vector<std::string>(argv + i, argv + argc);
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) close(fd_);
}

// Initialisation follows declaration order: pid_ gets its -1 before spawn, run for master_, stores
// the child's id there.
PtySession::PtySession(const std::vector<std::string>& command, double timeout_seconds)
    : start_(Clock::now()),
      deadline_(start_ +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_seconds))),
      master_(spawn(command)) {}

PtySession::~PtySession() {
  if (!reaped_) kill_now();
}

double PtySession::elapsed_ms() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
}

int PtySession::spawn(const std::vector<std::string>& command) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  int master = -1;
  pid_ = forkpty(&master, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    // Programs may prefer these variables to the terminal's real size.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails; stderr is the new terminal, so the message arrives as output
    // in read_some.
    std::fprintf(stderr, "cannot run %s: %s\n", arguments[0], std::strerror(errno));
    // _exit skips the exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  return master;
}

PtySession::Read PtySession::read_some(const std::function<void(std::string_view)>& take,
                                       std::chrono::milliseconds quiet) {
  // The cast truncates: 0.4 ms left counts as 0 and times out.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
  if (left.count() <= 0) return Read::timed_out;
  pollfd watched{master_.get(), POLLIN, 0};
  // A millisecond past the limit, so that the next call finds it passed.
  const int ready =
      poll(&watched, 1, static_cast<int>(std::min(quiet, left + std::chrono::milliseconds(1)).count()));
  if (ready < 0 && errno == EINTR) return Read::quiet;
  if (ready < 0) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
  if (ready == 0) return Read::quiet;
  std::array<char, 65536> buffer;
  const ssize_t n = read(master_.get(), buffer.data(), buffer.size());
  if (n < 0 && errno == EINTR) return Read::quiet;
  if (n <= 0) return Read::closed;  // EIO: every holder of the terminal is gone
  take(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  return Read::output;
}

void PtySession::send(std::string_view keys) {
  std::size_t written = 0;
  // A write may take only part of the keys.
  while (written < keys.size()) {
    const ssize_t n = write(master_.get(), keys.data() + written, keys.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("writing keys: ") + std::strerror(errno));
    written += static_cast<std::size_t>(n);
  }
}

Ending PtySession::reap() {
  int status = 0;
  rusage usage{};
  while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  Ending ending;
  // A child ended by SIGKILL (9) gives 137.
  ending.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  ending.maxrss_kb = usage.ru_maxrss;
  return ending;
}

Ending PtySession::kill_now() {
  kill(pid_, SIGKILL);
  return reap();
}

}  // namespace rizevevi::bench
