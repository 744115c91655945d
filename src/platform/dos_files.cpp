#include "platform/dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/letters.hpp"

namespace rizevevi {

namespace {

constexpr char line_feed = '\n';
constexpr char carriage_return = '\r';
constexpr char ctrl_z = '\x1a';
// Large transfers keep a run over a big file far from being bound by system calls.
constexpr std::size_t buffer_size = 64 * 1024;

// Owns a descriptor until it is handed on to a stream.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

class Directory {
 public:
  explicit Directory(const std::string& path) : dir_(::opendir(path.c_str())) {}
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  ~Directory() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  // The next entry's name; nothing after the last one (or for a directory that could not be opened).
  std::optional<std::string_view> next() {
    if (dir_ == nullptr) return std::nullopt;
    const dirent* entry = ::readdir(dir_);
    if (entry == nullptr) return std::nullopt;
    return std::string_view(entry->d_name);
  }

 private:
  DIR* dir_;
};

// The length of the run at the start of `text` of bytes from 27 up, which
// need no look of their own (line feed, carriage return and Ctrl-Z are all
// below). Eight bytes are tested at a time for one below 27; the test is exact
// whether a word holds such a byte, which is all that is asked of it.
std::size_t plain_run(const char* text, std::size_t size) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  constexpr auto first_plain = static_cast<unsigned char>(ctrl_z + 1);
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text + at, sizeof word);
    if (((word - ones * first_plain) & ~word & high_bits) != 0) break;
  }
  while (at < size && static_cast<unsigned char>(text[at]) >= first_plain) ++at;
  return at;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return to_upper_letter(x) == to_upper_letter(y); });
}

std::string join(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (result.empty() || result.back() != '/') result += '/';
  result += name;
  return result;
}

// The root keeps its one slash; an empty name stands for the root too.
std::string without_trailing_slash(std::string directory) {
  const std::size_t last = directory.find_last_not_of('/');
  if (last == std::string::npos) return "/";
  directory.erase(last + 1);
  return directory;
}

bool entry_present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The name under which `name` stands in `directory`: itself when an entry has
// exactly that name, else the first entry in byte order that matches it
// ignoring case, else `name` as given (std::string compares bytes as unsigned).
std::string match_entry(const std::string& directory, std::string_view name) {
  if (entry_present(join(directory, name))) return std::string(name);
  std::optional<std::string> best;
  Directory listing(directory);
  while (const auto entry = listing.next()) {
    if (equal_ignoring_case(*entry, name) && (!best || *entry < *best)) best = std::string(*entry);
  }
  return best.value_or(std::string(name));
}

// A directory is never a stream, and a file without any write permission bit
// is read-only: it cannot be opened for writing, whoever asks (root's
// permission to write anything is not DOS's).
bool fit_for(int fd, bool for_writing) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return !for_writing || (info.st_mode & 0222) != 0;
}

// An open(2) interrupted by a signal is never retried: only the signals that
// end the run interrupt a call, and the caller's failure is the way out.
int open_descriptor(const std::string& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::read: {
      Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
      return fd.valid() && fit_for(fd.get(), false) ? fd.release() : -1;
    }
    case OpenMode::read_write: {
      Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
      return fd.valid() && fit_for(fd.get(), true) ? fd.release() : -1;
    }
    case OpenMode::create: {
      // A new file is ours whatever permissions the umask leaves it; an existing
      // one is checked before it is emptied, so a read-only file keeps its text.
      Descriptor created(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (created.valid()) return created.release();
      if (errno != EEXIST) return -1;
      Descriptor fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
      if (!fd.valid() || !fit_for(fd.get(), true) || ::ftruncate(fd.get(), 0) != 0) return -1;
      return fd.release();
    }
  }
  return -1;
}

}  // namespace

bool FaultPlan::should_fail(FileFault::Operation operation, std::string_view host_path) {
  bool fail = false;
  for (Entry& entry : faults_) {
    if (entry.fault.operation != operation) continue;
    if (!entry.fault.name.empty() && !host_path.ends_with(entry.fault.name)) continue;
    ++entry.seen;
    if (entry.fault.nth == 0 || entry.seen == entry.fault.nth) fail = true;
  }
  return fail;
}

TextStream::TextStream(int fd, std::string host_path, FaultPlan* faults)
    : fd_(fd), host_path_(std::move(host_path)), faults_(faults) {}

TextStream::TextStream(TextStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      host_path_(std::move(other.host_path_)),
      faults_(other.faults_),
      in_(std::move(other.in_)),
      in_pos_(other.in_pos_),
      in_end_(other.in_end_),
      pending_ctrl_z_(other.pending_ctrl_z_),
      at_end_(other.at_end_),
      read_failed_(other.read_failed_),
      write_failed_(other.write_failed_),
      out_(std::move(other.out_)) {}

TextStream& TextStream::operator=(TextStream&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close();
    fd_ = std::exchange(other.fd_, -1);
    host_path_ = std::move(other.host_path_);
    faults_ = other.faults_;
    in_ = std::move(other.in_);
    in_pos_ = other.in_pos_;
    in_end_ = other.in_end_;
    pending_ctrl_z_ = other.pending_ctrl_z_;
    at_end_ = other.at_end_;
    read_failed_ = other.read_failed_;
    write_failed_ = other.write_failed_;
    out_ = std::move(other.out_);
  }
  return *this;
}

TextStream::~TextStream() {
  if (fd_ >= 0) close();
}

// A stream serves either reading or writing, never both at once: the input
// buffer runs ahead of the file position.
//
// Carriage returns are dropped before anything else looks at the bytes, so a
// run of Ctrl-Z followed by nothing but carriage returns still ends the file.
// A run of Ctrl-Z is held back as a count until the next byte shows whether it
// is the end of the file or data; a byte that decides it is left in the buffer,
// so a run cut by the limit is given out over several calls, in order.
// A failed read ends the stream: what was read before the failure is still
// given out, and every later call gives nothing.
std::optional<std::string> TextStream::read_line(std::size_t limit) {
  // Below a limit of 2 there is no room for a character; nothing is read.
  if (fd_ < 0 || read_failed_ || limit < 2) return std::nullopt;
  if (faults_ != nullptr && faults_->should_fail(FileFault::Operation::read, host_path_)) {
    read_failed_ = true;
    return std::nullopt;
  }
  const std::size_t room = limit - 1;
  std::string line;
  while (line.size() < room) {
    // At the end a pending run of Ctrl-Z is never given out: it ended the file.
    if (in_pos_ == in_end_ && !fill()) break;
    const char c = in_[in_pos_];
    if (c == carriage_return) {
      ++in_pos_;
      continue;
    }
    if (c == ctrl_z) {
      ++pending_ctrl_z_;
      ++in_pos_;
      continue;
    }
    if (pending_ctrl_z_ > 0) {
      const std::size_t given = std::min(pending_ctrl_z_, room - line.size());
      line.append(given, ctrl_z);
      pending_ctrl_z_ -= given;
      continue;
    }
    const char* const start = in_.data() + in_pos_;
    const std::size_t span = std::min(in_end_ - in_pos_, room - line.size());
    std::size_t taken = 0;
    while (taken < span) {
      taken += plain_run(start + taken, span - taken);
      if (taken == span) break;
      const char b = start[taken];
      if (b == carriage_return || b == ctrl_z) break;
      ++taken;
      if (b == line_feed) {
        line.append(start, taken);
        in_pos_ += taken;
        return line;
      }
    }
    line.append(start, taken);
    in_pos_ += taken;
  }
  if (line.empty()) return std::nullopt;
  return line;
}

// A read interrupted by a signal fails like any other, rather than being
// retried: only the signals that end the run interrupt a call, and a read
// that blocks (a FIFO, a hung network file) might never return otherwise.
bool TextStream::fill() {
  if (at_end_) return false;
  if (in_.empty()) in_.resize(buffer_size);
  const ssize_t got = ::read(fd_, in_.data(), in_.size());
  if (got > 0) {
    in_pos_ = 0;
    in_end_ = static_cast<std::size_t>(got);
    return true;
  }
  if (got == 0) {
    at_end_ = true;
  } else {
    read_failed_ = true;
  }
  return false;
}

// After a failed write nothing more reaches the file and every later write and
// the close report failure, so a caller can never take a cut-short file for a
// whole one. Text written before a failing write still goes out.
bool TextStream::write(std::string_view text) {
  if (fd_ < 0 || write_failed_) return false;
  if (faults_ != nullptr && faults_->should_fail(FileFault::Operation::write, host_path_)) {
    flush();
    write_failed_ = true;
    out_.clear();
    return false;
  }
  for (;;) {
    const std::size_t end = text.find(line_feed);
    if (end == std::string_view::npos) break;
    out_.append(text.substr(0, end));
    out_.append("\r\n");
    text.remove_prefix(end + 1);
  }
  out_.append(text);
  return out_.size() < buffer_size || flush();
}

bool TextStream::flush() {
  std::string_view left = out_;
  while (!left.empty()) {
    const ssize_t written = ::write(fd_, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    // Zero bytes written for a non-empty request cannot be waited out: a failure.
    if (written <= 0) {
      write_failed_ = true;
      out_.clear();
      return false;
    }
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  out_.clear();
  return true;
}

bool TextStream::close() {
  if (fd_ < 0) return false;
  bool ok = !write_failed_ && flush();
  if (faults_ != nullptr && faults_->should_fail(FileFault::Operation::close, host_path_)) ok = false;
  // close(2) is not retried on EINTR: on Linux the descriptor is gone either way.
  if (::close(std::exchange(fd_, -1)) != 0) ok = false;
  return ok;
}

HostFiles::HostFiles(std::string working_directory, std::optional<std::string> host_path_variable)
    : working_directory_(without_trailing_slash(std::move(working_directory))),
      host_path_variable_(std::move(host_path_variable)) {}

std::optional<TextStream> HostFiles::open(std::string_view host_path, OpenMode mode) {
  const std::string path = absolute(host_path);
  if (faults_.should_fail(FileFault::Operation::open, path) || path.empty()) return std::nullopt;
  const int fd = open_descriptor(path, mode);
  if (fd < 0) return std::nullopt;
  return TextStream(fd, path, &faults_);
}

bool HostFiles::remove(std::string_view host_path) {
  const std::string path = absolute(host_path);
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool HostFiles::replace(std::string_view from, std::string_view to, std::string_view permissions_from) {
  const std::string source = absolute(from);
  const std::string target = absolute(to);
  if (faults_.should_fail(FileFault::Operation::rename, target)) return false;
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

bool HostFiles::exists(std::string_view host_path) const {
  const std::string path = absolute(host_path);
  return !path.empty() && entry_present(path);
}

bool HostFiles::same_file(std::string_view a, std::string_view b) const {
  struct stat first {}, second {};
  return ::stat(absolute(a).c_str(), &first) == 0 && ::stat(absolute(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string HostFiles::link_target(std::string_view host_path) const {
  const std::string path = absolute(host_path);
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// "X:" with nothing behind it is X's current directory, as in DOS; so is a
// path without a drive, unless it begins with a separator, which names the
// root of the current drive. ".." never climbs above the root. Components
// that do not exist, and everything below them, keep the case they were given.
std::optional<std::string> HostFiles::host_path(std::string_view dos_path) const {
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    if (to_upper_letter(dos_path[0]) != current_drive()) return std::nullopt;
    dos_path.remove_prefix(2);
  }
  std::string resolved = (!dos_path.empty() && is_separator(dos_path.front())) ? "/" : working_directory_;
  while (!dos_path.empty()) {
    const auto end = std::find_if(dos_path.begin(), dos_path.end(), is_separator);
    const std::string_view component(dos_path.begin(), end);
    dos_path.remove_prefix(std::min(dos_path.size(), component.size() + 1));
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      const std::size_t slash = resolved.rfind('/');
      resolved.erase(slash == 0 ? 1 : slash);
      continue;
    }
    resolved = join(resolved, match_entry(resolved, component));
  }
  return resolved;
}

std::string HostFiles::absolute(std::string_view host_path) const {
  if (host_path.empty()) return {};
  if (host_path.front() == '/') return std::string(host_path);
  return join(working_directory_, host_path);
}

std::string HostFiles::current_directory(char drive) const {
  if (to_upper_letter(drive) != current_drive()) return {};
  std::string directory = working_directory_.substr(1);
  std::replace(directory.begin(), directory.end(), '/', '\\');
  return directory;
}

std::optional<std::string> HostFiles::path_variable() const {
  if (!host_path_variable_) return std::nullopt;
  const std::string& host = *host_path_variable_;
  if (host.find(';') != std::string::npos) return host;
  // An empty host entry means the current directory, which the search tries
  // first anyway; as an empty DOS entry it would stand for the root instead.
  std::string path;
  std::size_t start = 0;
  while (start <= host.size()) {
    const std::size_t end = std::min(host.find(':', start), host.size());
    if (end > start) {
      if (!path.empty()) path.push_back(';');
      path.append(host, start, end - start);
    }
    start = end + 1;
  }
  return path;
}

bool HostFiles::entry_exists(std::string_view dos_path) const {
  const auto path = host_path(dos_path);
  return path && entry_present(*path);
}

}  // namespace rizevevi
