#include "check/document_write_back.hpp"

#include "check/page_reader.hpp"
#include "platform/fatal_exit.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view disk_write_error = "Disk write error";

void write_checked(TextStream& stream, std::string_view text) {
  if (!stream.write(text)) fatal_error(disk_write_error);
}

void close_checked(TextStream& stream) {
  if (!stream.close()) fatal_error(disk_write_error);
}

// A read error in either file ends the run before the document loses anything
// more: vocra.$$$ then stays behind, and the backup holds the document as it
// was before the run.
void copy_pieces(TextStream& from, std::string_view from_name, TextStream& to) {
  while (const auto piece = read_piece(from, from_name)) write_checked(to, *piece);
}

}  // namespace

void write_page(TextStream& temporary, std::string_view page) { write_checked(temporary, page); }

void write_back_document(Console& console, FileLayer& files, TextStream temporary,
                         TextStream document, const std::string& document_name) {
  show_status_message(console, status_message::writing_updated_file);

  copy_pieces(document, document_name, temporary);
  close_checked(temporary);
  // Nothing was written to the document stream, so its close loses nothing.
  document.close();

  auto checked_text = files.open(temporary_name, OpenMode::read);
  if (!checked_text) fatal_access_error(temporary_name);
  auto rewritten = files.open(document_name, OpenMode::create);
  if (!rewritten) fatal_access_error(document_name);
  copy_pieces(*checked_text, temporary_name, *rewritten);
  checked_text->close();
  close_checked(*rewritten);
  // The checked text is in the document now; a vocra.$$$ that cannot be
  // deleted does no harm.
  files.remove(temporary_name);
}

}  // namespace rizevevi
