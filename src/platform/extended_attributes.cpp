#include "platform/extended_attributes.hpp"

#include <sys/xattr.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace rizevevi {

namespace {

// The whole value of one attribute, or of the list of names when `name` is
// null; the size is asked first and asked again if it grew in between.
std::optional<std::string> read_whole(int fd, const char* name) {
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t needed = name ? ::fgetxattr(fd, name, nullptr, 0) : ::flistxattr(fd, nullptr, 0);
    if (needed < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    const ssize_t got = name ? ::fgetxattr(fd, name, bytes.data(), bytes.size())
                             : ::flistxattr(fd, bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ExtendedAttribute>> read_attributes(int fd) {
  const std::optional<std::string> names = read_whole(fd, nullptr);
  if (!names) {
    if (errno == ENOTSUP) return std::vector<ExtendedAttribute>{};
    return std::nullopt;
  }
  std::vector<ExtendedAttribute> attributes;
  std::string_view rest = *names;
  while (!rest.empty()) {
    const std::string name(rest.substr(0, rest.find('\0')));
    rest.remove_prefix(std::min(rest.size(), name.size() + 1));
    if (name.empty()) continue;
    std::optional<std::string> value = read_whole(fd, name.c_str());
    // One removed since the names were listed is simply not there.
    if (!value && errno == ENODATA) continue;
    if (!value) return std::nullopt;
    attributes.push_back({name, std::move(*value)});
  }
  return attributes;
}

bool write_attributes(int fd, const std::vector<ExtendedAttribute>& attributes) {
  for (const ExtendedAttribute& attribute : attributes) {
    if (read_whole(fd, attribute.name.c_str()) == attribute.value) continue;
    if (::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace rizevevi
