#pragma once
// The host's files as the program uses them: text streams opened by host
// path, and the few whole-file operations around them. Relative host paths
// are taken from the working directory of the run.
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_stream.hpp"

namespace rizevevi {

enum class OpenMode {
  read,        // "r": an existing file, for reading
  read_write,  // "r+": an existing file with read and write access
  create,      // "w+": created when missing, emptied when present
};

class FileLayer {
 public:
  virtual ~FileLayer() = default;
  virtual std::optional<TextStream> open(std::string_view host_path, OpenMode mode) = 0;
  virtual bool remove(std::string_view host_path) = 0;
  // Renames over an existing target, giving the result the permission bits
  // `permissions_from` had (when it existed).
  virtual bool replace(std::string_view from, std::string_view to, std::string_view permissions_from) = 0;
  virtual bool exists(std::string_view host_path) const = 0;
  // Whether both names lead to one existing file.
  virtual bool same_file(std::string_view a, std::string_view b) const = 0;
  // The file a symbolic link leads to, through every link; the path itself
  // when it is no link or leads nowhere.
  virtual std::string link_target(std::string_view host_path) const = 0;
};

}  // namespace rizevevi
