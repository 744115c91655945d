#pragma once
// Consecutive words of the main dictionary fetched from the store for the
// search's last probes. A WordRange takes two moves: their index entries,
// then the text from the lowest to the highest of their offsets with the
// highest one's window; both fill a transfer buffer, so the range holds as
// many words from its start as their windows' span lets in. A WordSpan takes
// one, for words known to lie back to back: their text, cut at the
// terminators.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
  // Filled by a fetch before any entry is read; left unset, as zeroing it
  // at every construction would cost the lookup its time.
  std::array<std::uint32_t, entries_per_move> entries_;
  std::span<const std::uint8_t> text_;
  std::uint32_t base_ = 0;
  std::size_t held_ = 0;
};

class WordSpan {
 public:
  using Window = std::span<const std::uint8_t, word_window>;

  // Words first .. first + count - 1 (count at most entries_per_move), to be
  // found in the text from offset `begin` to `end`, as where append lays
  // them.
  WordSpan(WordStore& store, std::size_t first, std::size_t count, std::uint32_t begin, std::uint32_t end);

  // False when the text did not fit one move or a move failed.
  bool held() const { return !text_.empty() && !entries_.empty(); }
  // The window of word first + k. Valid until the store's word transfer
  // buffer is next used. A word whose window the text does not hold (the
  // words do not lie where the offsets given said) is fetched alone, and so
  // is every word after it, as its move takes the text's buffer.
  Window window(std::size_t k) {
    const std::uint32_t offset = WordStore::entry_in(entries_, k);
    const std::size_t at = offset - std::size_t{begin_};
    if (!alone_ && offset >= begin_ && at + word_window <= text_.size()) [[likely]] {
      return text_.subspan(at).first<word_window>();
    }
    alone_ = true;
    return store_.fetch_word(offset);
  }

 private:
  WordStore& store_;
  std::span<const std::uint8_t> entries_;
  std::span<const std::uint8_t> text_;
  std::uint32_t begin_;
  bool alone_ = false;
};

}  // namespace rizevevi
