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

// Appends the unread rest of the document to the temporary file, then copies
// the temporary file over the document and deletes it. Takes both streams
// and closes them.
void write_back_document(Console& console, FileLayer& files, TextStream temporary,
                         TextStream document, const std::string& document_name);

}  // namespace rizevevi
