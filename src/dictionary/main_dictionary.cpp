#include "dictionary/main_dictionary.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "dictionary/word_order.hpp"

namespace rizevevi {

namespace {

// compare_words(word_in(window), word) in one pass, for a word without zero
// bytes (lookup_word never holds one): the search stops at the first
// differing byte instead of first measuring the fetched word. A window
// without a terminator holds a word as long as the window.
int compare_window(std::span<const std::uint8_t> window, std::string_view word) {
  for (std::size_t i = 0; i < window.size(); ++i) {
    const unsigned stored = window[i];
    if (i == word.size()) return stored == 0 ? 0 : 1;
    const auto wanted = static_cast<unsigned char>(word[i]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  return word.size() == window.size() ? 0 : -1;
}

// The order key of the word at the start of a window, taken from one load:
// the bytes from its terminator on belong to the words after it. `whole`
// when the terminator is among the key's bytes.
struct WindowKey {
  std::uint64_t key;
  bool whole;
};

WindowKey window_key(MainDictionary::Window window) {
  const std::uint64_t key = load_big_endian(window.data());
  constexpr std::uint64_t ones = 0x0101'0101'0101'0101, highs = 0x8080'8080'8080'8080;
  // In the byte-reversed key the first zero byte is the lowest one flagged;
  // flags above it may be false.
  const std::uint64_t reversed = __builtin_bswap64(key);
  const std::uint64_t zeros = (reversed - ones) & ~reversed & highs;
  if (zeros == 0) return {key, false};
  const int kept_bits = std::countr_zero(zeros) & ~7;
  return {kept_bits == 0 ? 0 : key >> (64 - kept_bits) << (64 - kept_bits), true};
}

// As compare_window, the key first; `key` is order_key(word).
int compare_keyed_window(MainDictionary::Window window, std::string_view word, std::uint64_t key) {
  const auto [stored, whole] = window_key(window);
  if (stored != key) return stored < key ? -1 : 1;
  // Equal keys without a terminator: both words run past the key's bytes.
  if (whole) return 0;
  return compare_window(std::span(window).subspan(order_key_bytes), word.substr(order_key_bytes));
}

}  // namespace

void MainDictionary::append_long(std::string_view word, std::uint32_t length) {
  // Stored as its window takes it: the first 80 bytes, no terminator.
  flush();
  store_->store_word(text_end_, word, length);
  store_->store_index_entry(static_cast<std::uint32_t>(size_), text_end_);
}

void MainDictionary::clear() {
  size_ = 0;
  text_end_ = 0;
  pending_text_size_ = 0;
  pending_count_ = 0;
}

void MainDictionary::flush() {
  if (pending_count_ == 0) return;
  store_->store_text(pending_offset_, std::span(pending_text_).first(pending_text_size_));
  store_->store_index_entries(static_cast<std::uint32_t>(pending_first_),
                              std::span(pending_entries_).first(pending_count_));
  pending_text_size_ = 0;
  pending_count_ = 0;
}

std::string MainDictionary::word(std::size_t index) {
  flush();
  return std::string(word_in(window(index)));
}

MainDictionary::Window MainDictionary::window(std::size_t index) {
  return store_->fetch_word(store_->fetch_index_entry(static_cast<std::uint32_t>(index)));
}

namespace {

// Index entries fetched a batched move at a time, for a walk that asks for
// them in rising order.
class IndexEntries {
 public:
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): entries_ is filled by the fetch
  IndexEntries(WordStore& store, std::size_t size) : store_(store), size_(size) {}

  std::uint32_t at(std::size_t index) {
    if (index < first_ || index - first_ >= held_) {
      const std::size_t count = std::min<std::size_t>(entries_per_move, size_ - index);
      first_ = index;
      const auto wanted = std::span(entries_).first(count);
      held_ = store_.fetch_index_entries(static_cast<std::uint32_t>(index), wanted) ? count : 0;
      // Where the batched move fails, the entry is fetched alone.
      if (held_ == 0) return store_.fetch_index_entry(static_cast<std::uint32_t>(index));
    }
    return entries_[index - first_];
  }

 private:
  WordStore& store_;
  std::size_t size_;
  // Filled by a fetch before any entry is read; left unset, as zeroing it
  // at every construction would cost the lookup its time.
  std::array<std::uint32_t, entries_per_move> entries_;
  std::size_t first_ = 0;
  std::size_t held_ = 0;
};

// What a node whose range is empty has for a text offset: no word.
constexpr std::uint32_t no_word = std::numeric_limits<std::uint32_t>::max();

// The text offsets of the words of the first `levels` levels from `node`,
// whose range is low..high, by node: the search's tree walked in order, so
// that the index entries are asked for in rising order.
void walk_in_order(std::size_t node, std::int64_t low, std::int64_t high, int levels, IndexEntries& entries,
                   std::vector<std::uint32_t>& offsets) {
  if (levels == 0 || low > high) return;
  const std::int64_t mid = (low + high) / 2;
  walk_in_order(2 * node + 1, low, mid - 1, levels - 1, entries, offsets);
  offsets[node] = entries.at(static_cast<std::size_t>(mid));
  walk_in_order(2 * node + 2, mid + 1, high, levels - 1, entries, offsets);
}

}  // namespace

// The offsets of all the levels the table may take come first, from batched
// moves of index entries. Then level by level goes in, each level whole or
// not at all, while the table keeps to its budget, each word fetched with
// one move. The deepest level always stays in the store.
void MainDictionary::refresh_top_levels() {
  if (top_built_ && top_generation_ == store_->generation() && top_size_ == size_) return;
  top_levels_.keep_first(0);
  const int levels = std::min(TopLevels::most_levels, static_cast<int>(std::bit_width(size_)) - 1);
  if (levels > 0) {
    std::vector<std::uint32_t> offsets((std::size_t{1} << levels) - 1, no_word);
    IndexEntries entries(*store_, size_);
    walk_in_order(0, 0, static_cast<std::int64_t>(size_) - 1, levels, entries, offsets);
    for (std::size_t kept = 0; kept < offsets.size(); kept = 2 * kept + 1) {
      for (std::size_t node = kept; node < 2 * kept + 1; ++node) {
        const std::uint32_t offset = offsets[node];
        top_levels_.push(offset == no_word ? std::string_view() : word_in(store_->fetch_word(offset)));
      }
      if (top_levels_.bytes() > TopLevels::byte_budget) {
        top_levels_.keep_first(kept);
        break;
      }
    }
  }
  top_generation_ = store_->generation();
  top_size_ = size_;
  top_built_ = true;
}

bool MainDictionary::contains(std::string_view word) {
  flush();
  refresh_top_levels();
  SearchState search{0, static_cast<std::int32_t>(size_) - 1, 0, 0};
  const bool found = search_for(word, search);
  search_ = search;
  return found;
}

MainDictionary::Answer MainDictionary::answer(std::string_view word) {
  flush();
  if (known_generation_ != store_->generation() || known_size_ != size_) {
    known_.forget();
    known_generation_ = store_->generation();
    known_size_ = size_;
  }
  if (known_.holds(word)) return Answer::remembered;
  if (!contains(word)) return Answer::unknown;
  known_.remember(word);
  return Answer::found;
}

bool MainDictionary::search_for(std::string_view word, SearchState& result) {
  // Kept apart from `result` until the end, so that it stays in registers.
  SearchState search = result;
  const auto finish = [&](bool found) {
    result = search;
    return found;
  };
  // Both bounds lie within 0..size - 1, so the midpoint does too; the sum
  // is taken in 64 bits so that no index can overflow it.
  const auto next_midpoint = [&search] {
    search.search_mid =
        static_cast<std::int32_t>((static_cast<std::int64_t>(search.search_low) + search.search_high) / 2);
    ++search.probes;
  };
  // `before`: the word compared comes before the one looked up. Taken
  // without a branch, as the direction is as good as random.
  const auto narrow = [&search](bool before) {
    const std::int32_t up = -static_cast<std::int32_t>(before);  // all ones when before
    search.search_low = ((search.search_mid + 1) & up) | (search.search_low & ~up);
    search.search_high = (search.search_high & up) | ((search.search_mid - 1) & ~up);
  };
  // Against the table the keys decide; only equal keys of long words look
  // at the bytes after them.
  const std::uint64_t key = order_key(word);
  const std::size_t nodes = top_levels_.nodes();
  for (std::size_t node = 0; search.search_low <= search.search_high && node < nodes;) {
    top_levels_.prefetch_below(node);
    next_midpoint();
    const std::uint64_t stored = top_levels_.key(node);
    bool before = stored < key;
    if (stored == key) [[unlikely]] {
      const int order = word.size() < order_key_bytes
                            ? 0
                            : compare_words(top_levels_.tail(node), word.substr(order_key_bytes));
      if (order == 0) return finish(true);
      before = order < 0;
    }
    narrow(before);
    node = 2 * node + 1 + static_cast<std::size_t>(before);
  }
  if (search.search_low > search.search_high) return finish(false);
  const auto search_below = [&](auto&& window_at) {
    while (search.search_low <= search.search_high) {
      next_midpoint();
      const int order =
          compare_keyed_window(window_at(static_cast<std::size_t>(search.search_mid)), word, key);
      if (order == 0) return finish(true);
      narrow(order < 0);
    }
    return finish(false);
  };
  const auto first = static_cast<std::size_t>(search.search_low);
  const auto count = static_cast<std::size_t>(search.search_high - search.search_low + 1);
  if (count <= entries_per_move) {
    const WordRange range(*store_, first, count);
    if (range.held() == count)
      return search_below([&](std::size_t mid) { return range.window(mid - first); });
  }
  // A range that did not come whole is probed a word at a time.
  return search_below([this](std::size_t mid) { return window(mid); });
}

}  // namespace rizevevi
