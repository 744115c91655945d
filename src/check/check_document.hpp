#pragma once
#include <string>

#include "dictionary/dictionaries.hpp"
#include "platform/dos_files.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// Checks the document page by page and rewrites it through "vocra.$$$".
void check_document(Console& console, HostFiles& files, Dictionaries& dictionaries,
                    const std::string& document_name);

}  // namespace rizevevi
