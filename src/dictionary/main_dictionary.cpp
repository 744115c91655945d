#include "dictionary/main_dictionary.hpp"

#include <algorithm>
#include <bit>
#include <optional>

#include "dictionary/word_order.hpp"


namespace rizevevi {

namespace {

// compare_words(word_in(window), word) in one pass, for a word without zero
// bytes (lookup_word never holds one): the search stops at the first
// differing byte instead of first measuring the fetched word.
int compare_window(MainDictionary::Window window, std::string_view word) {
  for (std::size_t i = 0; i < word_window; ++i) {
    const unsigned stored = window[i];
    if (i == word.size()) return stored == 0 ? 0 : 1;
    const auto wanted = static_cast<unsigned char>(word[i]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  // A window without a terminator holds an 80-byte word.
  return word.size() == word_window ? 0 : -1;
}

}  // namespace

bool MainDictionary::append(std::string_view word) {
  if (size_ == max_dictionary_words) return false;
  if (word.size() + 1 > text_block_bytes - text_end_) return false;
  const auto length = static_cast<std::uint32_t>(word.size() + 1);
  if (length > word_window) {
    // Stored as its window takes it: the first 80 bytes, no terminator.
    flush();
    store_->store_word(text_end_, word, length);
    store_->store_index_entry(static_cast<std::uint32_t>(size_), text_end_);
  } else {
    if (pending_text_.size() + length > transfer_buffer_bytes || pending_entries_.size() == entries_per_move) {
      flush();
    }
    if (pending_entries_.empty()) {
      pending_offset_ = text_end_;
      pending_first_ = size_;
    }
    pending_text_.insert(pending_text_.end(), word.begin(), word.end());
    pending_text_.push_back(0);
    pending_entries_.push_back(text_end_);
  }
  text_end_ += length;
  ++size_;
  return true;
}

void MainDictionary::clear() {
  size_ = 0;
  text_end_ = 0;
  pending_text_.clear();
  pending_entries_.clear();
}

void MainDictionary::flush() {
  if (pending_entries_.empty()) return;
  store_->store_text(pending_offset_, pending_text_);
  store_->store_index_entries(static_cast<std::uint32_t>(pending_first_), pending_entries_);
  pending_text_.clear();
  pending_entries_.clear();
}

std::string MainDictionary::word(std::size_t index) {
  flush();
  return std::string(word_in(window(index)));
}

MainDictionary::Window MainDictionary::window(std::size_t index) {
  return store_->fetch_word(store_->fetch_index_entry(static_cast<std::uint32_t>(index)));
}

// Level by level, each level whole or not at all, while the table keeps to
// its budget. The deepest level always stays in the store.
void MainDictionary::refresh_top_levels() {
  if (top_built_ && top_generation_ == store_->generation() && top_size_ == size_) return;
  top_levels_.keep_first(0);
  struct Range {
    std::int64_t low, high;
  };
  std::vector<Range> ranges{{0, static_cast<std::int64_t>(size_) - 1}};
  const int levels = std::min(TopLevels::most_levels, static_cast<int>(std::bit_width(size_)) - 1);
  for (int level = 1; level <= levels; ++level) {
    const std::size_t kept = top_levels_.nodes();
    std::vector<Range> below;
    below.reserve(2 * ranges.size());
    for (const Range& range : ranges) {
      if (range.low > range.high) {
        top_levels_.push({});
        below.insert(below.end(), {range, range});
        continue;
      }
      const std::int64_t mid = (range.low + range.high) / 2;
      top_levels_.push(word_in(window(static_cast<std::size_t>(mid))));
      below.insert(below.end(), {Range{range.low, mid - 1}, Range{mid + 1, range.high}});
    }
    if (top_levels_.bytes() > TopLevels::byte_budget) {
      top_levels_.keep_first(kept);
      break;
    }
    ranges = std::move(below);
  }
  top_generation_ = store_->generation();
  top_size_ = size_;
  top_built_ = true;
}

bool MainDictionary::contains(std::string_view word) {
  flush();
  refresh_top_levels();
  search_ = SearchState{0, static_cast<std::int32_t>(size_) - 1, 0, 0};
  // Both bounds lie within 0..size - 1, so the midpoint does too; the sum
  // is taken in 64 bits so that no index can overflow it.
  const auto next_midpoint = [this] {
    search_.search_mid = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(search_.search_low) + search_.search_high) / 2);
    ++search_.probes;
  };
  // `order` places the word compared against the one looked up.
  const auto narrow = [this](int order) {
    if (order < 0) {
      search_.search_low = search_.search_mid + 1;
    } else {
      search_.search_high = search_.search_mid - 1;
    }
  };
  for (std::size_t node = 0; search_.search_low <= search_.search_high && node < top_levels_.nodes();) {
    next_midpoint();
    const int order = compare_words(top_levels_.word(node), word);
    if (order == 0) return true;
    narrow(order);
    node = 2 * node + (order < 0 ? 2 : 1);
  }
  if (search_.search_low > search_.search_high) return false;
  const auto first = static_cast<std::size_t>(search_.search_low);
  const auto count = static_cast<std::size_t>(search_.search_high - search_.search_low + 1);
  std::optional<WordRange> range;
  if (count <= entries_per_move) range.emplace(*store_, first, count);
  // A range that did not come whole is probed a word at a time.
  if (range && range->held() != count) range.reset();
  while (search_.search_low <= search_.search_high) {
    next_midpoint();
    const auto mid = static_cast<std::size_t>(search_.search_mid);
    const int order = compare_window(range ? range->window(mid - first) : window(mid), word);
    if (order == 0) return true;
    narrow(order);
  }
  return false;
}

}  // namespace rizevevi
