#pragma once
// Zero-filled memory that costs no resident pages until written: the pages
// are mapped from the system on demand and read as zeros until then.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace rizevevi {

class ZeroedMemory {
 public:
  // Nothing when the system has no room for the mapping.
  static std::optional<ZeroedMemory> allocate(std::size_t bytes) {
    if (bytes == 0) return ZeroedMemory(nullptr, 0);
    void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return std::nullopt;
    return ZeroedMemory(static_cast<std::uint8_t*>(start), bytes);
  }

  ZeroedMemory(ZeroedMemory&& other) noexcept
      : start_(std::exchange(other.start_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ZeroedMemory& operator=(ZeroedMemory&& other) noexcept {
    if (this != &other) {
      release();
      start_ = std::exchange(other.start_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ZeroedMemory(const ZeroedMemory&) = delete;
  ZeroedMemory& operator=(const ZeroedMemory&) = delete;
  ~ZeroedMemory() { release(); }

  std::span<std::uint8_t> bytes() { return {start_, size_}; }
  std::span<const std::uint8_t> bytes() const { return {start_, size_}; }
  std::size_t size() const { return size_; }

 private:
  ZeroedMemory(std::uint8_t* start, std::size_t size) : start_(start), size_(size) {}
  void release() {
    if (start_ != nullptr) ::munmap(start_, size_);
  }

  std::uint8_t* start_;
  std::size_t size_;
};

}  // namespace rizevevi
