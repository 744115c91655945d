/*
 * Handles paths as plain text, without resolving links or ".."; only the presence check asks the
 * host.
 */
#include "platform/host_paths.hpp"

#include <sys/stat.h>

namespace rizevevi {

std::string join(std::string_view directory, std::string_view name) {
  std::string result(directory);
  if (result.empty() || result.back() != '/') result += '/';
  result += name;
  return result;
}

std::string without_trailing_slash(std::string directory) {
  const std::size_t last = directory.find_last_not_of('/');
  if (last == std::string::npos) return "/";
  directory.erase(last + 1);
  return directory;
}

std::string directory_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "/a" leaves an empty parent, which comes back as "/"; "/a//b" gives "/a".
  return without_trailing_slash(path.substr(0, slash));
}

bool entry_present(const std::string& path) {
  struct stat info {};
  // A dangling link counts as present; any lstat failure, even a denied search, reads as absent.
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace rizevevi
