/*
 * Converts a filled-in stat record without asking the host anything, so results of stat, lstat and
 * fstat all take the same path.
 */
#pragma once
// The host's stat(2) record as the program's FileStatus.
#include <sys/stat.h>

#include "platform/file_status.hpp"

namespace rizevevi {

inline FileStatus file_status_of(const struct stat& info) {
  FileStatus status;
  // A FIFO, socket or device matches no branch and keeps the default kind, other.
  if (S_ISREG(info.st_mode)) {
    status.kind = FileStatus::Kind::regular;
  } else if (S_ISDIR(info.st_mode)) {
    status.kind = FileStatus::Kind::directory;
  } else if (S_ISLNK(info.st_mode)) {
    status.kind = FileStatus::Kind::symbolic_link;
  }
  // The mask drops the file type bits: 0100644 becomes 0644.
  status.permissions = info.st_mode & 07777;
  status.owner = info.st_uid;
  status.group = info.st_gid;
  status.device = info.st_dev;
  status.inode = info.st_ino;
  status.links = info.st_nlink;
  status.size = static_cast<std::uintmax_t>(info.st_size);
  status.modified = info.st_mtim;
  return status;
}

}  // namespace rizevevi
