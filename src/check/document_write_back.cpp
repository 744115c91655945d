#include "check/document_write_back.hpp"

#include <array>
#include <memory>

#include "check/page_reader.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

void write_checked(TextStream& stream, std::string_view name, std::string_view text) {
  if (!stream.write(text)) fatal_write_error(name);
}

// The text is on the disk before the file is closed.
void sync_and_close_checked(TextStream& stream, std::string_view name) {
  if (!stream.sync() || !stream.close()) fatal_write_error(name);
}

// Hands visit each piece a page read would give, most of them straight from
// the read buffer rather than as a string of their own each. A read error in
// either file ends the run before the document loses anything more: vocra.$$$
// then stays behind, and the backup holds the document as it was before the run.
template <typename Visit>
void each_piece(TextStream& from, std::string_view from_name, Visit&& visit) {
  from.read_lines(piece_limit, [&visit](std::string_view piece, bool) { visit(piece); });
  if (from.read_failed()) fatal_access_error(from_name);
}

// The rest of `from` with DOS line ends, the text read as the pieces of a page are.
void copy_text(TextStream& from, std::string_view from_name, TextStream& to, std::string_view to_name) {
  if (!from.copy_text_to(to)) fatal_write_error(to_name);
  if (from.read_failed()) fatal_access_error(from_name);
}

// The checked text with each line's end as it had in the document (`kept`)
// and the document's final run of Ctrl-Z after the last. Each piece read
// ends in a line feed at most, so the nth line feed is the nth line end.
template <typename Out>
void each_checked_chunk(TextStream& checked_text, const LineEnds& kept, Out&& out) {
  std::size_t line = 0;
  each_piece(checked_text, temporary_name, [&](std::string_view text) {
    if (text.back() != '\n') {
      out(text);
      return;
    }
    text.remove_suffix(1);
    out(text);
    out(kept.bytes_of(line++));
  });
  out(std::string(kept.final_ctrl_z, '\x1a'));
}

// The checked text as the document is to hold it: with DOS line ends, as
// vocra.$$$ holds it, or with the document's own (`kept`).
void copy_checked_text(TextStream& checked_text, const LineEnds* kept, TextStream& to,
                       std::string_view to_name) {
  if (!kept) {
    copy_text(checked_text, temporary_name, to, to_name);
    return;
  }
  each_checked_chunk(checked_text, *kept, [&to, to_name](std::string_view chunk) {
    if (!to.write_bytes(chunk)) fatal_write_error(to_name);
  });
}

// Whether the document would come out as the bytes it holds: a run that
// changed nothing, its line ends kept, leaves the document as it was.
bool same_as_document(TextStream& checked_text, const LineEnds& kept, TextStream& document) {
  if (!document.rewind()) return false;
  bool same = true;
  std::string held;
  std::array<char, 64 * 1024> bytes{};
  each_checked_chunk(checked_text, kept, [&](std::string_view chunk) {
    while (same && held.size() < chunk.size()) {
      const std::optional<std::size_t> got = document.read_bytes(bytes);
      if (!got || *got == 0) {
        same = false;
      } else {
        held.append(bytes.data(), *got);
      }
    }
    if (!same || std::string_view(held).substr(0, chunk.size()) != chunk) {
      same = false;
      return;
    }
    held.erase(0, chunk.size());
  });
  if (!same || !held.empty()) return false;
  const std::optional<std::size_t> more = document.read_bytes(bytes);
  return more && *more == 0;
}

// The document's name must still lead to the file that was checked, and
// nobody may have written it since: a file put in its place (a link to
// another file, an editor's save renamed over it) or a save into it keeps
// what it holds, and the checked text stays in vocra.$$$.
void refuse_unless_unchanged(const std::optional<FileStatus>& now, const OpenDocument& document) {
  if (!now) fatal_access_error(document.name);
  if (!now->unchanged_since(document.status)) fatal_access_error(document.name, "changed since it was read");
}

// A rename keeps the document whole at every moment, but it gives the name a
// new file: only where the document has no other name and its directory
// takes new entries.
bool rename_can_serve(FileLayer& files, const std::string& target, const FileStatus& now) {
  return now.links == 1 && files.directory_writable(target);
}

// The checked text goes to a new file beside the document (the file a
// symbolic link leads to, so the link stays), given the document's mode,
// owner, group and extended attributes (its ACL among them) as they are
// now, flushed to the disk and renamed over the document. False, with the
// document untouched and the new file gone, where no new file can take the
// document's place whole: one that cannot be made, given all the
// document's attributes, or renamed. A failed write is fatal: the copy in
// place would meet the same disk.
bool replace_by_rename(FileLayer& files, TextStream& checked_text, const LineEnds* kept,
                       const std::string& target, FileHandle& writable, const FileStatus& now,
                       const OpenDocument& document) {
  std::optional<CreatedFile> created = files.create_beside(target);
  if (!created) return false;
  const std::optional<FileStatus> made = created->file->status();
  if (!made) {
    files.remove(created->host_path);
    return false;
  }
  NewFileGuard guard(files, created->host_path, *made);
  if (created->file->match_permissions(now) != PermissionsMatch::whole) return false;
  const std::optional<std::vector<ExtendedAttribute>> attributes = writable.attributes();
  if (!attributes || !created->file->set_attributes(*attributes)) return false;
  TextStream rewritten(std::move(created->file), created->host_path);
  copy_checked_text(checked_text, kept, rewritten, document.name);
  sync_and_close_checked(rewritten, document.name);
  // A save by another program while the new file was written is kept too.
  refuse_unless_unchanged(files.status(target), document);
  if (!files.replace(created->host_path, target)) return false;
  guard.keep();
  if (!files.sync_directory_of(target)) fatal_write_error(document.name);
  return true;
}

// Where no rename can serve: the document emptied and written again through
// a descriptor checked to be the document. vocra.$$$ goes to the disk first,
// as the backup has, so that a run cut off in the middle leaves both texts
// whole. Until the copy is on the disk the backup has no write permission
// bit: it is then the one whole copy of the old text, and every later run
// that would make it again (this document's from any directory, or another
// document's of the same backup name) is refused at the backup, before it
// writes anything.
void copy_in_place(TextStream& checked_text, const LineEnds* kept, std::unique_ptr<FileHandle> writable,
                   Backup& backup, const std::string& document_name) {
  if (!checked_text.rewind()) fatal_access_error(temporary_name);
  if (!checked_text.sync()) fatal_write_error(temporary_name);
  if (!backup.file->set_mode(backup.mode & ~static_cast<mode_t>(0222)) || !backup.file->sync()) {
    fatal_write_error(backup.name);
  }
  if (!writable->truncate()) fatal_write_error(document_name);
  TextStream rewritten(std::move(writable), document_name);
  copy_checked_text(checked_text, kept, rewritten, document_name);
  sync_and_close_checked(rewritten, document_name);
  // The document is whole again; a backup left read-only would refuse the
  // next run for nothing.
  if (!backup.file->set_mode(backup.mode)) fatal_access_error(backup.name);
}

}  // namespace

void write_page(TextStream& temporary, std::string_view page) {
  write_checked(temporary, temporary_name, page);
}

// The document is refused when it cannot be opened for writing, as a copy in
// place would find it, even where a rename could replace it. The checked text
// is read back through the run's own descriptor of vocra.$$$, so a file put
// in its place from outside never reaches the document.
//
// A rename leaves the document the old text or the new one at every moment,
// so there vocra.$$$ need not reach the disk: it only matters until the
// rename, and until then the document is whole.
void write_back_document(Console& console, FileLayer& files, TemporaryFile temporary, TextStream text,
                         Backup backup, const OpenDocument& document, LineEndsWritten line_ends) {
  show_status_message(console, status_message::writing_updated_file);

  copy_text(text, document.name, temporary.stream, temporary_name);
  const LineEnds* kept = line_ends == LineEndsWritten::as_read ? &text.line_ends() : nullptr;
  // Every page written is out of the buffers now: a failure here is a write's.
  if (!temporary.stream.start_writeback()) fatal_write_error(temporary_name);
  if (!temporary.stream.rewind()) fatal_access_error(temporary_name);
  if (!backup.file->sync()) fatal_write_error(backup.name);

  std::unique_ptr<FileHandle> writable = files.open_handle(document.name, OpenMode::write_existing);
  if (!writable) fatal_access_error(document.name);
  const std::optional<FileStatus> now = writable->status();
  refuse_unless_unchanged(now, document);
  const bool untouched = kept && same_as_document(temporary.stream, *kept, text);
  // Nothing was written to the document stream, so its close loses nothing.
  text.close();
  if (!untouched) {
    // The comparison read vocra.$$$ through.
    if (kept && !temporary.stream.rewind()) fatal_access_error(temporary_name);
    const std::string target = files.link_target(document.name);
    const bool renamed = rename_can_serve(files, target, *now) &&
                         replace_by_rename(files, temporary.stream, kept, target, *writable, *now, document);
    if (!renamed) copy_in_place(temporary.stream, kept, std::move(writable), backup, document.name);
  }
  if (!backup.file->close()) fatal_write_error(backup.name);
  // The checked text is in the document now; a vocra.$$$ that cannot be
  // deleted does no harm. It is removed before its lock goes with the close.
  remove_own(files, temporary_name, temporary.made);
  temporary.stream.close();
}

}  // namespace rizevevi
