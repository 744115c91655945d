#pragma once
#include <string>

#include "dictionary/dictionaries.hpp"
#include "platform/file_layer.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// Checks the document page by page and rewrites it through "vocra.$$$";
// the backup, still open, goes to the disk before the document changes.
void check_document(Console& console, FileLayer& files, Dictionaries& dictionaries,
                    const std::string& document_name, TextStream backup);

}  // namespace rizevevi
