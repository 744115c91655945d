/*
 * Answers the dictionary search's questions from the working directory and PATH text stored at
 * construction: what the DOS current directory is, where to look and in which order, and how a
 * name is spelled on disk. Directories stay host paths; only current_directory turns slashes into
 * backslashes. Nothing found is cached, so a case-insensitive lookup lists the directory anew.
 */
#include "platform/dos_view.hpp"

#include <dirent.h>

#include <algorithm>
#include <utility>

#include "platform/host_paths.hpp"
#include "text/letters.hpp"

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
    // The view points into the directory stream's own buffer and may be overwritten by the next
    // call, so callers copy a name they keep.
    return std::string_view(entry->d_name);
  }

 private:
  DIR* dir_;
};

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return to_upper_letter(x) == to_upper_letter(y);
         });
}

}  // namespace

HostDosView::HostDosView(std::string working_directory, std::optional<std::string> host_path_variable)
    : working_directory_(without_trailing_slash(std::move(working_directory))),
      host_path_variable_(std::move(host_path_variable)) {}

std::string HostDosView::current_directory(char drive) const {
  if (to_upper_letter(drive) != current_drive()) return {};
  // Dropping the leading slash relies on an absolute path: /home/me becomes home\me.
  std::string directory = working_directory_.substr(1);
  std::replace(directory.begin(), directory.end(), '/', '\\');
  return directory;
}

std::vector<SearchPlace> HostDosView::search_places() const {
  std::vector<SearchPlace> places{{std::nullopt, working_directory_}};
  if (!host_path_variable_) return places;
  const std::string& host = *host_path_variable_;
  std::size_t start = 0;
  while (start <= host.size()) {
    // With no further colon, find gives npos and min caps it at the size. For "/bin::lib" the
    // pieces are 0-4, 5-5 (empty, dropped) and 6-9; start then becomes 10 and the loop ends.
    const std::size_t end = std::min(host.find(':', start), host.size());
    if (end > start) {
      std::string entry = host.substr(start, end - start);
      std::string directory = entry.front() == '/' ? entry : join(working_directory_, entry);
      places.push_back({std::move(entry), std::move(directory)});
    }
    start = end + 1;
  }
  return places;
}

// std::string compares bytes as unsigned, so "first in byte order" is `<`.
std::optional<std::string> HostDosView::entry_in(const std::string& directory, std::string_view name) const {
  if (entry_present(join(directory, name))) return std::string(name);
  std::optional<std::string> best;
  Directory listing(directory);
  while (const auto entry = listing.next()) {
    // Listing order is arbitrary, so every entry is compared: for "work", WORK beats Work.
    if (equal_ignoring_case(*entry, name) && (!best || *entry < *best)) best = std::string(*entry);
  }
  return best;
}

}  // namespace rizevevi
