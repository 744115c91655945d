#pragma once
// What the program asks of a file's inode: its kind, its permission bits,
// owner and group, its identity, how many names it has, its size and when
// its text last changed.
#include <sys/types.h>

#include <cstdint>
#include <ctime>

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
  std::uintmax_t size = 0;
  std::timespec modified{};

  bool regular() const { return kind == Kind::regular; }
  bool same_file_as(const FileStatus& other) const { return device == other.device && inode == other.inode; }
  // The same file, its text as it was then: nobody has written it since.
  // A change of mode or owner is no change of the text.
  bool unchanged_since(const FileStatus& before) const {
    return same_file_as(before) && size == before.size && modified.tv_sec == before.modified.tv_sec &&
           modified.tv_nsec == before.modified.tv_nsec;
  }
};

// How far a file was given another file's permissions: all of owner, group
// and bits, or the bits alone (the process may not hand the file on).
enum class PermissionsMatch { whole, bits_only, failed };

}  // namespace rizevevi
