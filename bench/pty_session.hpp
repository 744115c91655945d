#pragma once
// One command in an 80x25 pseudo-terminal, as a user at a real terminal runs
// it, for the whole-run measurements: its output read as it comes, keys
// typed, and its end reaped with its status and peak memory. A command still
// running when the session goes is killed.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi::bench {

using Clock = std::chrono::steady_clock;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments before "--", each handed to `take` with a way to read the
// value that follows it; gives the command after them. A missing value is a
// UsageError.
using TakeArgument =
    std::function<void(std::string_view argument, const std::function<std::string()>& value)>;
std::vector<std::string> command_after_options(int argc, char** argv, const TakeArgument& take);

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();
  int get() const { return fd_; }

 private:
  int fd_;
};

struct Ending {
  int status = 0;  // the exit status, or 128 plus the signal that ended it
  long maxrss_kb = 0;
};

class PtySession {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  // Spawns the command with TERM=xterm-256color; the time limit counts from
  // now.
  PtySession(const std::vector<std::string>& command, double timeout_seconds);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession();

  Clock::time_point started() const { return start_; }
  double elapsed_ms() const;

  enum class Read { output, quiet, closed, timed_out };
  // Waits up to `quiet` (at most until the time limit) for output and hands
  // what came to `take`: output when some came, quiet when none did, closed
  // once every holder of the terminal is gone, timed_out once the limit has
  // passed.
  Read read_some(const std::function<void(std::string_view)>& take,
                 std::chrono::milliseconds quiet = std::chrono::milliseconds::max());

  void send(std::string_view keys);
  Ending reap();
  Ending kill_now();

 private:
  int spawn(const std::vector<std::string>& command);

  Clock::time_point start_;
  Clock::time_point deadline_;
  pid_t pid_ = -1;
  FileDescriptor master_;
  bool reaped_ = false;
};

}  // namespace rizevevi::bench
