/*
 * Passes calls on to the emulated driver, turns down those the options say to refuse, and counts
 * the outcomes.
 */
#include "support/refusing_xms.hpp"

namespace rizevevi {

std::optional<std::uint32_t> RefusingXms::allocate_conventional(std::uint16_t bytes) {
  if (options_.conventional_allocations <= 0) return std::nullopt;
  --options_.conventional_allocations;
  return memory_.allocate_conventional(bytes);
}

std::optional<std::uint16_t> RefusingXms::allocate(std::uint16_t kilobytes) {
  // Every call takes a number, even a refused one. With refuse_allocation at 2 the second call
  // fails and the third goes through; 0 never matches, as numbering starts at 1.
  ++allocation_number_;
  if (!options_.driver_installed || allocation_number_ == options_.refuse_allocation) return std::nullopt;
  const std::optional<std::uint16_t> handle = memory_.allocate(kilobytes);
  if (handle) ++counters_.allocations;
  return handle;
}

bool RefusingXms::free(std::uint16_t handle) {
  const bool freed = memory_.free(handle);
  if (freed) ++counters_.frees;
  return freed;
}

bool RefusingXms::move(const MoveRequest& request) {
  ++counters_.moves;
  const bool moved = memory_.move(request);
  if (!moved) ++counters_.failed_moves;
  return moved;
}

}  // namespace rizevevi
