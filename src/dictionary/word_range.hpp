#pragma once
// Consecutive words of the main dictionary fetched in two moves: their index
// entries, then the text from the lowest to the highest of their offsets
// with the highest one's window. Both fill a transfer buffer, so the range
// holds as many words from its start as their windows' span lets in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "store/word_store.hpp"

namespace rizevevi {

class WordRange {
 public:
  using Window = std::span<const std::uint8_t, word_window>;

  // Words first .. first + count - 1; `count` is at least 1.
  WordRange(WordStore& store, std::size_t first, std::size_t count);

  // How many words from the start are held: 0 when a move failed.
  std::size_t held() const { return held_; }
  // The window of word first + k, k < held(). Valid until the store's word
  // transfer buffer is next used.
  Window window(std::size_t k) const { return text_.subspan(entries_[k] - base_).first<word_window>(); }

 private:
  // Filled by the constructor as far as the move reached: not zeroed first.
  // Filled by a fetch before any entry is read; left unset, as zeroing it
  // at every construction would cost the lookup its time.
  std::array<std::uint32_t, entries_per_move> entries_;
  std::span<const std::uint8_t> text_;
  std::uint32_t base_ = 0;
  std::size_t held_ = 0;
};

}  // namespace rizevevi
