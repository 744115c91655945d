#pragma once
// A fresh directory under /tmp for one test, removed with everything in it
// when the test is done.
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's absolute path, without a trailing slash.
  const std::string& path() const { return path_; }
  // The absolute path of `name` inside the directory.
  std::string file(std::string_view name) const;
  // Writes `bytes` to `name` exactly as given (no line-end conversion).
  void write(std::string_view name, std::string_view bytes) const;
  // The exact bytes of `name`.
  std::string read(std::string_view name) const;
  // Whether `name` exists inside the directory.
  bool exists(std::string_view name) const;
  // Every name in the directory (or in `subdirectory` of it), sorted.
  std::vector<std::string> names(std::string_view subdirectory = "") const;
  // The names in the directory (or in `subdirectory` of it) that begin with
  // '.': the new files the program makes beside others, left behind.
  std::vector<std::string> hidden_names(std::string_view subdirectory = "") const;

 private:
  std::string path_;
};

}  // namespace rizevevi
