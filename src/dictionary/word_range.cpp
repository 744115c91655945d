#include "dictionary/word_range.hpp"

#include <algorithm>

namespace rizevevi {

// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): entries_ is filled by the fetch
WordRange::WordRange(WordStore& store, std::size_t first, std::size_t count) {
  const std::size_t wanted = std::min<std::size_t>(count, entries_per_move);
  const auto entries = std::span(entries_).first(wanted);
  if (!store.fetch_index_entries(static_cast<std::uint32_t>(first), entries)) return;
  // Offsets need not rise with the index: the span runs from the lowest
  // offset to the end of the highest one's window. Nearly always the whole
  // range fits, which one pass over the offsets shows; otherwise they are
  // taken one by one while they fit.
  std::uint32_t low = entries[0], high = entries[0];
  for (const std::uint32_t offset : entries) {
    low = std::min(low, offset);
    high = std::max(high, offset);
  }
  std::size_t fitting = wanted;
  if (std::uint64_t{high} + word_window - low > transfer_buffer_bytes) {
    low = high = entries[0];
    fitting = 0;
  }
  for (const std::uint32_t offset : entries.subspan(fitting)) {
    const std::uint32_t new_low = std::min(low, offset), new_high = std::max(high, offset);
    if (std::uint64_t{new_high} + word_window - new_low > transfer_buffer_bytes) break;
    low = new_low;
    high = new_high;
    ++fitting;
  }
  text_ = store.fetch_text(low, static_cast<std::uint32_t>(high + word_window - low));
  if (text_.empty()) return;
  base_ = low;
  held_ = fitting;
}

WordSpan::WordSpan(WordStore& store, std::size_t first, std::size_t count, std::uint32_t begin,
                   std::uint32_t end)
    : store_(store), begin_(begin) {
  // A window more, so that the last word has its window; neither move waits
  // for the other.
  const std::uint64_t length = std::uint64_t{end} - begin + word_window;
  if (end < begin || length > transfer_buffer_bytes || count > entries_per_move) return;
  entries_ = store.fetch_index_bytes(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count));
  text_ = store.fetch_text(begin, static_cast<std::uint32_t>(length));
}

}  // namespace rizevevi
