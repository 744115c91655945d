#pragma once
// The extended-memory driver the program was written for, emulated with host
// memory: handles, kilobyte-sized blocks, even-length moves, and handle 0
// standing for conventional memory (the transfer buffers), addressed by a
// segment:offset far address. The same emulation serves the program and its
// tests; the switches in XmsOptions make it fail the way a real machine can.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rizevevi {

// The Extended Memory Move Structure, field for field.
struct MoveRequest {
  std::uint32_t length = 0;
  std::uint16_t source_handle = 0;
  std::uint32_t source_offset = 0;
  std::uint16_t dest_handle = 0;
  std::uint32_t dest_offset = 0;
};

struct XmsOptions {
  bool driver_installed = true;
  // How many conventional-memory allocations succeed (the transfer buffers).
  int conventional_allocations = 1'000;
  // 1-based number of the extended-memory allocation to refuse; 0 refuses none.
  int refuse_allocation = 0;
  // Total extended memory, in kilobytes.
  std::uint32_t capacity_kb = 16 * 1024;
};

struct XmsCounters {
  long moves = 0;
  long failed_moves = 0;
  long allocations = 0;
  long frees = 0;
};

class EmulatedXms {
 public:
  explicit EmulatedXms(XmsOptions options = {}) : options_(options) {}

  // Multiplex interrupt 2Fh, function 4300h: 80h when a driver is installed.
  std::uint8_t installation_check() const { return options_.driver_installed ? 0x80 : 0x00; }
  // Multiplex interrupt 2Fh, function 4310h: the control function's far address.
  std::uint32_t entry_point() const { return options_.driver_installed ? 0xC800'0000u : 0; }

  // A DOS heap allocation; gives the far address of the new buffer.
  std::optional<std::uint32_t> allocate_conventional(std::uint16_t bytes);
  // The conventional buffer at a far address given by allocate_conventional.
  std::span<std::uint8_t> conventional(std::uint32_t far_address);

  // Function 09h: a block of whole kilobytes; gives its handle.
  std::optional<std::uint16_t> allocate(std::uint16_t kilobytes);
  // Function 0Ah.
  bool free(std::uint16_t handle);
  // Function 0Bh. A move of odd length, with an unknown handle, or reaching
  // outside either side copies nothing and fails.
  bool move(const MoveRequest& request);

  // For tests: the handles still allocated, the counters, a block's bytes.
  std::size_t allocated_blocks() const { return allocated_; }
  const XmsCounters& counters() const { return counters_; }
  XmsCounters& counters() { return counters_; }
  std::span<const std::uint8_t> block(std::uint16_t handle) const;

 private:
  std::span<std::uint8_t> region(std::uint16_t handle, std::uint32_t offset,
                                 std::uint32_t length);

  XmsOptions options_;
  XmsCounters counters_;
  struct ConventionalBuffer {
    std::uint32_t far_address;
    std::uint32_t linear;  // segment * 16 + offset
    std::vector<std::uint8_t> bytes;
  };
  // Indexed by handle; a freed handle keeps its slot and is never handed out again.
  std::vector<std::optional<std::vector<std::uint8_t>>> blocks_{1};
  std::vector<ConventionalBuffer> conventional_;
  std::size_t allocated_ = 0;
  std::uint32_t next_segment_ = 0x1000;
  std::uint32_t used_kb_ = 0;
  int allocation_number_ = 0;
};

}  // namespace rizevevi
