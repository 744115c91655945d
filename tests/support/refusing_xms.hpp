#pragma once
// The emulated extended-memory driver with the refusals a real machine can
// give, and counts of the calls made to it. With the default options it
// refuses nothing.
#include <cstdint>

#include "platform/emulated_xms.hpp"

namespace rizevevi {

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

class RefusingXms final : public XmsDriver {
 public:
  explicit RefusingXms(XmsOptions options = {}) : options_(options), memory_(options.capacity_kb) {}

  std::uint8_t installation_check() const override {
    return options_.driver_installed ? memory_.installation_check() : 0x00;
  }
  std::optional<std::uint32_t> allocate_conventional(std::uint16_t bytes) override;
  std::span<std::uint8_t> conventional(std::uint32_t far_address) override {
    return memory_.conventional(far_address);
  }
  std::optional<std::uint16_t> allocate(std::uint16_t kilobytes) override;
  bool free(std::uint16_t handle) override;
  bool move(const MoveRequest& request) override;

  std::size_t allocated_blocks() const { return memory_.allocated_blocks(); }
  std::span<const std::uint8_t> block(std::uint16_t handle) const { return memory_.block(handle); }
  const XmsCounters& counters() const { return counters_; }
  XmsCounters& counters() { return counters_; }

 private:
  XmsOptions options_;
  EmulatedXms memory_;
  XmsCounters counters_;
  int allocation_number_ = 0;
};

}  // namespace rizevevi
