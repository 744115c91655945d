#pragma once
// An open host file as a text stream works on it: raw bytes in, raw bytes
// out, written in large pieces. The stream sees only this interface, so a
// test can stand a failing file between the stream and the host.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/unique_fd.hpp"

namespace rizevevi {

class FileHandle {
 public:
  virtual ~FileHandle() = default;
  // Up to into.size() bytes; 0 at the end of the file, nothing when the read failed.
  virtual std::optional<std::size_t> read(std::span<char> into) = 0;
  // Takes the bytes for writing; false when they, or bytes taken before, could not be written.
  virtual bool write(std::string_view bytes) = 0;
  // Writes out every byte taken; false when that failed.
  virtual bool flush() = 0;
  // Writes out what is left and closes; false when either failed.
  virtual bool close() = 0;
};

// A host descriptor. Writes gather in a buffer that goes out when it is full,
// on flush and on close; one that goes away unclosed still writes it out.
class HostFileHandle final : public FileHandle {
 public:
  explicit HostFileHandle(UniqueFd fd) : fd_(std::move(fd)) {}
  HostFileHandle(const HostFileHandle&) = delete;
  HostFileHandle& operator=(const HostFileHandle&) = delete;
  ~HostFileHandle() override { flush(); }

  std::optional<std::size_t> read(std::span<char> into) override;
  bool write(std::string_view bytes) override;
  bool flush() override;
  bool close() override;

 private:
  UniqueFd fd_;
  std::string out_;
};

}  // namespace rizevevi
