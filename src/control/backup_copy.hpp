#pragma once
#include <string>
#include <string_view>

#include "platform/file_layer.hpp"

namespace rizevevi {

// The document's own file name (after its last '/' or '\\') cut at its first
// '.', with ".!S!" appended, in the document's directory.
std::string backup_name(std::string_view document_name);

// Copies the document to the target line by line through the text-mode
// streams; the target gets the document's permission bits. The backup comes
// back open, on its way to the disk: whoever changes the document syncs it
// first. Every failure is fatal.
TextStream copy_text_file(FileLayer& files, const std::string& document_name, const std::string& target);

}  // namespace rizevevi
