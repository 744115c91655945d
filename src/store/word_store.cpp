/*
 * Keeps words and 32-bit index entries in two extended-memory blocks, reached through two
 * conventional transfer buffers, one for each block. A store fills the buffer and moves it out; a
 * fetch moves data in and returns values or a view of the buffer, which the next call using that
 * buffer may overwrite. xms_init() comes first, then the block allocations; without them stores do
 * nothing. A store that passes its checks also advances generation_.
 */
#include "store/word_store.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rizevevi {

namespace {
constexpr std::uint16_t conventional = 0;  // the handle that stands for conventional memory
}  // namespace

XmsStatus WordStore::xms_init() {
  if (xms_.installation_check() != 0x80) return XmsStatus::no_driver;
  auto word = xms_.allocate_conventional(transfer_buffer_bytes);
  if (!word) return XmsStatus::no_transfer_buffers;
  auto index = xms_.allocate_conventional(transfer_buffer_bytes);
  if (!index) return XmsStatus::no_transfer_buffers;
  // Nothing is recorded until both buffers exist, so a failed start leaves the members as they
  // were.
  word_buffer_ = *word;
  index_buffer_ = *index;
  word_buffer_memory_ = xms_.conventional(word_buffer_);
  index_buffer_memory_ = xms_.conventional(index_buffer_);
  return XmsStatus::ready;
}

bool WordStore::allocate_block(std::uint32_t bytes, std::optional<std::uint16_t>& handle) {
  // Rounds up to whole kilobytes, 1025 bytes to 2, without the overflow that adding 1023 first
  // could bring near the 32-bit limit.
  const std::uint32_t kilobytes = bytes / 1024 + (bytes % 1024 != 0 ? 1 : 0);
  // The driver takes a 16-bit count; the cast below would cut a larger one short.
  if (kilobytes > 0xFFFF) return false;
  handle = xms_.allocate(static_cast<std::uint16_t>(kilobytes));
  return handle.has_value();
}

bool WordStore::xms_alloc_text_block(std::uint32_t bytes) { return allocate_block(bytes, text_handle_); }

bool WordStore::xms_alloc_index_block(std::uint32_t bytes) { return allocate_block(bytes, index_handle_); }

void WordStore::xms_free_blocks() {
  for (auto* handle : {&text_handle_, &index_handle_}) {
    if (*handle) xms_.free(**handle);
    // Cleared whether or not a block was held, so a second call frees nothing twice and later
    // stores return early.
    handle->reset();
  }
}

bool WordStore::move_between(std::uint16_t source_handle, std::uint32_t source_offset,
                             std::uint16_t dest_handle, std::uint32_t dest_offset, std::uint32_t length) {
  request_ = MoveRequest{length, source_handle, source_offset, dest_handle, dest_offset};
  // A failed move leaves the transfer buffer as it was; only the batched
  // reads look at the result.
  return xms_.move(request_);
}

void WordStore::store_word(std::uint32_t offset, std::string_view word, std::uint32_t length) {
  if (!text_handle_ || word_buffer_memory_.size() < word_window) return;
  ++generation_;
  // The window is read first so that the bytes behind the word survive the write back: "cat" with
  // length 4 changes four bytes, the last to zero.
  move_between(*text_handle_, offset, conventional, word_buffer_, word_window);
  // The window is written back as a whole, so the word may not reach past it.
  const std::size_t count = std::min<std::size_t>(length, word_window);
  const std::size_t from_word = std::min(count, word.size());
  std::memcpy(word_buffer_memory_.data(), word.data(), from_word);
  std::fill_n(word_buffer_memory_.begin() + static_cast<std::ptrdiff_t>(from_word), count - from_word,
              std::uint8_t{0});
  move_between(conventional, word_buffer_, *text_handle_, offset, word_window);
}

// The result views the shared word buffer, so its bytes hold only until the next word or text
// call. While that buffer is not set up, unready_window_ is given instead.
std::span<std::uint8_t, word_window> WordStore::fetch_word(std::uint32_t offset) {
  if (word_buffer_memory_.size() < word_window) return unready_window_;
  if (text_handle_) move_between(*text_handle_, offset, conventional, word_buffer_, word_window);
  return word_buffer_memory_.first<word_window>();
}

void WordStore::store_index_entry(std::uint32_t index, std::uint32_t value) {
  if (!index_handle_ || index_buffer_memory_.size() < 4) return;
  ++generation_;
  // Low byte first whatever the host's order: 0x01020304 is stored as 04 03 02 01. Entry 5 lies at
  // byte 20 of the block.
  for (int byte = 0; byte < 4; ++byte) {
    index_buffer_memory_[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
  }
  move_between(conventional, index_buffer_, *index_handle_, 4 * index, 4);
}

std::uint32_t WordStore::fetch_index_entry(std::uint32_t index) {
  if (index_buffer_memory_.size() < 4) return 0;
  if (index_handle_) move_between(*index_handle_, 4 * index, conventional, index_buffer_, 4);
  std::uint32_t value = 0;
  for (int byte = 3; byte >= 0; --byte) value = value << 8 | index_buffer_memory_[byte];
  return value;
}

// Fills `entries` with one move, or returns false with them untouched when there is no block, the
// request is empty or larger than the index buffer, or the move fails.
bool WordStore::fetch_index_entries(std::uint32_t first, std::span<std::uint32_t> entries) {
  const auto bytes = static_cast<std::uint32_t>(4 * entries.size());
  if (!index_handle_ || bytes > index_buffer_memory_.size() || bytes == 0) return false;
  if (!move_between(*index_handle_, 4 * first, conventional, index_buffer_, bytes)) return false;
  // The block's byte order is the host's on a little-endian host.
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(entries.data(), index_buffer_memory_.data(), bytes);
  } else {
    for (std::size_t k = 0; k < entries.size(); ++k) entries[k] = entry_in(index_buffer_memory_, k);
  }
  return true;
}

// Hands out the raw little-endian bytes undecoded; the view holds until another index call reuses
// the buffer.
std::span<const std::uint8_t> WordStore::fetch_index_bytes(std::uint32_t first, std::uint32_t count) {
  const std::uint32_t bytes = 4 * count;
  if (!index_handle_ || bytes > index_buffer_memory_.size() || bytes == 0) return {};
  if (!move_between(*index_handle_, 4 * first, conventional, index_buffer_, bytes)) return {};
  return index_buffer_memory_.first(bytes);
}

void WordStore::store_index_entries(std::uint32_t first, std::span<const std::uint32_t> entries) {
  const auto bytes = static_cast<std::uint32_t>(4 * entries.size());
  if (!index_handle_ || bytes > index_buffer_memory_.size() || bytes == 0) return;
  ++generation_;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(index_buffer_memory_.data(), entries.data(), bytes);
  } else {
    std::uint8_t* byte = index_buffer_memory_.data();
    for (const std::uint32_t entry : entries) {
      for (int shift = 0; shift < 32; shift += 8) *byte++ = static_cast<std::uint8_t>(entry >> shift);
    }
  }
  move_between(conventional, index_buffer_, *index_handle_, 4 * first, bytes);
}

std::span<const std::uint8_t> WordStore::fetch_text(std::uint32_t offset, std::uint32_t length) {
  // Moves must be of even length, so 5 bytes are fetched as 6 and the view is cut back to 5.
  const std::uint32_t even = length + length % 2;
  if (!text_handle_ || even > word_buffer_memory_.size() || even == 0) return {};
  if (!move_between(*text_handle_, offset, conventional, word_buffer_, even)) return {};
  return word_buffer_memory_.first(length);
}

void WordStore::store_text(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  const auto length = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t even = length + length % 2;
  // Empty text, or text larger than the word buffer, is left unstored and generation_ stays as it
  // is.
  if (!text_handle_ || even > word_buffer_memory_.size() || even == 0) return;
  ++generation_;
  // The byte after an odd count goes back as it was.
  if (even != length) move_between(*text_handle_, offset, conventional, word_buffer_, even);
  std::memcpy(word_buffer_memory_.data(), bytes.data(), length);
  move_between(conventional, word_buffer_, *text_handle_, offset, even);
}

// A word ends at the first zero byte; with none, it fills the whole window. The view points into
// `window` and owns nothing.
std::string_view WordStore::word_in(std::span<const std::uint8_t, word_window> window) {
  const auto* start = reinterpret_cast<const char*>(window.data());
  const auto* end = static_cast<const char*>(std::memchr(start, 0, window.size()));
  return {start, end ? static_cast<std::size_t>(end - start) : window.size()};
}

}  // namespace rizevevi
