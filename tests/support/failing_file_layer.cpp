/*
 * Puts a fault plan in front of the host file layer: each operation defined here asks
 * FaultPlan::should_fail() first, and a planned failure comes back in the form a host failure
 * would take. Files opened or created through the layer are wrapped in FailingFile, which asks the
 * same plan about its reads, writes and the rest, so counts, log and rules span the layer and its
 * open files. The wrappers refer to the plan inside the layer, so the layer must outlive them.
 * Names are made absolute before they are matched.
 */
#include "support/failing_file_layer.hpp"

#include <algorithm>
#include <memory>

namespace rizevevi {

namespace {

using Operation = FileFault::Operation;

// A host file whose operations the plan may fail. It hands out what it reads
// one line at a time, as a terminal or a pipe would.
class FailingFile final : public FileHandle {
 public:
  // The plan is held by reference and must outlive the file: even the destructor may consult it,
  // through close().
  FailingFile(std::unique_ptr<FileHandle> host, std::string host_path, FaultPlan& faults)
      : host_(std::move(host)), host_path_(std::move(host_path)), faults_(faults) {}
  FailingFile(const FailingFile&) = delete;
  FailingFile& operator=(const FailingFile&) = delete;
  // A file left open is closed through close(), so that close is still counted, logged and subject
  // to the rules, though its result is lost.
  ~FailingFile() override {
    if (!closed_) close();
  }

  // The plan is asked on each call, even while buffered bytes remain, so the nth read counts
  // pieces handed out, not host reads. A piece ends after a line feed, at the end of the buffer or
  // when `into` is full, so a long line may take several reads.
  std::optional<std::size_t> read(std::span<char> into) override {
    if (faults_.should_fail(Operation::read, host_path_)) return std::nullopt;
    if (taken_ == read_.size()) {
      // Refilled once the buffer is used up, then cut to what the host gave. At the end of the
      // file or after a failure it is left empty with taken_ at 0, so a later call asks the host
      // again.
      read_.resize(64 * 1024);
      const std::optional<std::size_t> got = host_->read(read_);
      read_.resize(got.value_or(0));
      taken_ = 0;
      if (!got) return std::nullopt;
    }
    const auto rest = std::span(read_).subspan(taken_);
    const auto line_end = std::find(rest.begin(), rest.end(), '\n');
    // The added 1 takes the line feed along: with "ab\ncd" left and room for 10, min(10, 2 + 1)
    // gives 3; then "cd", with no line feed, gives min(10, 2 + 0) = 2.
    const std::size_t size =
        std::min(into.size(), static_cast<std::size_t>(line_end - rest.begin()) + (line_end != rest.end()));
    std::copy_n(rest.begin(), size, into.begin());
    taken_ += size;
    return size;
  }
  bool write(std::string_view bytes) override {
    return !faults_.should_fail(Operation::write, host_path_) && host_->write(bytes);
  }
  bool flush() override { return !faults_.should_fail(Operation::flush, host_path_) && host_->flush(); }
  bool sync() override { return !faults_.should_fail(Operation::sync, host_path_) && host_->sync(); }
  // Writing out is what may fail here: the hint to the disk cannot.
  bool start_writeback() override {
    // Counted with flush(), so a rule for the nth flush runs across both.
    return !faults_.should_fail(Operation::flush, host_path_) && host_->start_writeback();
  }
  // What was read ahead is dropped with the position it stood for.
  bool rewind() override {
    // When the seek is refused the buffer is kept, and the next read goes on from where it was.
    if (faults_.should_fail(Operation::seek, host_path_) || !host_->rewind()) return false;
    read_.clear();
    taken_ = 0;
    return true;
  }
  bool truncate() override {
    return !faults_.should_fail(Operation::truncate, host_path_) && host_->truncate();
  }
  bool cut_here() override {
    // Counted with truncate() and cut_at(): a rule's nth runs across all three.
    return !faults_.should_fail(Operation::truncate, host_path_) && host_->cut_here();
  }
  // Reads and writes at a place are reads and writes like any other.
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> into) override {
    if (faults_.should_fail(Operation::read, host_path_)) return std::nullopt;
    // Bypasses the line buffer, so read_ and taken_ stay as they are.
    return host_->read_at(offset, into);
  }
  bool write_at(std::uint64_t offset, std::string_view bytes) override {
    return !faults_.should_fail(Operation::write, host_path_) && host_->write_at(offset, bytes);
  }
  bool reserve(std::uint64_t size) override {
    return !faults_.should_fail(Operation::reserve, host_path_) && host_->reserve(size);
  }
  bool cut_at(std::uint64_t size) override {
    return !faults_.should_fail(Operation::truncate, host_path_) && host_->cut_at(size);
  }
  bool lock() override { return !faults_.should_fail(Operation::lock, host_path_) && host_->lock(); }
  PermissionsMatch match_permissions(const FileStatus& like) override {
    if (faults_.should_fail(Operation::permissions, host_path_)) return PermissionsMatch::failed;
    return host_->match_permissions(like);
  }
  std::optional<FileStatus> status() override {
    if (faults_.should_fail(Operation::status, host_path_)) return std::nullopt;
    return host_->status();
  }
  bool set_mode(mode_t mode) override {
    return !faults_.should_fail(Operation::permissions, host_path_) && host_->set_mode(mode);
  }
  std::optional<std::vector<ExtendedAttribute>> attributes() override {
    if (faults_.should_fail(Operation::attributes, host_path_)) return std::nullopt;
    return host_->attributes();
  }
  bool set_attributes(const std::vector<ExtendedAttribute>& attributes) override {
    return !faults_.should_fail(Operation::attributes, host_path_) && host_->set_attributes(attributes);
  }
  // The file is closed whether or not the close is made to fail: what was
  // written reaches it.
  bool close() override {
    // Set before anything can fail, so the destructor does not close a second time after a failed
    // close.
    closed_ = true;
    const bool fail = faults_.should_fail(Operation::close, host_path_);
    // The host's close stands first, because with !fail on the left a planned failure would skip
    // it.
    return host_->close() && !fail;
  }

 private:
  std::unique_ptr<FileHandle> host_;
  std::string host_path_;
  FaultPlan& faults_;
  // Bytes read ahead from the host; the first taken_ of them have been handed out.
  std::vector<char> read_;
  std::size_t taken_ = 0;
  bool closed_ = false;
};

}  // namespace

std::string_view operation_name(Operation operation) {
  switch (operation) {
    case Operation::open:
      return "open";
    case Operation::read:
      return "read";
    case Operation::write:
      return "write";
    case Operation::flush:
      return "flush";
    case Operation::close:
      return "close";
    case Operation::rename:
      return "rename";
    case Operation::remove:
      return "remove";
    case Operation::sync:
      return "sync";
    case Operation::seek:
      return "seek";
    case Operation::truncate:
      return "truncate";
    case Operation::lock:
      return "lock";
    case Operation::permissions:
      return "permissions";
    case Operation::status:
      return "status";
    case Operation::attributes:
      return "attributes";
    case Operation::reserve:
      return "reserve";
  }
  return "unknown";
}

namespace {

// The new file made beside NAME (".NAME.XXXXXX") stands as NAME.new, a name
// a test can give before the file exists.
std::string fault_name(std::string_view host_path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0: the whole path is then the
  // name.
  const std::size_t name_start = host_path.find_last_of('/') + 1;
  const std::string_view name = host_path.substr(name_start);
  constexpr std::size_t suffix = 7;  // ".XXXXXX"
  // Checks the shape alone: a leading dot, at least one character, and a dot seven places from the
  // end. Other names pass unchanged.
  if (name.size() <= suffix + 1 || name.front() != '.' || name[name.size() - suffix] != '.') {
    return std::string(host_path);
  }
  // For "/w/.user.dic.a1B2c3" the name has 16 characters, so 16 - 1 - 7 = 8 are taken from index
  // 1: "user.dic", giving "/w/user.dic.new".
  return std::string(host_path.substr(0, name_start))
      .append(name.substr(1, name.size() - 1 - suffix))
      .append(".new");
}

}  // namespace

// Counts and logs the operation before looking at the rules, so operations that go ahead are
// included. The walk does not stop at the first match: each rule keeps its own count, several
// actions may run, and the last failing rule sets errno.
bool FaultPlan::should_fail(Operation operation, std::string_view real_path) {
  const std::string host_path = fault_name(real_path);
  ++counted_[operation];
  log_.push_back({operation, host_path});
  bool fail = false;
  for (Entry& entry : faults_) {
    if (entry.fault.operation != operation) continue;
    // A match on the end of the path: "user.dic" fits "/w/user.dic" but not "/w/user.dic.new".
    if (!entry.fault.name.empty() && !host_path.ends_with(entry.fault.name)) continue;
    ++entry.seen;
    // With nth 2, the first matching operation passes, the second fails and the third passes
    // again.
    if (entry.fault.nth != 0 && entry.seen != entry.fault.nth) continue;
    if (entry.fault.action) {
      // Runs in the middle of the loop over faults_, so an action must not add rules to this plan:
      // growing the vector could move the entry in use.
      entry.fault.action();
    } else {
      fail = true;
      errno = entry.fault.error_number;
    }
  }
  if (fail) failed_paths_.emplace_back(host_path);
  return fail;
}

// Opens through open_handle(), so the open is counted once and the stream works on a FailingFile.
std::optional<TextStream> FailingFileLayer::open(std::string_view host_path, OpenMode mode) {
  std::unique_ptr<FileHandle> file = open_handle(host_path, mode);
  if (!file) return std::nullopt;
  return TextStream(std::move(file), host_.absolute(host_path));
}

std::unique_ptr<FileHandle> FailingFileLayer::open_handle(std::string_view host_path, OpenMode mode) {
  std::string path = host_.absolute(host_path);
  if (faults_.should_fail(Operation::open, path)) return nullptr;
  std::unique_ptr<FileHandle> file = host_.open_handle(path, mode);
  if (!file) return nullptr;
  return std::make_unique<FailingFile>(std::move(file), std::move(path), faults_);
}

// Counted with entry_status() and with status() on an open file.
std::optional<FileStatus> FailingFileLayer::status(std::string_view host_path) {
  if (faults_.should_fail(Operation::status, host_.absolute(host_path))) return std::nullopt;
  return host_.status(host_path);
}

std::optional<FileStatus> FailingFileLayer::entry_status(std::string_view host_path) {
  if (faults_.should_fail(Operation::status, host_.absolute(host_path))) return std::nullopt;
  return host_.entry_status(host_path);
}

// A failed probe reports the file as held by another run.
bool FailingFileLayer::in_use(std::string_view host_path) {
  return faults_.should_fail(Operation::lock, host_.absolute(host_path)) || host_.in_use(host_path);
}

std::optional<UniqueFd> FailingFileLayer::lock_directory_of(std::string_view host_path) {
  if (faults_.should_fail(Operation::lock, host_.absolute(host_path))) return std::nullopt;
  return host_.lock_directory_of(host_path);
}

bool FailingFileLayer::sync_directory_of(std::string_view host_path) {
  return !faults_.should_fail(Operation::sync, host_.absolute(host_path)) &&
         host_.sync_directory_of(host_path);
}

// Compares the parent directory as text. For "/w/sub/a" it is "/w/sub", so fixing "/w" does not
// cover it, and a directory given with a trailing slash matches nothing.
bool FailingFileLayer::fixed(std::string_view host_path) const {
  const std::string path = host_.absolute(host_path);
  const std::string_view directory = std::string_view(path).substr(0, path.find_last_of('/'));
  return std::find(fixed_directories_.begin(), fixed_directories_.end(), directory) !=
         fixed_directories_.end();
}

std::optional<CreatedFile> FailingFileLayer::create_beside(std::string_view host_path) {
  const std::string path = host_.absolute(host_path);
  // The host has not chosen the real name yet, so the open is matched under the name that
  // fault_name() gives the file's later operations.
  if (faults_.should_fail(Operation::open, path + ".new")) return std::nullopt;
  // Tested after the plan, so the attempt is counted even where no new file may be made.
  if (fixed(path)) return std::nullopt;
  std::optional<CreatedFile> created = host_.create_beside(path);
  if (!created) return std::nullopt;
  created->file = std::make_unique<FailingFile>(std::move(created->file), created->host_path, faults_);
  return created;
}

bool FailingFileLayer::remove(std::string_view host_path) {
  return !faults_.should_fail(Operation::remove, host_.absolute(host_path)) && host_.remove(host_path);
}

bool FailingFileLayer::replace(std::string_view from, std::string_view to) {
  // The rule and the fixed directory are both checked against the target, not the source.
  return !faults_.should_fail(Operation::rename, host_.absolute(to)) && !fixed(to) && host_.replace(from, to);
}

}  // namespace rizevevi
