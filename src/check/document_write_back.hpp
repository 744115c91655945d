#pragma once
// The checked text goes to "vocra.$$$" page by page and replaces the document
// only once all of it is on disk.
#include <string_view>

#include "check/checking_options.hpp"
#include "check/open_document.hpp"
#include "platform/file_layer.hpp"
#include "screen/console.hpp"

namespace rizevevi {

inline constexpr std::string_view temporary_name = "vocra.$$$";
// Why vocra.$$$ is refused while another run holds its lock.
inline constexpr std::string_view in_use_by_another_run = "in use by another run in this directory";

// vocra.$$$ as the run made it: the stream, and the file it made, so that it
// removes that file and no other put under the name since.
struct TemporaryFile {
  TextStream stream;
  FileStatus made;
};

// Appends a finished page; a failed write ends the run with "Disk write error"
// while the document is still untouched.
void write_page(TextStream& temporary, std::string_view page);

// Appends the unread rest of the document to the temporary file, syncs the
// backup, then puts the checked text in the document's place and deletes the
// temporary file. `text` is the document's stream, read through the
// descriptor `document` was opened with; `document.status` is the document
// as it was then. With the line ends as read, a run that changed nothing
// leaves the document as it was, unwritten.
void write_back_document(Console& console, FileLayer& files, TemporaryFile temporary, TextStream text,
                         Backup backup, const OpenDocument& document, LineEndsWritten line_ends);

}  // namespace rizevevi
