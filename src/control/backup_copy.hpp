#pragma once
#include <string>
#include <string_view>

#include "check/open_document.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// The document's own file name (after its last '/' or '\\') cut at its first
// '.' after the dots it begins with, with ".!S!" appended, in the document's
// directory.
std::string backup_name(std::string_view document_name);

// Copies the document's bytes to the target, a new file of the program's
// own with the document's mode, read and write for its owner added; the
// document is then read again from its start. The backup comes back open,
// on its way to the disk: whoever changes the document syncs it first.
// Every failure is fatal.
Backup copy_text_file(FileLayer& files, OpenDocument& document, const std::string& target);

}  // namespace rizevevi
