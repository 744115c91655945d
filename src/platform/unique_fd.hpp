#pragma once
// A file descriptor with one owner: closed when its owner goes, handed on by
// moving, so the classes that hold one keep their default move operations.
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace rizevevi {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = other.release();
    }
    return *this;
  }
  // errno stays as the failure that dropped the descriptor left it, for the
  // message that says why.
  ~UniqueFd() {
    const int error_number = errno;
    close();
    errno = error_number;
  }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  // False when there was none or close(2) failed. It is not retried on EINTR:
  // on Linux the descriptor is gone either way.
  bool close() { return valid() && ::close(release()) == 0; }

 private:
  int fd_ = -1;
};

}  // namespace rizevevi
