#include "control/backup_copy.hpp"

#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {
constexpr std::size_t copy_read_limit = 200;
constexpr std::string_view disk_write_error = "Disk write error";
}  // namespace

// The directory part is kept as typed, so the backup stands beside the
// document. A backslash separates nothing on the host, but the name after it
// is cut as a DOS name would be: two documents typed with DOS directories
// never share the one backup ".!S!".
std::string backup_name(std::string_view document_name) {
  const std::size_t last_separator = document_name.find_last_of("/\\");
  const std::size_t name_start = last_separator == std::string_view::npos ? 0 : last_separator + 1;
  const std::size_t dot = document_name.find('.', name_start);
  return std::string(document_name.substr(0, dot)).append(".!S!");
}

TextStream copy_text_file(FileLayer& files, const std::string& document_name, const std::string& target) {
  auto document = files.open(document_name, OpenMode::read);
  if (!document) fatal_access_error(document_name);
  const std::optional<FileStatus> document_status = files.status(document_name);
  if (!document_status) fatal_access_error(document_name);
  // A document named like its own backup (LETTER.!S!) would be emptied by
  // the very copy that is to keep it.
  if (files.same_file(document_name, target)) fatal_access_error(target);
  auto backup = create_own_text(files, target, document_status);
  if (!backup) fatal_access_error(target);
  while (auto piece = document->read_line(copy_read_limit)) {
    if (!backup->write(*piece)) fatal_error(disk_write_error);
  }
  // A backup cut short by a failed read would pass for a whole one.
  if (document->read_failed()) fatal_access_error(document_name);
  document->close();
  // The disk writes the backup while the document is checked, so that the
  // sync before the write-back, which the document waits for, finds it done.
  if (!backup->start_writeback()) fatal_error(disk_write_error);
  return std::move(*backup);
}

}  // namespace rizevevi
