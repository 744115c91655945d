/*
 * Keeps two kinds of memory: conventional buffers, found by far address, and extended blocks,
 * found by handle. A move turns each side into a span through region, which picks the kind by
 * whether the handle is 0, and copies only when both spans are there. Slot 0 of the block table
 * therefore stays empty, and an empty span stands for a refusal throughout.
 */
#include "platform/emulated_xms.hpp"

#include <cstring>
#include <utility>

namespace rizevevi {

namespace {
// Segment and offset overlap, so 1000:0010 and 1001:0000 both give 0x10010.
std::uint32_t linear_address(std::uint32_t far_address) {
  return (far_address >> 16) * 16 + (far_address & 0xFFFF);
}
}  // namespace

std::optional<std::uint32_t> EmulatedXms::allocate_conventional(std::uint16_t bytes) {
  const std::uint32_t segment = next_segment_;
  // Rounds up to whole 16-byte paragraphs so that buffers never overlap: 100 bytes take 7, and the
  // next segment is 0x1007.
  next_segment_ += (static_cast<std::uint32_t>(bytes) + 15) / 16;
  const std::uint32_t far_address = segment << 16;
  conventional_.push_back({far_address, linear_address(far_address), std::vector<std::uint8_t>(bytes, 0)});
  return far_address;
}

std::span<std::uint8_t> EmulatedXms::conventional(std::uint32_t far_address) {
  for (auto& buffer : conventional_) {
    if (buffer.far_address == far_address) return buffer.bytes;
  }
  return {};
}

std::optional<std::uint16_t> EmulatedXms::allocate(std::uint16_t kilobytes) {
  // Handles are 16-bit slot indexes and freed slots stay, so this limit counts every handle ever
  // given out, while the capacity counts only blocks still held.
  if (used_kb_ + kilobytes > capacity_kb_ || blocks_.size() > 0xFFFF) {
    return std::nullopt;
  }
  std::optional<ZeroedMemory> memory = ZeroedMemory::allocate(static_cast<std::size_t>(kilobytes) * 1024);
  if (!memory) return std::nullopt;
  const auto handle = static_cast<std::uint16_t>(blocks_.size());
  blocks_.push_back(std::move(memory));
  used_kb_ += kilobytes;
  ++allocated_;
  return handle;
}

bool EmulatedXms::free(std::uint16_t handle) {
  if (handle == 0 || handle >= blocks_.size() || !blocks_[handle]) return false;
  // The size has to be read before the reset drops the block. The emptied slot makes a second free
  // fail.
  used_kb_ -= static_cast<std::uint32_t>(blocks_[handle]->size() / 1024);
  blocks_[handle].reset();
  --allocated_;
  return true;
}

std::span<std::uint8_t> EmulatedXms::region(std::uint16_t handle, std::uint32_t offset,
                                            std::uint32_t length) {
  std::span<std::uint8_t> memory;
  if (handle == 0) {
    // The offset is a far address; a move may start inside a buffer. Below
    // a buffer's start the distance wraps round past every size.
    const std::uint32_t linear = linear_address(offset);
    for (auto& buffer : conventional_) {
      // With a 100-byte buffer at 0x10000 and the next at 0x10070, address 0x10074 is 116 past the
      // first, so no match, and 4 into the second.
      const std::uint32_t at = linear - buffer.linear;
      if (at < buffer.bytes.size()) {
        memory = std::span(buffer.bytes).subspan(at);
        break;
      }
    }
  } else {
    if (handle >= blocks_.size() || !blocks_[handle]) return {};
    memory = blocks_[handle]->bytes();
    // An offset equal to the size passes and leaves an empty span; subspan must not be given a
    // larger one.
    if (offset > memory.size()) return {};
    memory = memory.subspan(offset);
  }
  if (memory.size() < length) return {};
  return memory.first(length);
}

bool EmulatedXms::move(const MoveRequest& request) {
  // A length of zero is refused here, so an empty region below can only mean a bad handle or
  // range.
  if (request.length % 2 != 0 || request.length == 0) return false;
  auto source = region(request.source_handle, request.source_offset, request.length);
  auto dest = region(request.dest_handle, request.dest_offset, request.length);
  if (source.empty() || dest.empty()) return false;
  // A dictionary loaded into a block gets its pages a chunk at a time.
  if (request.dest_handle != 0) {
    const std::size_t end = std::size_t{request.dest_offset} + request.length;
    blocks_[request.dest_handle]->will_write(request.dest_offset, end);
  }
  // Both sides may lie in the same block and overlap, which memcpy does not allow.
  std::memmove(dest.data(), source.data(), request.length);
  return true;
}

std::span<const std::uint8_t> EmulatedXms::block(std::uint16_t handle) const {
  if (handle == 0 || handle >= blocks_.size() || !blocks_[handle]) return {};
  return blocks_[handle]->bytes();
}

}  // namespace rizevevi
