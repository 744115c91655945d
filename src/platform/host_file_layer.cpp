#include "platform/host_file_layer.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/fatal_exit.hpp"
#include "platform/file_stat.hpp"
#include "platform/host_paths.hpp"
#include "platform/unique_fd.hpp"

namespace rizevevi {

namespace {

// Only a regular file is a stream, and a file without any write permission
// bit is read-only: it cannot be opened for writing, whoever asks (root's
// permission to write anything is not DOS's).
// A refusal leaves errno saying why, as a failed open(2) would.
bool fit_for(const UniqueFd& fd, bool for_writing) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : refusal::not_regular_file;
    return false;
  }
  if (for_writing && (info.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  return true;
}

// Files are opened without waiting (a FIFO would wait for its other end) and
// made blocking again once they are known to be regular files.
UniqueFd checked(UniqueFd fd, bool for_writing) {
  if (!fd.valid() || !fit_for(fd, for_writing)) return UniqueFd();
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return UniqueFd();
  return fd;
}

UniqueFd open_existing(const std::string& path, int flags) {
  return UniqueFd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC));
}

// An open(2) interrupted by a signal is never retried: only the signals that
// end the run interrupt a call, and the caller's failure is the way out.
UniqueFd open_descriptor(const std::string& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return checked(open_existing(path, O_RDONLY), false);
    case OpenMode::read_write:
      return checked(open_existing(path, O_RDWR), true);
    case OpenMode::write_existing:
      return checked(open_existing(path, O_WRONLY), true);
    case OpenMode::create: {
      // A new file is ours whatever permissions the umask leaves it; an existing
      // one is checked before it is emptied, so a read-only file keeps its text.
      UniqueFd created(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (created.valid() || errno != EEXIST) return created;
      UniqueFd fd = checked(open_existing(path, O_RDWR), true);
      if (!fd.valid() || ::ftruncate(fd.get(), 0) != 0) return UniqueFd();
      return fd;
    }
    case OpenMode::create_own:
      return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  }
  return UniqueFd();
}

std::optional<FileStatus> stat_of(const std::string& path, bool follow_links) {
  struct stat info {};
  if (path.empty()) return std::nullopt;
  const int result = follow_links ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (result != 0) return std::nullopt;
  return file_status_of(info);
}

}  // namespace

std::unique_ptr<FileHandle> open_standard_input() {
  UniqueFd fd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  if (!fd.valid()) return nullptr;
  return std::make_unique<HostFileHandle>(std::move(fd));
}

HostFileLayer::HostFileLayer(std::string working_directory)
    : working_directory_(without_trailing_slash(std::move(working_directory))) {}

std::optional<TextStream> HostFileLayer::open(std::string_view host_path, OpenMode mode) {
  std::string path = absolute(host_path);
  std::unique_ptr<FileHandle> file = open_handle(path, mode);
  if (!file) return std::nullopt;
  return TextStream(std::move(file), std::move(path));
}

std::unique_ptr<FileHandle> HostFileLayer::open_handle(std::string_view host_path, OpenMode mode) {
  const std::string path = absolute(host_path);
  if (path.empty()) return nullptr;
  UniqueFd fd = open_descriptor(path, mode);
  if (!fd.valid()) return nullptr;
  return std::make_unique<HostFileHandle>(std::move(fd));
}

std::optional<CreatedFile> HostFileLayer::create_beside(std::string_view host_path) {
  const std::string path = absolute(host_path);
  if (path.empty()) return std::nullopt;
  const std::size_t name_start = path.find_last_of('/') + 1;
  std::string pattern = path.substr(0, name_start) + "." + path.substr(name_start) + ".XXXXXX";
  UniqueFd fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  return CreatedFile{std::make_unique<HostFileHandle>(std::move(fd)), std::move(pattern)};
}

bool HostFileLayer::remove(std::string_view host_path) {
  const std::string path = absolute(host_path);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool HostFileLayer::replace(std::string_view from, std::string_view to) {
  const std::string source = absolute(from);
  const std::string target = absolute(to);
  return !source.empty() && !target.empty() && ::rename(source.c_str(), target.c_str()) == 0;
}

bool HostFileLayer::exists(std::string_view host_path) const {
  const std::string path = absolute(host_path);
  return !path.empty() && entry_present(path);
}

bool HostFileLayer::same_file(std::string_view a, std::string_view b) const {
  struct stat first {
  }, second{};
  return ::stat(absolute(a).c_str(), &first) == 0 && ::stat(absolute(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string HostFileLayer::link_target(std::string_view host_path) const {
  std::string path = absolute(host_path);
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

std::optional<FileStatus> HostFileLayer::status(std::string_view host_path) {
  return stat_of(absolute(host_path), true);
}

std::optional<FileStatus> HostFileLayer::entry_status(std::string_view host_path) {
  return stat_of(absolute(host_path), false);
}

// The probe takes the lock and lets it go at once: it only asks.
bool HostFileLayer::in_use(std::string_view host_path) {
  const std::string path = absolute(host_path);
  if (path.empty()) return false;
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  return fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool HostFileLayer::sync_directory_of(std::string_view host_path) {
  const std::string directory = directory_of(absolute(host_path));
  const UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() && ::fsync(fd.get()) == 0;
}

bool HostFileLayer::make_directories(std::string_view host_path) {
  const std::string path = absolute(host_path);
  if (path.empty()) return false;
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string directory = path.substr(0, end);
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

bool HostFileLayer::directory_writable(std::string_view host_path) const {
  const std::string directory = directory_of(absolute(host_path));
  return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// Another run's save takes a moment; one stuck for longer must not hold this
// one for ever, the more so as the ending signals wait meanwhile.
std::optional<UniqueFd> HostFileLayer::lock_directory_of(std::string_view host_path) {
  constexpr int tries = 500;
  constexpr auto pause = std::chrono::milliseconds(10);
  const std::string directory = directory_of(absolute(host_path));
  UniqueFd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return std::nullopt;
  for (int attempt = 0; attempt < tries; ++attempt) {
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return fd;
    if (errno != EWOULDBLOCK) return std::nullopt;
    std::this_thread::sleep_for(pause);
  }
  return std::nullopt;
}

std::string HostFileLayer::absolute(std::string_view host_path) const {
  if (host_path.empty()) return {};
  if (host_path.front() == '/') return std::string(host_path);
  return join(working_directory_, host_path);
}

}  // namespace rizevevi
