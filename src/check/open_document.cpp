/*
 * Opens the document for reading and takes its status from that same handle, so both describe one
 * file even if the name later leads elsewhere.
 */
#include "check/open_document.hpp"

#include "platform/fatal_exit.hpp"

namespace rizevevi {

OpenDocument open_document(FileLayer& files, const std::string& name) {
  std::unique_ptr<FileHandle> file = files.open_handle(name, OpenMode::read);
  if (!file) fatal_access_error(name);
  std::optional<FileStatus> status = file->status();
  if (!status) fatal_access_error(name);
  return {name, std::move(file), *status};
}

}  // namespace rizevevi
