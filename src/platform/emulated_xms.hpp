#pragma once
// The extended-memory driver emulated with host memory: blocks of a fixed
// total capacity, moves checked against both sides' bounds.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/xms_driver.hpp"
#include "platform/zeroed_memory.hpp"

namespace rizevevi {

class EmulatedXms final : public XmsDriver {
 public:
  // Total extended memory, in kilobytes.
  explicit EmulatedXms(std::uint32_t capacity_kb = 16 * 1024) : capacity_kb_(capacity_kb) {}

  std::uint8_t installation_check() const override { return 0x80; }
  std::optional<std::uint32_t> allocate_conventional(std::uint16_t bytes) override;
  std::span<std::uint8_t> conventional(std::uint32_t far_address) override;
  std::optional<std::uint16_t> allocate(std::uint16_t kilobytes) override;
  bool free(std::uint16_t handle) override;
  bool move(const MoveRequest& request) override;

  // The handles still allocated, and a block's bytes (nothing for a handle not allocated).
  std::size_t allocated_blocks() const { return allocated_; }
  std::span<const std::uint8_t> block(std::uint16_t handle) const;

 private:
  std::span<std::uint8_t> region(std::uint16_t handle, std::uint32_t offset, std::uint32_t length);

  std::uint32_t capacity_kb_;
  struct ConventionalBuffer {
    std::uint32_t far_address;
    std::uint32_t linear;  // segment * 16 + offset
    std::vector<std::uint8_t> bytes;
  };
  // Indexed by handle; a freed handle keeps its slot and is never handed out
  // again. A block's untouched pages cost no memory.
  std::vector<std::optional<ZeroedMemory>> blocks_ = std::vector<std::optional<ZeroedMemory>>(1);
  std::vector<ConventionalBuffer> conventional_;
  std::size_t allocated_ = 0;
  std::uint32_t next_segment_ = 0x1000;
  std::uint32_t used_kb_ = 0;
};

}  // namespace rizevevi
