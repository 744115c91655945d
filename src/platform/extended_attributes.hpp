#pragma once
// A file's extended attributes, read and written through its descriptor. An
// access ACL is the attribute system.posix_acl_access, so copying the
// attributes copies the ACL too.
#include <optional>
#include <vector>

#include "platform/file_handle.hpp"

namespace rizevevi {

// Every attribute the process may list and read; an empty list where the
// file system keeps none. Nothing when one cannot be read.
std::optional<std::vector<ExtendedAttribute>> read_attributes(int fd);

// Sets each attribute the file does not already hold with that value, so
// that one the system gives every new file alike (a security label) is never
// asked of it. False when one cannot be set.
bool write_attributes(int fd, const std::vector<ExtendedAttribute>& attributes);

}  // namespace rizevevi
