#pragma once
#include <string>
#include <string_view>

#include "platform/file_layer.hpp"

namespace rizevevi {

// The document's name cut at its first '.', wherever it stands, with ".!S!"
// appended.
std::string backup_name(std::string_view document_name);

// Copies the document to the target line by line through the text-mode
// streams; every failure is fatal.
void copy_text_file(FileLayer& files, const std::string& document_name, const std::string& target);

}  // namespace rizevevi
