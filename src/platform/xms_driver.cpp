/*
 * Plays an extended-memory driver in ordinary process memory: blocks sit in a map under their
 * handle, conventional buffers in another under their far address. move() has region() turn each
 * side's handle and offset into a span, then copies between the two. Handle 0 selects the
 * conventional buffers, so allocate() must not give it out.
 */
#include "platform/xms_driver.hpp"

#include <cstring>

namespace rizevevi {

std::optional<std::uint32_t> EmulatedXms::allocate_conventional(std::uint16_t bytes) {
  if (options_.conventional_allocations <= 0) return std::nullopt;
  --options_.conventional_allocations;
  const std::uint32_t segment = next_segment_;
  // Rounded up to 16-byte paragraphs so that the next buffer starts past this one: 100 bytes take
  // (100 + 15) / 16 = 7 segments.
  next_segment_ += (static_cast<std::uint32_t>(bytes) + 15) / 16;
  const std::uint32_t far_address = segment << 16;
  conventional_[far_address].assign(bytes, 0);
  return far_address;
}

std::span<std::uint8_t> EmulatedXms::conventional(std::uint32_t far_address) {
  auto found = conventional_.find(far_address);
  if (found == conventional_.end()) return {};
  return found->second;
}

std::optional<std::uint16_t> EmulatedXms::allocate(std::uint16_t kilobytes) {
  ++allocation_number_;
  // Refused calls count too, so refuse_allocation names a call by its number. A next_handle_ of 0
  // means the 16-bit counter has wrapped, and 0 stands for conventional memory.
  if (!options_.driver_installed || allocation_number_ == options_.refuse_allocation ||
      used_kb_ + kilobytes > options_.capacity_kb || next_handle_ == 0) {
    return std::nullopt;
  }
  const std::uint16_t handle = next_handle_++;
  blocks_[handle].assign(static_cast<std::size_t>(kilobytes) * 1024, 0);
  used_kb_ += kilobytes;
  ++counters_.allocations;
  return handle;
}

bool EmulatedXms::free(std::uint16_t handle) {
  auto found = blocks_.find(handle);
  if (found == blocks_.end()) return false;
  used_kb_ -= static_cast<std::uint32_t>(found->second.size() / 1024);
  blocks_.erase(found);
  ++counters_.frees;
  return true;
}

std::span<std::uint8_t> EmulatedXms::region(std::uint16_t handle, std::uint32_t offset,
                                            std::uint32_t length) {
  std::span<std::uint8_t> memory;
  if (handle == 0) {
    // The offset is a far address; a move may start inside a buffer.
    for (auto& [address, buffer] : conventional_) {
      // Different segment and offset pairs can name the same byte, so linear addresses are
      // compared: 1000h:0010h and 1001h:0000h are both 10010h.
      const std::uint32_t base = (address >> 16) * 16 + (address & 0xFFFF);
      const std::uint32_t linear = (offset >> 16) * 16 + (offset & 0xFFFF);
      if (linear >= base && linear - base < buffer.size()) {
        memory = std::span(buffer).subspan(linear - base);
        break;
      }
    }
  } else {
    auto found = blocks_.find(handle);
    if (found == blocks_.end()) return {};
    if (offset > found->second.size()) return {};
    memory = std::span(found->second).subspan(offset);
  }
  // Too short a remainder gives nothing rather than a part, so move() copies the whole length or
  // none.
  if (memory.size() < length) return {};
  return memory.first(length);
}

bool EmulatedXms::move(const MoveRequest& request) {
  ++counters_.moves;
  if (request.length % 2 != 0 || request.length == 0) {
    ++counters_.failed_moves;
    return false;
  }
  auto source = region(request.source_handle, request.source_offset, request.length);
  auto dest = region(request.dest_handle, request.dest_offset, request.length);
  if (source.empty() || dest.empty()) {
    ++counters_.failed_moves;
    return false;
  }
  // Both sides may lie in the same block and overlap.
  std::memmove(dest.data(), source.data(), request.length);
  return true;
}

std::span<const std::uint8_t> EmulatedXms::block(std::uint16_t handle) const {
  auto found = blocks_.find(handle);
  if (found == blocks_.end()) return {};
  return found->second;
}

}  // namespace rizevevi
