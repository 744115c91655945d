#pragma once
// The DOS face of the file system, as the dictionary search needs it. Paths
// are DOS paths: drive letter, colon, backslashes.
#include <optional>
#include <string>
#include <string_view>

namespace rizevevi {

class DosView {
 public:
  virtual ~DosView() = default;
  virtual char current_drive() const = 0;
  // The current directory of a drive, without drive or leading backslash
  // ("" for the root), in the case it has on disk.
  virtual std::string current_directory(char drive) const = 0;
  // The PATH variable, entries separated by ';'; nothing when it is not set.
  virtual std::optional<std::string> path_variable() const = 0;
  // Whether the directory of the path holds an entry of its name, of any kind.
  virtual bool entry_exists(std::string_view dos_path) const = 0;
};

// The host binding: drive C: is the root directory, its current directory the
// working directory; other drives name no directory. The PATH is the host
// PATH with ':' turned into ';' and its empty entries dropped (one that
// already holds ';' is taken as it stands). A DOS path resolves to a host path component by component: the
// entry that matches exactly, else the first that matches ignoring case (in
// byte order); a last component that does not exist keeps its case.
class HostDosView final : public DosView {
 public:
  // `working_directory` is absolute.
  HostDosView(std::string working_directory, std::optional<std::string> host_path_variable);

  // The host path a DOS path stands for; nothing for a drive other than C:.
  std::optional<std::string> host_path(std::string_view dos_path) const;

  char current_drive() const override { return 'C'; }
  std::string current_directory(char drive) const override;
  std::optional<std::string> path_variable() const override;
  bool entry_exists(std::string_view dos_path) const override;

 private:
  std::string working_directory_;
  std::optional<std::string> host_path_variable_;
};

}  // namespace rizevevi
