#include "control/backup_copy.hpp"

#include <algorithm>
#include <array>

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

// A byte copy, not a copy in text mode: a backup is there to give the
// document back, and text mode would change what it cannot give back (line
// feeds alone, a lone carriage return, a final Ctrl-Z, any binary byte).
// The backup may be read and written by its owner, whatever the document's
// mode, so that it never blocks the next run.
Backup copy_text_file(FileLayer& files, OpenDocument& document, const std::string& target) {
  // A document named like its own backup (LETTER.!S!) would be removed by
  // the very copy that is to keep it.
  if (files.same_file(document.name, target)) fatal_access_error(target, "the document itself");
  FileStatus like = document.status;
  like.permissions = (like.permissions & 0777) | 0600;
  std::unique_ptr<FileHandle> backup = create_own_file(files, target, Locking::none, like);
  if (!backup) fatal_access_error(target);
  std::array<char, 64 * 1024> bytes{};
  for (;;) {
    const std::optional<std::size_t> got = document.file->read(bytes);
    // A backup cut short by a failed read would pass for a whole one.
    if (!got) fatal_access_error(document.name);
    if (*got == 0) break;
    if (!backup->write(std::string_view(bytes.data(), *got))) fatal_write_error(target);
  }
  if (!document.file->rewind()) fatal_access_error(document.name);
  // The disk writes the backup while the document is checked, so that the
  // sync before the write-back, which the document waits for, finds it done.
  if (!backup->start_writeback()) fatal_write_error(target);
  return {target, std::move(backup), like.permissions};
}

}  // namespace rizevevi
