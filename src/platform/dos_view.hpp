#pragma once
// The DOS face of the file system, as the dictionary search needs it: the
// current drive and directory its rules build DOS paths from, and the
// places it looks in. Each place keeps the directory it came from, so a DOS
// path, which the rules upper-case and join with backslashes, is only ever
// shown and compared, never turned back into a directory: a case twin (WORK
// beside work) or a backslash in a directory's name never leads elsewhere.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi {

// One place the search looks in: the PATH entry it came from, as the DOS
// rules read it (nothing for the current directory), and the directory it
// names.
struct SearchPlace {
  std::optional<std::string> path_entry;
  std::string directory;
};

class DosView {
 public:
  virtual ~DosView() = default;
  virtual char current_drive() const = 0;
  // The current directory of a drive, without drive or leading backslash
  // ("" for the root), in the case it has on disk.
  virtual std::string current_directory(char drive) const = 0;
  // The current directory, then each PATH entry from left to right; only the
  // first without a PATH variable.
  virtual std::vector<SearchPlace> search_places() const = 0;
  // The name `name` stands under in the directory, an entry of any kind:
  // itself when an entry has exactly that name, else the first in byte order
  // that matches it ignoring case (DOS had no case); nothing when none does.
  virtual std::optional<std::string> entry_in(const std::string& directory, std::string_view name) const = 0;
};

// The host binding: drive C: is the root directory, its current directory the
// working directory; other drives name no directory. The host PATH is split
// at ':' only, its empty entries dropped (the current directory is searched
// first anyway); a relative entry is taken from the working directory.
class HostDosView final : public DosView {
 public:
  // `working_directory` is absolute.
  HostDosView(std::string working_directory, std::optional<std::string> host_path_variable);

  char current_drive() const override { return 'C'; }
  std::string current_directory(char drive) const override;
  std::vector<SearchPlace> search_places() const override;
  std::optional<std::string> entry_in(const std::string& directory, std::string_view name) const override;

 private:
  std::string working_directory_;
  std::optional<std::string> host_path_variable_;
};

}  // namespace rizevevi
