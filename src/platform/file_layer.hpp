#pragma once
// The host's files as the program uses them: text streams opened by host
// path, and the few whole-file operations around them. Relative host paths
// are taken from the working directory of the run. Only regular files are
// ever opened.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.hpp"
#include "platform/file_status.hpp"
#include "platform/text_stream.hpp"

namespace rizevevi {

enum class OpenMode {
  read,            // "r": an existing file, for reading
  read_write,      // "r+": an existing file with read and write access
  write_existing,  // an existing file for writing, left as it is until written
  create,          // "w+": created when missing, emptied when present
  // One of the program's own files: created exclusively, never through a
  // link, mode 0600. Fails when anything stands under the name.
  create_own,
};

// A file the program made for itself, and the name it made it under.
struct CreatedFile {
  std::unique_ptr<FileHandle> file;
  std::string host_path;
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  virtual std::optional<TextStream> open(std::string_view host_path, OpenMode mode) = 0;
  // The open file itself, before a stream is put over it; nothing when it
  // cannot be opened so.
  virtual std::unique_ptr<FileHandle> open_handle(std::string_view host_path, OpenMode mode) = 0;
  // A new file of the program's own in the directory of `host_path`, named
  // "." + its file name + "." + six random characters, created exclusively
  // with mode 0600: never a file that was there before. Nothing when it
  // cannot be made (an unwritable directory, a name too long).
  virtual std::optional<CreatedFile> create_beside(std::string_view host_path) = 0;
  // Removes the entry itself, a link and never what it leads to.
  virtual bool remove(std::string_view host_path) = 0;
  // Renames over an existing target; the file keeps its own mode, owner and
  // attributes, which its maker gave it.
  virtual bool replace(std::string_view from, std::string_view to) = 0;
  virtual bool exists(std::string_view host_path) const = 0;
  // Whether both names lead to one existing file.
  virtual bool same_file(std::string_view a, std::string_view b) const = 0;
  // The file a symbolic link leads to, through every link; the path itself
  // when it is no link or leads nowhere.
  virtual std::string link_target(std::string_view host_path) const = 0;
  // The file the path leads to, links followed; nothing when there is none.
  virtual std::optional<FileStatus> status(std::string_view host_path) = 0;
  // The entry itself: a symbolic link is reported as one.
  virtual std::optional<FileStatus> entry_status(std::string_view host_path) = 0;
  // Whether some open of the file holds the lock that lock() takes.
  virtual bool in_use(std::string_view host_path) = 0;
  // Waits until the disk holds the entries of the directory the path stands in.
  virtual bool sync_directory_of(std::string_view host_path) = 0;
  // Makes the directory and those above it that are missing, each 0700, as
  // the user's own; true when it stands there as a directory.
  virtual bool make_directories(std::string_view host_path) = 0;
  // Whether entries can be created and renamed in the directory the path stands in.
  virtual bool directory_writable(std::string_view host_path) const = 0;
  // An exclusive lock on the directory the path stands in, held until the
  // descriptor goes. A lock another holds is waited for a few seconds, never
  // longer: nothing then, and nothing when the directory cannot be opened.
  virtual std::optional<UniqueFd> lock_directory_of(std::string_view host_path) = 0;
};

}  // namespace rizevevi
