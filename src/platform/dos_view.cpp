#include "platform/dos_view.hpp"

#include <dirent.h>

#include <algorithm>
#include <utility>

#include "platform/host_paths.hpp"
#include "platform/letters.hpp"

namespace rizevevi {

namespace {

class Directory {
 public:
  explicit Directory(const std::string& path) : dir_(::opendir(path.c_str())) {}
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  ~Directory() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  // The next entry's name; nothing after the last one (or for a directory that could not be opened).
  std::optional<std::string_view> next() {
    if (dir_ == nullptr) return std::nullopt;
    const dirent* entry = ::readdir(dir_);
    if (entry == nullptr) return std::nullopt;
    return std::string_view(entry->d_name);
  }

 private:
  DIR* dir_;
};

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return to_upper_letter(x) == to_upper_letter(y); });
}

// The name under which `name` stands in `directory`: itself when an entry has
// exactly that name, else the first entry in byte order that matches it
// ignoring case, else `name` as given (std::string compares bytes as unsigned).
std::string match_entry(const std::string& directory, std::string_view name) {
  if (entry_present(join(directory, name))) return std::string(name);
  std::optional<std::string> best;
  Directory listing(directory);
  while (const auto entry = listing.next()) {
    if (equal_ignoring_case(*entry, name) && (!best || *entry < *best)) best = std::string(*entry);
  }
  return best.value_or(std::string(name));
}

}  // namespace

HostDosView::HostDosView(std::string working_directory, std::optional<std::string> host_path_variable)
    : working_directory_(without_trailing_slash(std::move(working_directory))),
      host_path_variable_(std::move(host_path_variable)) {}

// "X:" with nothing behind it is X's current directory, as in DOS; so is a
// path without a drive, unless it begins with a separator, which names the
// root of the current drive. ".." never climbs above the root. Components
// that do not exist, and everything below them, keep the case they were given.
std::optional<std::string> HostDosView::host_path(std::string_view dos_path) const {
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    if (to_upper_letter(dos_path[0]) != current_drive()) return std::nullopt;
    dos_path.remove_prefix(2);
  }
  std::string resolved = (!dos_path.empty() && is_separator(dos_path.front())) ? "/" : working_directory_;
  while (!dos_path.empty()) {
    const auto end = std::find_if(dos_path.begin(), dos_path.end(), is_separator);
    const std::string_view component(dos_path.begin(), end);
    dos_path.remove_prefix(std::min(dos_path.size(), component.size() + 1));
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      const std::size_t slash = resolved.rfind('/');
      resolved.erase(slash == 0 ? 1 : slash);
      continue;
    }
    resolved = join(resolved, match_entry(resolved, component));
  }
  return resolved;
}

std::string HostDosView::current_directory(char drive) const {
  if (to_upper_letter(drive) != current_drive()) return {};
  std::string directory = working_directory_.substr(1);
  std::replace(directory.begin(), directory.end(), '/', '\\');
  return directory;
}

std::optional<std::string> HostDosView::path_variable() const {
  if (!host_path_variable_) return std::nullopt;
  const std::string& host = *host_path_variable_;
  if (host.find(';') != std::string::npos) return host;
  // An empty host entry means the current directory, which the search tries
  // first anyway; as an empty DOS entry it would stand for the root instead.
  std::string path;
  std::size_t start = 0;
  while (start <= host.size()) {
    const std::size_t end = std::min(host.find(':', start), host.size());
    if (end > start) {
      if (!path.empty()) path.push_back(';');
      path.append(host, start, end - start);
    }
    start = end + 1;
  }
  return path;
}

bool HostDosView::entry_exists(std::string_view dos_path) const {
  const auto path = host_path(dos_path);
  return path && entry_present(*path);
}

}  // namespace rizevevi
