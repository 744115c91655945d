#pragma once
// What the program asks of a file's inode: its kind, its permission bits,
// owner and group, its identity and how many names it has.
#include <sys/types.h>

#include <cstdint>

namespace rizevevi {

struct FileStatus {
  enum class Kind { regular, directory, symbolic_link, other };
  Kind kind = Kind::other;
  mode_t permissions = 0;  // the bits 07777
  uid_t owner = 0;
  gid_t group = 0;
  dev_t device = 0;
  ino_t inode = 0;
  std::uintmax_t links = 0;

  bool regular() const { return kind == Kind::regular; }
  bool same_file_as(const FileStatus& other) const {
    return device == other.device && inode == other.inode;
  }
};

// How far a file was given another file's permissions: all of owner, group
// and bits, or the bits alone (the process may not hand the file on).
enum class PermissionsMatch { whole, bits_only, failed };

}  // namespace rizevevi
