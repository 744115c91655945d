#pragma once
// The files the program names itself (vocra.$$$, the backup, the new files
// of a save and of the document) are never written through a link: a
// leftover entry of the name that is a symbolic link, or a file with another
// name too, is removed (the entry, never what it leads to) and the file is
// created exclusively. A leftover plain file is emptied and used, unless it
// has no write permission bit; anything else under the name is refused.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_layer.hpp"

namespace rizevevi {

enum class Locking { none, exclusive };

// The file open for reading and writing and empty, with mode 0600; with
// Locking::exclusive it is locked before it is emptied, so a file another
// run holds keeps its text. Nothing when any step fails.
std::unique_ptr<FileHandle> create_own_file(FileLayer& files, std::string_view host_path, Locking locking);

// The same as a text stream, given the permission bits of `like` (see
// FileHandle::match_permissions); without `like` it keeps mode 0600.
std::optional<TextStream> create_own_text(FileLayer& files, std::string_view host_path,
                                          const std::optional<FileStatus>& like,
                                          Locking locking = Locking::none);

}  // namespace rizevevi
