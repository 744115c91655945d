/*
 * Gives a test a directory of its own under /tmp, made in the constructor and removed with all its
 * contents in the destructor. The other methods take names relative to it and turn them into paths
 * through file(). Reading and writing throw on failure, while exists() answers false when the
 * check itself fails.
 */
#include "support/temp_dir.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace rizevevi {

// Setup failures throw: a test must never run on a directory it did not get.
TempDir::TempDir() {
  std::string pattern = "/tmp/rizevevi-test-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable buffer ending in a null character.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "mkdtemp");
  }
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const {
  std::string result = path_;
  result += '/';
  result += name;
  return result;
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so that a write failing only then is caught by the check
  // below.
  out.close();
  if (!out) {
    throw std::runtime_error("cannot write " + file(name));
  }
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + file(name));
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(std::string_view name) const {
  std::error_code ignored;
  return std::filesystem::exists(file(name), ignored);
}

std::vector<std::string> TempDir::names(std::string_view subdirectory) const {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(subdirectory.empty() ? path_ : file(subdirectory))) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no fixed order; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TempDir::hidden_names(std::string_view subdirectory) const {
  std::vector<std::string> hidden = names(subdirectory);
  std::erase_if(hidden, [](const std::string& name) { return !name.starts_with('.'); });
  return hidden;
}

}  // namespace rizevevi
