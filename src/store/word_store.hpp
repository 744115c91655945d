#pragma once
// The main dictionary in two extended-memory blocks: the text block holds the
// words back to back, each with its terminating zero byte; the index block
// holds one 32-bit little-endian text offset per word. Every access copies a
// small piece between a block and one of two conventional-memory transfer
// buffers with the driver's move.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/xms_driver.hpp"

namespace rizevevi {

inline constexpr std::uint32_t text_block_bytes = 1'800'000;
inline constexpr std::uint32_t index_block_bytes = 600'000;
inline constexpr std::size_t word_window = 80;
// The size of each transfer buffer: the most one batched move carries.
inline constexpr std::uint32_t transfer_buffer_bytes = 1024;
inline constexpr std::uint32_t entries_per_move = transfer_buffer_bytes / 4;

// What xms_init found: the store is ready, or why it cannot be.
enum class XmsStatus { ready, no_driver, no_transfer_buffers };

class WordStore {
 public:
  explicit WordStore(XmsDriver& xms) : xms_(xms) {}

  // no_transfer_buffers when conventional memory has no room for them.
  XmsStatus xms_init();
  // The byte count is rounded up to whole kilobytes. True when allocated.
  bool xms_alloc_text_block(std::uint32_t bytes);
  bool xms_alloc_index_block(std::uint32_t bytes);
  // Frees the text block, then the index block, skipping one never allocated.
  void xms_free_blocks();

  // Read-modify-write of the 80-byte window at the offset: the first
  // `length` bytes of `word` (its characters and terminating zero) replace
  // the start of the window. A window reaching past the block writes nothing.
  void store_word(std::uint32_t offset, std::string_view word, std::uint32_t length);
  // The word transfer buffer, whose 80 bytes now hold the window at the offset.
  std::span<std::uint8_t, word_window> fetch_word(std::uint32_t offset);
  void store_index_entry(std::uint32_t index, std::uint32_t value);
  std::uint32_t fetch_index_entry(std::uint32_t index);

  // Batched moves, for the readers and the loader of a whole dictionary.
  // Entries first .. first + entries.size() - 1 (at most entries_per_move) in
  // one move; false, filling nothing, when the move fails.
  bool fetch_index_entries(std::uint32_t first, std::span<std::uint32_t> entries);
  void store_index_entries(std::uint32_t first, std::span<const std::uint32_t> entries);
  // Entries first .. first + count - 1 (at most entries_per_move) in one
  // move, as the index block holds them, into the index transfer buffer;
  // empty when the move fails. entry_in reads one of them.
  std::span<const std::uint8_t> fetch_index_bytes(std::uint32_t first, std::uint32_t count);
  static std::uint32_t entry_in(std::span<const std::uint8_t> bytes, std::size_t k) {
    const std::uint8_t* byte = bytes.data() + 4 * k;
    return std::uint32_t{byte[0]} | std::uint32_t{byte[1]} << 8 | std::uint32_t{byte[2]} << 16 |
           std::uint32_t{byte[3]} << 24;
  }
  // `length` bytes of text from the offset in one move into the word
  // transfer buffer, an odd length taking one byte more (at most
  // transfer_buffer_bytes in all). Empty when the move fails.
  std::span<const std::uint8_t> fetch_text(std::uint32_t offset, std::uint32_t length);
  // Writes the bytes (at most transfer_buffer_bytes) at the offset and
  // nothing else: an odd count is read-modify-written like store_word.
  void store_text(std::uint32_t offset, std::span<const std::uint8_t> bytes);

  // Counts the writes, so that a copy of some of the contents kept elsewhere
  // can tell that it is out of date.
  std::uint64_t generation() const { return generation_; }

  // The terminated word at the start of a fetched window (at most 80 bytes).
  static std::string_view word_in(std::span<const std::uint8_t, word_window> window);

 private:
  bool move_between(std::uint16_t source_handle, std::uint32_t source_offset, std::uint16_t dest_handle,
                    std::uint32_t dest_offset, std::uint32_t length);
  bool allocate_block(std::uint32_t bytes, std::optional<std::uint16_t>& handle);

  XmsDriver& xms_;
  std::uint32_t word_buffer_ = 0;  // far addresses of the transfer buffers
  std::uint32_t index_buffer_ = 0;
  std::span<std::uint8_t> word_buffer_memory_;
  std::span<std::uint8_t> index_buffer_memory_;
  // What a fetch gives before xms_init has found the transfer buffers: no word.
  std::array<std::uint8_t, word_window> unready_window_{};
  std::optional<std::uint16_t> text_handle_;
  std::optional<std::uint16_t> index_handle_;
  MoveRequest request_;
  std::uint64_t generation_ = 0;
};

}  // namespace rizevevi
