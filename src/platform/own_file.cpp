#include "platform/own_file.hpp"

#include <string>

namespace rizevevi {

namespace {

// A name left over as a link is taken away from what it leads to.
bool leftover_is_link(const FileStatus& entry) {
  return entry.kind == FileStatus::Kind::symbolic_link || (entry.regular() && entry.links > 1);
}

}  // namespace

// A link planted between the removal and the creation makes the exclusive
// creation fail, and the open of a leftover never follows one: the run ends
// in its access error rather than write through it.
std::unique_ptr<FileHandle> create_own_file(FileLayer& files, std::string_view host_path, Locking locking) {
  if (const std::optional<FileStatus> entry = files.entry_status(host_path)) {
    if (leftover_is_link(*entry)) {
      if (!files.remove(host_path)) return nullptr;
    } else if (!entry->regular()) {
      return nullptr;
    }
  }
  std::unique_ptr<FileHandle> file = files.open_handle(host_path, OpenMode::create_own);
  if (!file) return nullptr;
  if (locking == Locking::exclusive && !file->lock()) return nullptr;
  if (!file->truncate()) return nullptr;
  return file;
}

std::optional<TextStream> create_own_text(FileLayer& files, std::string_view host_path,
                                          const std::optional<FileStatus>& like, Locking locking) {
  std::unique_ptr<FileHandle> file = create_own_file(files, host_path, locking);
  if (!file) return std::nullopt;
  if (like && file->match_permissions(*like) == PermissionsMatch::failed) return std::nullopt;
  return TextStream(std::move(file), std::string(host_path));
}

}  // namespace rizevevi
