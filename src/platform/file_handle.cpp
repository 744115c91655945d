#include "platform/file_handle.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/extended_attributes.hpp"
#include "platform/file_stat.hpp"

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

// Filled to its size and written out, the buffer never grows past it, however
// large a piece comes.
bool HostFileHandle::write(std::string_view bytes) {
  if (!fd_.valid()) return false;
  while (out_.size() + bytes.size() >= write_buffer_size) {
    const std::size_t fitting = write_buffer_size - out_.size();
    out_.append(bytes.substr(0, fitting));
    bytes.remove_prefix(fitting);
    if (!flush()) return false;
  }
  out_.append(bytes);
  return true;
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

bool HostFileHandle::sync() { return flush() && fd_.valid() && ::fsync(fd_.get()) == 0; }

// Only a hint to the kernel: whether the disk took the bytes is for the
// sync to tell.
bool HostFileHandle::start_writeback() {
  if (!flush() || !fd_.valid()) return false;
  ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  return true;
}

bool HostFileHandle::rewind() { return flush() && fd_.valid() && ::lseek(fd_.get(), 0, SEEK_SET) == 0; }

bool HostFileHandle::truncate() {
  out_.clear();
  return fd_.valid() && ::ftruncate(fd_.get(), 0) == 0 && ::lseek(fd_.get(), 0, SEEK_SET) == 0;
}

bool HostFileHandle::cut_here() {
  if (!flush() || !fd_.valid()) return false;
  const off_t end = ::lseek(fd_.get(), 0, SEEK_CUR);
  return end >= 0 && ::ftruncate(fd_.get(), end) == 0;
}

std::optional<std::size_t> HostFileHandle::read_at(std::uint64_t offset, std::span<char> into) {
  if (!fd_.valid()) return std::nullopt;
  const ssize_t got = ::pread(fd_.get(), into.data(), into.size(), static_cast<off_t>(offset));
  if (got < 0) return std::nullopt;
  return static_cast<std::size_t>(got);
}

bool HostFileHandle::write_at(std::uint64_t offset, std::string_view bytes) {
  if (!flush() || !fd_.valid()) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd_.get(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
  return true;
}

// The file-size limit is asked first: a reservation past it would end in
// EFBIG too, but only where the file system reserves at all. A file system
// that reserves nothing ahead gives nothing to ask for: its writes tell.
bool HostFileHandle::reserve(std::uint64_t size) {
  if (!flush() || !fd_.valid()) return false;
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (size == 0) return true;
  return ::fallocate(fd_.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0 || errno == EOPNOTSUPP;
}

bool HostFileHandle::cut_at(std::uint64_t size) {
  return flush() && fd_.valid() && ::ftruncate(fd_.get(), static_cast<off_t>(size)) == 0;
}

bool HostFileHandle::lock() { return fd_.valid() && ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0; }

// The owner is set first: a change of owner clears the set-id bits, and the
// bits come last so they are the ones that stay. A file that could not take
// the group stands under another: its group bits go, and others keep only
// what the group had too, since a member of the group that `like` kept out
// is one of the others now.
PermissionsMatch HostFileHandle::match_permissions(const FileStatus& like) {
  struct stat own {};
  if (!fd_.valid() || ::fstat(fd_.get(), &own) != 0) return PermissionsMatch::failed;
  bool owner_kept = own.st_uid == like.owner;
  bool group_kept = own.st_gid == like.group;
  if (!owner_kept || !group_kept) {
    if (::fchown(fd_.get(), like.owner, like.group) == 0) {
      owner_kept = group_kept = true;
    } else if (!group_kept && ::fchown(fd_.get(), static_cast<uid_t>(-1), like.group) == 0) {
      group_kept = true;
    }
  }
  mode_t bits = like.permissions & 07777;
  if (!group_kept) {
    const mode_t group_bits = (bits >> 3) & 07;
    bits &= ~static_cast<mode_t>(0070) & ~static_cast<mode_t>(07 & ~group_bits);
  }
  if (::fchmod(fd_.get(), bits) != 0) return PermissionsMatch::failed;
  return owner_kept && group_kept ? PermissionsMatch::whole : PermissionsMatch::bits_only;
}

std::optional<FileStatus> HostFileHandle::status() {
  struct stat info {};
  if (!fd_.valid() || ::fstat(fd_.get(), &info) != 0) return std::nullopt;
  return file_status_of(info);
}

bool HostFileHandle::set_mode(mode_t mode) { return fd_.valid() && ::fchmod(fd_.get(), mode & 07777) == 0; }

std::optional<std::vector<ExtendedAttribute>> HostFileHandle::attributes() {
  if (!fd_.valid()) return std::nullopt;
  return read_attributes(fd_.get());
}

bool HostFileHandle::set_attributes(const std::vector<ExtendedAttribute>& attributes) {
  return fd_.valid() && write_attributes(fd_.get(), attributes);
}

}  // namespace rizevevi
