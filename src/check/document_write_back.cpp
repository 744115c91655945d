#include "check/document_write_back.hpp"

#include <memory>

#include "check/page_reader.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view disk_write_error = "Disk write error";

void write_checked(TextStream& stream, std::string_view text) {
  if (!stream.write(text)) fatal_error(disk_write_error);
}

// The text is on the disk before the file is closed.
void sync_and_close_checked(TextStream& stream) {
  if (!stream.sync() || !stream.close()) fatal_error(disk_write_error);
}

// A read error in either file ends the run before the document loses anything
// more: vocra.$$$ then stays behind, and the backup holds the document as it
// was before the run.
void copy_pieces(TextStream& from, std::string_view from_name, TextStream& to) {
  while (const auto piece = read_piece(from, from_name)) write_checked(to, *piece);
}

// The new document file goes again unless it took the document's place.
class NewFileGuard {
 public:
  NewFileGuard(FileLayer& files, std::string path) : files_(files), path_(std::move(path)) {}
  NewFileGuard(const NewFileGuard&) = delete;
  NewFileGuard& operator=(const NewFileGuard&) = delete;
  ~NewFileGuard() {
    if (!kept_) files_.remove(path_);
  }
  void keep() { kept_ = true; }

 private:
  FileLayer& files_;
  std::string path_;
  bool kept_ = false;
};

// A rename keeps the document whole at every moment, but it gives the name a
// new file: only where the document has no other name and its directory
// takes new entries.
bool rename_can_serve(FileLayer& files, const std::string& target, const FileStatus& document_status) {
  return document_status.links == 1 && files.directory_writable(target);
}

// The checked text goes to a new file beside the document (the file a
// symbolic link leads to, so the link stays), which is flushed to the disk
// and renamed over the document. False, with nothing changed, when the new
// file cannot have the document's owner and group: the copy in place keeps
// them.
bool replace_by_rename(FileLayer& files, TextStream& checked_text, const std::string& document_name,
                       const std::string& target, const FileStatus& document_status) {
  const std::string new_path = target + ".new";
  // Guarded from before its creation: one that fails half made goes too.
  NewFileGuard guard(files, new_path);
  std::unique_ptr<FileHandle> file = create_own_file(files, new_path, Locking::none);
  if (!file) fatal_access_error(document_name);
  switch (file->match_permissions(document_status)) {
    case PermissionsMatch::failed:
      fatal_access_error(document_name);
    case PermissionsMatch::bits_only:
      return false;
    case PermissionsMatch::whole:
      break;
  }
  TextStream rewritten(std::move(file), new_path);
  copy_pieces(checked_text, temporary_name, rewritten);
  sync_and_close_checked(rewritten);
  if (!files.replace(new_path, target, "")) fatal_access_error(document_name);
  guard.keep();
  if (!files.sync_directory_of(target)) fatal_error(disk_write_error);
  return true;
}

// The old way, where no rename can serve: the document emptied and written
// again. vocra.$$$ goes to the disk first, as the backup has, so that a run
// cut off in the middle leaves both texts whole, whatever happens.
void copy_in_place(TextStream& checked_text, std::unique_ptr<FileHandle> document,
                   const std::string& document_name) {
  if (!checked_text.sync()) fatal_error(disk_write_error);
  if (!document->truncate()) fatal_error(disk_write_error);
  TextStream rewritten(std::move(document), document_name);
  copy_pieces(checked_text, temporary_name, rewritten);
  sync_and_close_checked(rewritten);
}

}  // namespace

void write_page(TextStream& temporary, std::string_view page) { write_checked(temporary, page); }

// The document is refused when it cannot be opened for writing, as a copy in
// place would find it, even where a rename could replace it. The checked text
// is read back through the run's own descriptor of vocra.$$$, so a file put
// in its place from outside never reaches the document.
//
// A rename leaves the document the old text or the new one at every moment,
// so there vocra.$$$ need not reach the disk: it only matters until the
// rename, and until then the document is whole.
void write_back_document(Console& console, FileLayer& files, TextStream temporary, TextStream document,
                         TextStream backup, const std::string& document_name,
                         const FileStatus& document_status) {
  show_status_message(console, status_message::writing_updated_file);

  copy_pieces(document, document_name, temporary);
  // Nothing was written to the document stream, so its close loses nothing.
  document.close();
  if (!backup.sync() || !backup.close()) fatal_error(disk_write_error);

  std::unique_ptr<FileHandle> writable = files.open_handle(document_name, OpenMode::write_existing);
  if (!writable) fatal_access_error(document_name);
  if (!temporary.rewind()) fatal_access_error(temporary_name);
  const std::string target = files.link_target(document_name);
  const bool renamed = rename_can_serve(files, target, document_status) &&
                       replace_by_rename(files, temporary, document_name, target, document_status);
  if (!renamed) copy_in_place(temporary, std::move(writable), document_name);
  // The checked text is in the document now; a vocra.$$$ that cannot be
  // deleted does no harm. It is removed before its lock goes with the close.
  files.remove(temporary_name);
  temporary.close();
}

}  // namespace rizevevi
