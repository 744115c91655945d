#include "platform/host_file_layer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/host_paths.hpp"
#include "platform/unique_fd.hpp"

namespace rizevevi {

namespace {

// A directory is never a stream, and a file without any write permission bit
// is read-only: it cannot be opened for writing, whoever asks (root's
// permission to write anything is not DOS's).
bool fit_for(const UniqueFd& fd, bool for_writing) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return !for_writing || (info.st_mode & 0222) != 0;
}

// An open(2) interrupted by a signal is never retried: only the signals that
// end the run interrupt a call, and the caller's failure is the way out.
UniqueFd open_descriptor(const std::string& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::read: {
      UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
      return fd.valid() && fit_for(fd, false) ? std::move(fd) : UniqueFd();
    }
    case OpenMode::read_write: {
      UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
      return fd.valid() && fit_for(fd, true) ? std::move(fd) : UniqueFd();
    }
    case OpenMode::create: {
      // A new file is ours whatever permissions the umask leaves it; an existing
      // one is checked before it is emptied, so a read-only file keeps its text.
      UniqueFd created(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (created.valid() || errno != EEXIST) return created;
      UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
      if (!fd.valid() || !fit_for(fd, true) || ::ftruncate(fd.get(), 0) != 0) return UniqueFd();
      return fd;
    }
  }
  return UniqueFd();
}

}  // namespace

HostFileLayer::HostFileLayer(std::string working_directory)
    : working_directory_(without_trailing_slash(std::move(working_directory))) {}

std::optional<TextStream> HostFileLayer::open(std::string_view host_path, OpenMode mode) {
  std::string path = absolute(host_path);
  std::unique_ptr<FileHandle> file = open_file(path, mode);
  if (!file) return std::nullopt;
  return TextStream(std::move(file), std::move(path));
}

std::unique_ptr<FileHandle> HostFileLayer::open_file(const std::string& host_path, OpenMode mode) const {
  if (host_path.empty()) return nullptr;
  UniqueFd fd = open_descriptor(host_path, mode);
  if (!fd.valid()) return nullptr;
  return std::make_unique<HostFileHandle>(std::move(fd));
}

bool HostFileLayer::remove(std::string_view host_path) {
  const std::string path = absolute(host_path);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool HostFileLayer::replace(std::string_view from, std::string_view to, std::string_view permissions_from) {
  const std::string source = absolute(from);
  const std::string target = absolute(to);
  if (source.empty() || target.empty()) return false;
  if (!permissions_from.empty()) {
    struct stat info {};
    if (::stat(absolute(permissions_from).c_str(), &info) == 0 &&
        ::chmod(source.c_str(), info.st_mode & 07777) != 0) {
      return false;
    }
  }
  return ::rename(source.c_str(), target.c_str()) == 0;
}

bool HostFileLayer::exists(std::string_view host_path) const {
  const std::string path = absolute(host_path);
  return !path.empty() && entry_present(path);
}

bool HostFileLayer::same_file(std::string_view a, std::string_view b) const {
  struct stat first {}, second {};
  return ::stat(absolute(a).c_str(), &first) == 0 && ::stat(absolute(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string HostFileLayer::link_target(std::string_view host_path) const {
  const std::string path = absolute(host_path);
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

std::string HostFileLayer::absolute(std::string_view host_path) const {
  if (host_path.empty()) return {};
  if (host_path.front() == '/') return std::string(host_path);
  return join(working_directory_, host_path);
}

}  // namespace rizevevi
