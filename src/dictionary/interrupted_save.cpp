#include "dictionary/interrupted_save.hpp"

#include <memory>
#include <optional>

#include "platform/fatal_exit.hpp"
#include "platform/in_place_rewrite.hpp"

namespace rizevevi {

// The recovery goes through a descriptor of its own, open for writing,
// which `file` may not be; `file` then reads the same file, cut back to its
// old words, from its start.
void recover_interrupted_save(FileLayer& files, FileHandle& file, const std::string& host_path,
                              std::string_view name, SaveLock lock) {
  // A file that cannot be read to tell could hand out the copy as words.
  const std::optional<bool> cut_short = holds_old_text(file);
  if (!cut_short) fatal_access_error(name);
  if (!*cut_short) return;
  std::optional<UniqueFd> one_save_at_a_time;
  if (lock == SaveLock::to_take) {
    one_save_at_a_time = files.lock_directory_of(host_path);
    if (!one_save_at_a_time) fatal_access_error(name);
  }
  const std::unique_ptr<FileHandle> writable = files.open_handle(host_path, OpenMode::read_write);
  if (!writable) fatal_access_error(name);
  const std::optional<FileStatus> reading = file.status();
  const std::optional<FileStatus> writing = writable->status();
  if (!reading || !writing || !reading->same_file_as(*writing)) fatal_access_error(name);
  if (recover_old_text(*writable) == Recovery::failed || !file.rewind()) fatal_access_error(name);
}

}  // namespace rizevevi
