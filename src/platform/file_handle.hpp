#pragma once
// An open host file as a text stream works on it: raw bytes in, raw bytes
// out, written in large pieces. The stream sees only this interface, so a
// test can stand a failing file between the stream and the host.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_status.hpp"
#include "platform/unique_fd.hpp"

namespace rizevevi {

// One extended attribute of a file; an access ACL is one of them.
struct ExtendedAttribute {
  std::string name;
  std::string value;
  friend bool operator==(const ExtendedAttribute&, const ExtendedAttribute&) = default;
};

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
  // Writes out every byte taken and waits until the disk holds them.
  virtual bool sync() = 0;
  // Writes out every byte taken and lets the disk start on them without
  // waiting, so that a later sync has little left to wait for; false when
  // the bytes could not be written out.
  virtual bool start_writeback() = 0;
  // Writes out every byte taken and goes back to the start of the file.
  virtual bool rewind() = 0;
  // Empties the file.
  virtual bool truncate() = 0;
  // Writes out every byte taken and cuts the file off behind them.
  virtual bool cut_here() = 0;
  // Up to into.size() bytes from `offset`, the position left as it is; 0
  // past the end, nothing when the read failed.
  virtual std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> into) = 0;
  // Writes out every byte taken, then the bytes at `offset`, the position
  // left as it is; false when either failed.
  virtual bool write_at(std::uint64_t offset, std::string_view bytes) = 0;
  // Makes the disk hold room for the file's first `size` bytes, its size
  // left as it is, so that no later write within them can fail for room.
  // False where it cannot: a full disk, a file-size limit below `size`. A
  // file system that reserves nothing ahead takes the request as it is.
  virtual bool reserve(std::uint64_t size) = 0;
  // Cuts the file off, or makes it up with zero bytes, to `size` bytes.
  virtual bool cut_at(std::uint64_t size) = 0;
  // Takes an exclusive lock on the file without waiting; false when another
  // open of the file holds one.
  virtual bool lock() = 0;
  // Gives the file the mode of `like` (& 07777), and its owner and group
  // where the process may; where the group could not be kept, the group
  // bits are dropped and others keep only what the group had too, so the
  // file is never more open than `like`.
  virtual PermissionsMatch match_permissions(const FileStatus& like) = 0;
  // The open file's own status, whatever its name leads to now.
  virtual std::optional<FileStatus> status() = 0;
  // Sets the permission bits (& 07777).
  virtual bool set_mode(mode_t mode) = 0;
  // Every extended attribute the process can read; nothing when they
  // cannot be listed or read.
  virtual std::optional<std::vector<ExtendedAttribute>> attributes() = 0;
  // Gives the file these attributes, each one it does not hold already.
  virtual bool set_attributes(const std::vector<ExtendedAttribute>& attributes) = 0;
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
  bool sync() override;
  bool start_writeback() override;
  bool rewind() override;
  bool truncate() override;
  bool cut_here() override;
  std::optional<std::size_t> read_at(std::uint64_t offset, std::span<char> into) override;
  bool write_at(std::uint64_t offset, std::string_view bytes) override;
  bool reserve(std::uint64_t size) override;
  bool cut_at(std::uint64_t size) override;
  bool lock() override;
  PermissionsMatch match_permissions(const FileStatus& like) override;
  std::optional<FileStatus> status() override;
  bool set_mode(mode_t mode) override;
  std::optional<std::vector<ExtendedAttribute>> attributes() override;
  bool set_attributes(const std::vector<ExtendedAttribute>& attributes) override;

 private:
  UniqueFd fd_;
  std::string out_;
};

}  // namespace rizevevi
