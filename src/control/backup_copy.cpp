#include "control/backup_copy.hpp"

#include "platform/fatal_exit.hpp"

namespace rizevevi {

namespace {
constexpr std::size_t copy_read_limit = 200;
}

std::string backup_name(std::string_view document_name) {
  return std::string(document_name.substr(0, document_name.find('.'))).append(".!S!");
}

void copy_text_file(FileLayer& files, const std::string& document_name, const std::string& target) {
  auto document = files.open(document_name, OpenMode::read);
  if (!document) fatal_access_error(document_name);
  // A document named like its own backup (LETTER.!S!) would be emptied by
  // the very copy that is to keep it.
  if (files.same_file(document_name, target)) fatal_access_error(target);
  auto backup = files.open(target, OpenMode::create);
  if (!backup) fatal_access_error(target);
  while (auto piece = document->read_line(copy_read_limit)) {
    if (!backup->write(*piece)) fatal_error("Disk write error");
  }
  // A backup cut short by a failed read would pass for a whole one.
  if (document->read_failed()) fatal_access_error(document_name);
  document->close();
  if (!backup->close()) fatal_error("Disk write error");
}

}  // namespace rizevevi
