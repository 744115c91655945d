#include "control/backup_copy.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

// The directory part is kept as typed, so the backup stands beside the
// document. A backslash separates nothing on the host, but the name after it
// is cut as a DOS name would be: two documents typed with DOS directories
// never share the one backup ".!S!". Nor do dotfiles: the dots a name
// begins with are part of its stem (DOS names never began with one), so
// .bashrc and .profile keep backups of their own.
std::string backup_name(std::string_view document_name) {
  const std::size_t last_separator = document_name.find_last_of("/\\");
  const std::size_t name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  const std::size_t stem_start =
      std::min(document_name.find_first_not_of('.', name_start), document_name.size());
  const std::size_t dot = document_name.find('.', stem_start);
  return std::string(document_name.substr(0, dot)).append(".!S!");
}

namespace {

// The name the new backup is made beside: the backup's own, or, where
// ".NAME.XXXXXX" would not fit a directory entry, the start of it, so that
// a long name never costs the backup its safety.
std::string made_beside(const std::string& target) {
  constexpr std::size_t entry_limit = NAME_MAX;
  constexpr std::size_t added = std::string_view(".").size() + std::string_view(".XXXXXX").size();
  const std::size_t name_start = target.find_last_of('/') + 1;
  const std::size_t name_size = target.size() - name_start;
  if (name_size + added <= entry_limit) return target;
  return target.substr(0, name_start + entry_limit - added);
}

}  // namespace

// A byte copy, not a copy in text mode: a backup is there to give the
// document back, and text mode would change what it cannot give back (line
// feeds alone, a lone carriage return, a final Ctrl-Z, any binary byte).
// The backup may be read and written by its owner, whatever the document's
// mode, so that it never blocks the next run.
//
// The copy is made whole in a new file beside the backup, under a name of
// its own (see FileLayer::create_beside), and only then renamed over the
// backup's name: a copy cut short (a full disk, a file-size limit, a kill)
// leaves the previous backup as it was and no part of the new one. A
// leftover under the backup's name that may not go (a read-only backup
// that holds the one whole copy of a document rewritten in place, anything
// that is no file) is refused before anything is written.
Backup copy_text_file(FileLayer& files, OpenDocument& document, const std::string& target) {
  // A document named like its own backup (LETTER.!S!) would be replaced by
  // the very copy that is to keep it.
  if (files.same_file(document.name, target)) fatal_access_error(target, "the document itself");
  if (const std::optional<FileStatus> entry = files.entry_status(target)) {
    if (!leftover_replaceable(*entry)) fatal_access_error(target);
  }
  FileStatus like = document.status;
  like.permissions = (like.permissions & 0777) | 0600;
  std::optional<CreatedFile> created = files.create_beside(made_beside(target));
  if (!created) fatal_access_error(target);
  const std::optional<FileStatus> made = created->file->status();
  if (!made) {
    files.remove(created->host_path);
    fatal_access_error(target);
  }
  NewFileGuard guard(files, created->host_path, *made);
  std::unique_ptr<FileHandle> backup = std::move(created->file);
  if (backup->match_permissions(like) == PermissionsMatch::failed) fatal_access_error(target);
  // The mode it took, which may be narrower than the document's: the one a
  // copy in place gives back to it later.
  const std::optional<FileStatus> given = backup->status();
  if (!given) fatal_access_error(target);
  const auto bytes = std::make_unique<std::array<char, 64 * 1024>>();
  for (;;) {
    const std::optional<std::size_t> got = document.file->read(*bytes);
    // A backup cut short by a failed read would pass for a whole one.
    if (!got) fatal_access_error(document.name);
    if (*got == 0) break;
    if (!backup->write(std::string_view(bytes->data(), *got))) fatal_write_error(target);
  }
  if (!document.file->rewind()) fatal_access_error(document.name);
  // Every byte is written out before the rename, so that a full disk is met
  // while the previous backup still stands. The disk then writes the backup
  // while the document is checked, so that the sync before the write-back,
  // which the document waits for, finds it done.
  if (!backup->start_writeback()) fatal_write_error(target);
  if (!files.replace(created->host_path, target)) fatal_access_error(target);
  guard.keep();
  return {target, std::move(backup), given->permissions};
}

}  // namespace rizevevi
