#pragma once
// The extended-memory driver the program was written for: handles,
// kilobyte-sized blocks, even-length moves, and handle 0 standing for
// conventional memory (the transfer buffers), addressed by a segment:offset
// far address.
#include <cstdint>
#include <optional>
#include <span>

namespace rizevevi {

// The Extended Memory Move Structure, field for field.
struct MoveRequest {
  std::uint32_t length = 0;
  std::uint16_t source_handle = 0;
  std::uint32_t source_offset = 0;
  std::uint16_t dest_handle = 0;
  std::uint32_t dest_offset = 0;
};

class XmsDriver {
 public:
  virtual ~XmsDriver() = default;

  // Multiplex interrupt 2Fh, function 4300h: 80h when a driver is installed.
  virtual std::uint8_t installation_check() const = 0;

  // A DOS heap allocation; gives the far address of the new buffer.
  virtual std::optional<std::uint32_t> allocate_conventional(std::uint16_t bytes) = 0;
  // The conventional buffer at a far address given by allocate_conventional.
  virtual std::span<std::uint8_t> conventional(std::uint32_t far_address) = 0;

  // Function 09h: a block of whole kilobytes; gives its handle.
  virtual std::optional<std::uint16_t> allocate(std::uint16_t kilobytes) = 0;
  // Function 0Ah.
  virtual bool free(std::uint16_t handle) = 0;
  // Function 0Bh. A move of odd length, with an unknown handle, or reaching
  // outside either side copies nothing and fails.
  virtual bool move(const MoveRequest& request) = 0;
};

}  // namespace rizevevi
