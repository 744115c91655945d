#pragma once
// The host file layer with failures on request: a test names the operation,
// the file and which time it fails, and the run meets it as a real failing
// disk would show it.
#include <array>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_file_layer.hpp"

namespace rizevevi {

// Each rule fails the nth (1-based) operation of its kind on a file whose
// host path ends in `name` (every file when `name` is empty); nth 0 fails
// every such operation. Reads come a line at a time, so the nth read of a
// text file is the one that brings its nth line. A rename is matched against
// its target; the sync of a directory and the lock probe of a name are
// matched against the file's path. A new file made beside NAME is matched,
// and reported, as NAME.new.
//
// A rule with an action fails nothing: the action runs just before the
// operation it names, which then goes ahead, as when another program acts
// on the files at that moment.
struct FileFault {
  enum class Operation {
    open,
    read,
    write,
    flush,
    close,
    rename,
    remove,
    sync,
    seek,
    truncate,
    lock,
    permissions,
    status,
    attributes,
    reserve
  };
  Operation operation;
  std::string name;
  int nth = 1;
  // errno as the failed operation leaves it.
  int error_number = EIO;
  std::function<void()> action = {};
};

inline constexpr std::array all_file_operations = {
    FileFault::Operation::open,     FileFault::Operation::read,       FileFault::Operation::write,
    FileFault::Operation::flush,    FileFault::Operation::close,      FileFault::Operation::rename,
    FileFault::Operation::remove,   FileFault::Operation::sync,       FileFault::Operation::seek,
    FileFault::Operation::truncate, FileFault::Operation::lock,       FileFault::Operation::permissions,
    FileFault::Operation::status,   FileFault::Operation::attributes, FileFault::Operation::reserve};

std::string_view operation_name(FileFault::Operation operation);

// How many operations of each kind a run asked the layer for, failed or not.
using OperationCounts = std::map<FileFault::Operation, int>;

class FaultPlan {
 public:
  void add(FileFault fault) { faults_.push_back({std::move(fault), 0}); }
  // Counts the operation and says whether it is to fail.
  bool should_fail(FileFault::Operation operation, std::string_view host_path);
  const OperationCounts& counted() const { return counted_; }
  // Every operation asked for, in order, with the host path it was matched against.
  struct Asked {
    FileFault::Operation operation;
    std::string host_path;
  };
  const std::vector<Asked>& log() const { return log_; }
  // The host paths of the operations that were made to fail, in order.
  const std::vector<std::string>& failed_paths() const { return failed_paths_; }

 private:
  struct Entry {
    FileFault fault;
    int seen;
  };
  std::vector<Entry> faults_;
  OperationCounts counted_;
  std::vector<Asked> log_;
  std::vector<std::string> failed_paths_;
};

class FailingFileLayer final : public FileLayer {
 public:
  // `working_directory` is absolute; relative host paths are taken from it.
  explicit FailingFileLayer(std::string working_directory) : host_(std::move(working_directory)) {}

  FaultPlan& faults() { return faults_; }
  // The directory (an absolute path) takes no new files from now on, as one
  // the user may not write or an immutable one: nothing is made or renamed
  // there. Its files may still be written.
  void take_no_new_files_in(std::string directory) { fixed_directories_.push_back(std::move(directory)); }

  std::optional<TextStream> open(std::string_view host_path, OpenMode mode) override;
  std::unique_ptr<FileHandle> open_handle(std::string_view host_path, OpenMode mode) override;
  std::optional<CreatedFile> create_beside(std::string_view host_path) override;
  bool remove(std::string_view host_path) override;
  bool replace(std::string_view from, std::string_view to) override;
  bool exists(std::string_view host_path) const override { return host_.exists(host_path); }
  bool same_file(std::string_view a, std::string_view b) const override { return host_.same_file(a, b); }
  std::string link_target(std::string_view host_path) const override { return host_.link_target(host_path); }
  std::optional<FileStatus> status(std::string_view host_path) override;
  std::optional<FileStatus> entry_status(std::string_view host_path) override;
  bool in_use(std::string_view host_path) override;
  bool sync_directory_of(std::string_view host_path) override;
  bool make_directories(std::string_view host_path) override { return host_.make_directories(host_path); }
  bool directory_writable(std::string_view host_path) const override {
    return !fixed(host_path) && host_.directory_writable(host_path);
  }
  std::optional<UniqueFd> lock_directory_of(std::string_view host_path) override;

 private:
  bool fixed(std::string_view host_path) const;

  HostFileLayer host_;
  FaultPlan faults_;
  std::vector<std::string> fixed_directories_;
};

}  // namespace rizevevi
