#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "platform/letters.hpp"

namespace rizevevi {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

struct Candidate {
  char drive;
  std::string_view directory;  // as written: relative to the drive's current directory unless it begins with a separator
};

// An empty variable has no entries. Otherwise every piece between two ';' is
// an entry, an empty one too: it stands for the root, like any entry whose
// directory part is empty.
std::vector<Candidate> path_candidates(char current_drive, std::string_view path) {
  std::vector<Candidate> candidates;
  if (path.empty()) return candidates;
  for (;;) {
    const std::size_t end = path.find(';');
    std::string_view entry = path.substr(0, end);
    Candidate candidate{current_drive, entry};
    if (entry.size() >= 2 && entry[1] == ':') {
      candidate.drive = entry[0];
      candidate.directory = entry.substr(2);
    }
    if (candidate.directory.empty()) candidate.directory = "\\";
    candidates.push_back(candidate);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return candidates;
}

std::string full_path(const DosView& dos, const Candidate& candidate, std::string_view name) {
  const char drive = to_upper_letter(candidate.drive);
  std::string path(1, drive);
  path += ':';
  if (candidate.directory.empty() || !is_separator(candidate.directory.front())) {
    path += '\\';
    const std::string current = dos.current_directory(drive);
    path += upper_cased(current);
    if (!current.empty()) path += '\\';
  }
  path += upper_cased(candidate.directory);
  if (!is_separator(path.back())) path += '\\';
  path += upper_cased(name);
  return path;
}

}  // namespace

std::optional<std::string> find_on_path(const DosView& dos, std::string_view name) {
  std::vector<Candidate> candidates{{dos.current_drive(), {}}};
  const std::optional<std::string> path = dos.path_variable();
  if (path) {
    const auto along_path = path_candidates(dos.current_drive(), *path);
    candidates.insert(candidates.end(), along_path.begin(), along_path.end());
  }
  for (const Candidate& candidate : candidates) {
    std::string full = full_path(dos, candidate, name);
    if (dos.entry_exists(full)) return full;
  }
  return std::nullopt;
}

// The directory is everything up to the last separator, so a directory whose
// name holds the dictionary's own name stays part of it.
std::string user_dictionary_path_beside(std::string_view dictionary_path) {
  const std::size_t last = dictionary_path.find_last_of("\\/:");
  const std::size_t directory_end = last == std::string_view::npos ? 0 : last + 1;
  return std::string(dictionary_path.substr(0, directory_end)).append("user.dic");
}

}  // namespace rizevevi
