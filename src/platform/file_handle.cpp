#include "platform/file_handle.hpp"

#include <cerrno>

namespace rizevevi {

namespace {
// Large transfers keep a run over a big file far from being bound by system calls.
constexpr std::size_t write_buffer_size = 64 * 1024;
}  // namespace

// A read interrupted by a signal fails like any other, rather than being
// retried: only the signals that end the run interrupt a call, and a read
// that blocks (a FIFO, a hung network file) might never return otherwise.
std::optional<std::size_t> HostFileHandle::read(std::span<char> into) {
  if (!fd_.valid()) return std::nullopt;
  const ssize_t got = ::read(fd_.get(), into.data(), into.size());
  if (got < 0) return std::nullopt;
  return static_cast<std::size_t>(got);
}

bool HostFileHandle::write(std::string_view bytes) {
  if (!fd_.valid()) return false;
  out_.append(bytes);
  return out_.size() < write_buffer_size || flush();
}

// What could not be written is dropped: a later flush has nothing left to
// write out of order.
bool HostFileHandle::flush() {
  std::string_view left = out_;
  while (!left.empty()) {
    const ssize_t written = fd_.valid() ? ::write(fd_.get(), left.data(), left.size()) : -1;
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written for a non-empty request cannot be waited out: a failure.
    if (written <= 0) {
      out_.clear();
      return false;
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  out_.clear();
  return true;
}

bool HostFileHandle::close() {
  const bool flushed = flush();
  return fd_.close() && flushed;
}

}  // namespace rizevevi
