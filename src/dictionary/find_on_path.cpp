#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "platform/host_paths.hpp"
#include "text/letters.hpp"

namespace rizevevi {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The drive and the directory part of a place, as the DOS rules read it: the
// current directory is the current drive with an empty directory part; an
// entry with a colon second names its drive; an empty directory part stands
// for the root.
std::string dos_path_of(const DosView& dos, const SearchPlace& place, std::string_view name) {
  char drive = dos.current_drive();
  std::string_view directory;
  if (place.path_entry) {
    directory = *place.path_entry;
    if (directory.size() >= 2 && directory[1] == ':') {
      drive = directory[0];
      directory.remove_prefix(2);
    }
    if (directory.empty()) directory = "\\";
  }
  drive = to_upper_letter(drive);
  std::string path(1, drive);
  path += ':';
  if (directory.empty() || !is_separator(directory.front())) {
    path += '\\';
    const std::string current = dos.current_directory(drive);
    path += upper_cased(current);
    if (!current.empty()) path += '\\';
  }
  path += upper_cased(directory);
  if (!is_separator(path.back())) path += '\\';
  path += upper_cased(name);
  return path;
}

}  // namespace

std::vector<SearchCandidate> search_candidates(const DosView& dos, std::string_view name) {
  std::vector<SearchCandidate> candidates;
  for (SearchPlace& place : dos.search_places()) {
    std::string dos_path = dos_path_of(dos, place, name);
    candidates.push_back({std::move(dos_path), std::move(place.directory)});
  }
  return candidates;
}

std::optional<FoundFile> find_on_path(const DosView& dos, std::string_view name) {
  for (SearchCandidate& candidate : search_candidates(dos, name)) {
    if (std::optional<std::string> entry = dos.entry_in(candidate.directory, name)) {
      return FoundFile{std::move(candidate.dos_path), std::move(candidate.directory), std::move(*entry)};
    }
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

std::string FoundFile::host_path() const { return join(directory, entry_name); }

std::string main_dictionary_file(const Dictionaries& dictionaries) {
  return join(dictionaries.dictionary_directory, dictionaries.dictionary_name);
}

std::string user_dictionary_beside(const DosView& dos, const Dictionaries& dictionaries) {
  const std::string& directory = dictionaries.dictionary_directory;
  return join(directory, dos.entry_in(directory, "user.dic").value_or("user.dic"));
}

std::string user_dictionary_file(const DosView& dos, const Dictionaries& dictionaries) {
  if (!dictionaries.main_read_only) return user_dictionary_beside(dos, dictionaries);
  if (dictionaries.user_data_directory.empty()) return {};
  return join(dictionaries.user_data_directory, "user.dic");
}

}  // namespace rizevevi
