#include "platform/own_file.hpp"

#include <cerrno>

namespace rizevevi {

// A link is taken away from what it leads to, which keeps its text. Any
// other leftover that may not go leaves errno saying why not.
bool leftover_replaceable(const FileStatus& entry) {
  if (entry.kind == FileStatus::Kind::symbolic_link) return true;
  if (entry.regular() && (entry.links > 1 || (entry.permissions & 0222) != 0)) return true;
  errno = entry.kind == FileStatus::Kind::directory ? EISDIR : EACCES;
  return false;
}

// A link or a file planted between the removal and the creation makes the
// exclusive creation fail: the run ends in its access error rather than
// write into it.
std::unique_ptr<FileHandle> create_own_file(FileLayer& files, std::string_view host_path, Locking locking,
                                            const std::optional<FileStatus>& like) {
  if (const std::optional<FileStatus> entry = files.entry_status(host_path)) {
    if (!leftover_replaceable(*entry) || !files.remove(host_path)) return nullptr;
  }
  std::unique_ptr<FileHandle> file = files.open_handle(host_path, OpenMode::create_own);
  if (!file) return nullptr;
  const bool ready = (locking == Locking::none || file->lock()) &&
                     (!like || file->match_permissions(*like) != PermissionsMatch::failed);
  if (!ready) {
    const int error_number = errno;
    files.remove(host_path);
    errno = error_number;
    return nullptr;
  }
  return file;
}

bool own_file_can_be_made(FileLayer& files, std::string_view host_path) {
  if (!files.directory_writable(host_path)) return false;
  const std::optional<FileStatus> entry = files.entry_status(host_path);
  return !entry || leftover_replaceable(*entry);
}

bool remove_own(FileLayer& files, std::string_view host_path, const FileStatus& made) {
  const std::optional<FileStatus> entry = files.entry_status(host_path);
  return entry && entry->same_file_as(made) && files.remove(host_path);
}

}  // namespace rizevevi
