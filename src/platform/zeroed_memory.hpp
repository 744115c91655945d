#pragma once
// Zero-filled memory that costs no resident pages until written: the pages
// are mapped from the system on demand and read as zeros until then. Memory
// written from its start on, as a dictionary is loaded, has its pages mapped
// up to 64 KB ahead of the writes in one call, rather than by a fault each.
#include <sys/mman.h>

#include <algorithm>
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
      : start_(std::exchange(other.start_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        mapped_(std::exchange(other.mapped_, 0)) {}
  ZeroedMemory& operator=(ZeroedMemory&& other) noexcept {
    if (this != &other) {
      release();
      start_ = std::exchange(other.start_, nullptr);
      size_ = std::exchange(other.size_, 0);
      mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
  }
  ZeroedMemory(const ZeroedMemory&) = delete;
  ZeroedMemory& operator=(const ZeroedMemory&) = delete;
  ~ZeroedMemory() { release(); }

  std::span<std::uint8_t> bytes() { return {start_, size_}; }
  std::span<const std::uint8_t> bytes() const { return {start_, size_}; }
  std::size_t size() const { return size_; }

  // Bytes [offset, end) are about to be written. Where they reach past the
  // pages mapped ahead so far, starting no later than where those end, the
  // pages up to the next 64 KB boundary are mapped now; a write further on
  // maps only its own pages, by faults, so untouched memory still costs
  // nothing. A hint only: where the system cannot, the faults map the pages.
  void will_write(std::size_t offset, std::size_t end) {
    if (end <= mapped_ || offset > mapped_) return;
    const std::size_t to = std::min(size_, (end + map_ahead - 1) / map_ahead * map_ahead);
#ifdef MADV_POPULATE_WRITE
    static_cast<void>(::madvise(start_ + mapped_, to - mapped_, MADV_POPULATE_WRITE));
#endif
    mapped_ = to;
  }

 private:
  ZeroedMemory(std::uint8_t* start, std::size_t size) : start_(start), size_(size) {}
  void release() {
    if (start_ != nullptr) ::munmap(start_, size_);
  }

  static constexpr std::size_t map_ahead = 64 * 1024;

  std::uint8_t* start_;
  std::size_t size_;
  std::size_t mapped_ = 0;  // the pages below have been mapped ahead of writes
};

}  // namespace rizevevi
