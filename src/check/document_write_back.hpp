#pragma once
// The checked text goes to "vocra.$$$" page by page and replaces the document
// only once all of it is on disk.
#include <string>
#include <string_view>

#include "platform/file_layer.hpp"
#include "screen/console.hpp"

namespace rizevevi {

inline constexpr std::string_view temporary_name = "vocra.$$$";

// Appends a finished page; a failed write ends the run with "Disk write error"
// while the document is still untouched.
void write_page(TextStream& temporary, std::string_view page);

// Appends the unread rest of the document to the temporary file, syncs the
// backup, then puts the checked text in the document's place and deletes the
// temporary file. Takes the streams and closes them; `document_status` is the
// document's as it was when the checking began.
void write_back_document(Console& console, FileLayer& files, TextStream temporary, TextStream document,
                         TextStream backup, const std::string& document_name,
                         const FileStatus& document_status);

}  // namespace rizevevi
