#pragma once
// DOS file services on the host: text-mode streams, and the DOS view of the
// file system that the dictionary search works on.
//
// Text mode, one reader and one writer for every file: on reading every
// carriage return is dropped, and a Ctrl-Z followed by nothing but further
// Ctrl-Z bytes ends the file (a Ctrl-Z with anything else behind it is an
// ordinary character, so no stray Ctrl-Z can cut a file short); a line is
// read with a byte limit and keeps its line feed. On writing every line feed
// becomes CR LF. NUL bytes are data like any other. Writes, flushes and
// closes are checked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi {

// Failures a test can ask the file layer for. Each rule fails the nth
// (1-based) operation of its kind on a file whose host path ends in `name`
// (every file when `name` is empty); nth 0 fails every such operation.
struct FileFault {
  enum class Operation { open, read, write, close, rename };
  Operation operation;
  std::string name;
  int nth = 1;
};

class FaultPlan {
 public:
  void add(FileFault fault) { faults_.push_back({std::move(fault), 0}); }
  // Counts the operation and says whether it is to fail.
  bool should_fail(FileFault::Operation operation, std::string_view host_path);

 private:
  struct Entry {
    FileFault fault;
    int seen;
  };
  std::vector<Entry> faults_;
};

enum class OpenMode {
  read,        // "r": an existing file, for reading
  read_write,  // "r+": an existing file with read and write access
  create,      // "w+": created when missing, emptied when present
};

// An open text-mode file. Closed by its destructor when not closed before.
class TextStream {
 public:
  TextStream(int fd, std::string host_path, FaultPlan* faults);
  TextStream(TextStream&& other) noexcept;
  TextStream& operator=(TextStream&& other) noexcept;
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;
  ~TextStream();

  // One piece of a line: at most limit - 1 characters, stopping after a line
  // feed, which it keeps. Nothing at the end of the file or after a read error.
  std::optional<std::string> read_line(std::size_t limit);
  // True once a read has failed (as opposed to reaching the end).
  bool read_failed() const { return read_failed_; }

  // Writes the text with every line feed as CR LF; false when the write failed.
  bool write(std::string_view text);
  // Flushes and closes; false when either failed. The stream is closed afterwards.
  bool close();

  const std::string& host_path() const { return host_path_; }

 private:
  bool fill();
  bool flush();

  int fd_ = -1;
  std::string host_path_;
  FaultPlan* faults_ = nullptr;
  std::vector<char> in_;
  std::size_t in_pos_ = 0;
  std::size_t in_end_ = 0;  // in_[in_pos_, in_end_) is read but not yet taken
  std::size_t pending_ctrl_z_ = 0;  // a run of Ctrl-Z not yet known to end the file
  bool at_end_ = false;
  bool read_failed_ = false;
  bool write_failed_ = false;
  std::string out_;
};

// The DOS face of the file system, as the dictionary search needs it. Paths
// are DOS paths: drive letter, colon, backslashes.
class DosView {
 public:
  virtual ~DosView() = default;
  virtual char current_drive() const = 0;
  // The current directory of a drive, without drive or leading backslash
  // ("" for the root), in the case it has on disk.
  virtual std::string current_directory(char drive) const = 0;
  // The PATH variable, entries separated by ';'; nothing when it is not set.
  virtual std::optional<std::string> path_variable() const = 0;
  // Whether the directory of the path holds an entry of its name, of any kind.
  virtual bool entry_exists(std::string_view dos_path) const = 0;
};

// The host binding: drive C: is the root directory, its current directory the
// working directory; other drives name no directory. The PATH is the host
// PATH with ':' turned into ';' and its empty entries dropped (one that
// already holds ';' is taken as it stands). A DOS path resolves to a host path component by component: the
// entry that matches exactly, else the first that matches ignoring case (in
// byte order); a last component that does not exist keeps its case.
// A file with no write permission bit is read-only for every user, root
// included: opening it for writing fails.
class HostFiles final : public DosView {
 public:
  // `working_directory` is absolute; relative host paths are taken from it.
  HostFiles(std::string working_directory, std::optional<std::string> host_path_variable);

  FaultPlan& faults() { return faults_; }

  std::optional<TextStream> open(std::string_view host_path, OpenMode mode);
  bool remove(std::string_view host_path);
  // Renames over an existing target, giving the result the permission bits
  // `permissions_from` had (when it existed). A rename fault is matched
  // against the target.
  bool replace(std::string_view from, std::string_view to, std::string_view permissions_from);
  bool exists(std::string_view host_path) const;
  // Whether both names lead to one existing file.
  bool same_file(std::string_view a, std::string_view b) const;
  // The file a symbolic link leads to, through every link; the path itself
  // when it is no link or leads nowhere.
  std::string link_target(std::string_view host_path) const;

  // The host path a DOS path stands for; nothing for a drive other than C:.
  std::optional<std::string> host_path(std::string_view dos_path) const;
  // A host path made absolute against the working directory.
  std::string absolute(std::string_view host_path) const;

  char current_drive() const override { return 'C'; }
  std::string current_directory(char drive) const override;
  std::optional<std::string> path_variable() const override;
  bool entry_exists(std::string_view dos_path) const override;

 private:
  std::string working_directory_;
  std::optional<std::string> host_path_variable_;
  FaultPlan faults_;
};

}  // namespace rizevevi
