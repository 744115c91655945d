#pragma once
// The files the program names itself (vocra.$$$ and the backup) are never
// written through a link and never reused in place: a leftover entry of the
// name is removed (the entry, never what it leads to) and the file is
// created exclusively, so that whoever holds the leftover open sees nothing
// of the run. A leftover plain file without a write permission bit is
// refused, as a read-only file always was; so is anything that is no file.
// The program removes only files it made itself.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_layer.hpp"

namespace rizevevi {

enum class Locking { none, exclusive };

// The file new, empty, open for reading and writing: mode 0600, or the
// mode, owner and group of `like` where it is given (see
// FileHandle::match_permissions); with Locking::exclusive it is locked too.
// Nothing, and no file left, when any step fails.
std::unique_ptr<FileHandle> create_own_file(FileLayer& files, std::string_view host_path, Locking locking,
                                            const std::optional<FileStatus>& like = std::nullopt);

// Whether create_own_file could make the file now: its directory takes new
// entries and whatever stands under the name can go. Nothing is touched; a
// refusal leaves errno saying why.
bool own_file_can_be_made(FileLayer& files, std::string_view host_path);

// Whether a leftover entry under one of the program's names may go (or be
// renamed over): a link, or a plain file that may be written.
bool leftover_replaceable(const FileStatus& entry);

// Removes the entry only while it is still the file `made` describes: a file
// put under the name since is someone else's.
bool remove_own(FileLayer& files, std::string_view host_path, const FileStatus& made);

// A new file the program made to take another's place: it goes again, as
// remove_own removes it, unless kept once it has taken that place.
class NewFileGuard {
 public:
  NewFileGuard(FileLayer& files, std::string path, const FileStatus& made)
      : files_(files), path_(std::move(path)), made_(made) {}
  NewFileGuard(const NewFileGuard&) = delete;
  NewFileGuard& operator=(const NewFileGuard&) = delete;
  ~NewFileGuard() {
    if (!kept_) remove_own(files_, path_, made_);
  }
  void keep() { kept_ = true; }

 private:
  FileLayer& files_;
  std::string path_;
  FileStatus made_;
  bool kept_ = false;
};

}  // namespace rizevevi
