#include "dictionary/main_dictionary.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "dictionary/word_order.hpp"
#include "text/byte_flags.hpp"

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
// when the terminator is among the key's bytes. Without a branch, as half
// the words are shorter than a key.
struct WindowKey {
  std::uint64_t key;
  bool whole;
};

WindowKey window_key(std::span<const std::uint8_t, order_key_bytes> window) {
  const std::uint64_t key = load_big_endian(window.data());
  // In the byte-reversed key the first zero byte is the lowest one flagged;
  // flags above it may be false.
  const std::uint64_t zeros = byte_flags::first_zero(__builtin_bswap64(key));
  // The bits before the terminator, all 64 without one; shifted in two
  // halves, as a shift by 64 is undefined.
  const int kept_bits = std::countr_zero(zeros) & ~7;
  const std::uint64_t dropped = (~std::uint64_t{0} >> (kept_bits / 2)) >> (kept_bits - kept_bits / 2);
  return {key & ~dropped, zeros != 0};
}

// The first sixteen bytes of a word without zero bytes, padded with zeros,
// as two keys.
struct WordKeys {
  explicit WordKeys(std::string_view word)
      : first(order_key(word)),
        second(word.size() > order_key_bytes ? order_key(word.substr(order_key_bytes)) : 0) {}
  std::uint64_t first;
  std::uint64_t second;
};

// Bytes of a window read as its first two keys.
constexpr std::size_t keyed_bytes = 2 * order_key_bytes;

// As compare_window, of a window of at least keyed_bytes bytes, with `keys`
// those of `word`: the first sixteen bytes decide, as two keys, without a
// branch, as neighbouring words often agree in their first eight; only words
// alike in all sixteen that both run past them go on to the bytes after.
int compare_keyed_window(std::span<const std::uint8_t> window, std::string_view word, const WordKeys& keys) {
  const WindowKey first = window_key(window.first<order_key_bytes>());
  const WindowKey second = window_key(window.subspan<order_key_bytes, order_key_bytes>());
  // After a terminator among the first key's bytes, the second's belong to other words.
  const std::uint64_t second_key = second.key & (std::uint64_t{first.whole} - 1);
  const int first_order = static_cast<int>(first.key > keys.first) - static_cast<int>(first.key < keys.first);
  const int second_order =
      static_cast<int>(second_key > keys.second) - static_cast<int>(second_key < keys.second);
  const int order = first_order != 0 ? first_order : second_order;
  if (order == 0 && !first.whole && !second.whole) [[unlikely]] {
    return compare_window(window.subspan(keyed_bytes), word.substr(keyed_bytes));
  }
  return order;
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

// Hands visit(index) the indices of the words of the first `levels` levels
// of the search's tree below the node whose range is low..high, in the
// tree's in-order, which is the indices' order.
template <typename Visit>
void walk_in_order(std::int64_t low, std::int64_t high, int levels, Visit& visit) {
  if (levels == 0 || low > high) return;
  const std::int64_t mid = (low + high) / 2;
  walk_in_order(low, mid - 1, levels - 1, visit);
  visit(static_cast<std::uint32_t>(mid));
  walk_in_order(mid + 1, high, levels - 1, visit);
}

}  // namespace

// The nodes' index entries come from batched moves, asked for in rising
// order. The deepest level always stays in the store.
void MainDictionary::refresh_top_levels() {
  if (top_built_ && top_generation_ == store_->generation() && top_size_ == size_) return;
  // The table costs about as much to build as a few hundred searches without
  // it gain, so the first lookups after a change search the store alone: a
  // run that looks up a handful of words before its first prompt, or in all,
  // never waits for it. Either way the search compares the same words.
  if (searches_without_table_ < searches_before_table) {
    ++searches_without_table_;
    if (top_levels_.nodes() != 0) top_levels_.start(0, size_);
    return;
  }
  searches_without_table_ = 0;
  const int levels =
      std::max(0, std::min(TopLevels::most_levels, static_cast<int>(std::bit_width(size_)) - 1));
  top_levels_.start(levels, size_);
  IndexEntries entries(*store_, size_);
  // The words come a transfer buffer of text at a time, which holds the
  // windows of several nodes where they lie as append lays them; a window
  // outside the text held is fetched with the text that follows it.
  std::span<const std::uint8_t> text;
  std::uint32_t text_offset = 0;
  const auto push = [&](std::uint32_t index) {
    const std::uint32_t offset = entries.at(index);
    if (offset < text_offset || offset - text_offset + word_window > text.size()) {
      text = store_->fetch_text(offset, transfer_buffer_bytes);
      text_offset = offset;
    }
    const std::string_view word = text.size() >= word_window
                                      ? word_in(text.subspan(offset - text_offset).first<word_window>())
                                      : word_in(store_->fetch_word(offset));
    top_levels_.push(word, index, offset + static_cast<std::uint32_t>(word.size()) + 1);
  };
  walk_in_order(0, static_cast<std::int64_t>(size_) - 1, levels, push);
  top_levels_.finish();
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
  const WordKeys keys(word);
  const std::uint64_t key = keys.first;
  // The table's nodes split the gaps between them as the search splits the
  // dictionary: its steps through the table are the midpoint rule over the
  // gaps, each step taking the order that order_at gives for its node. The
  // gap reached is where the range left below the table lies.
  const std::size_t nodes = top_levels_.nodes();
  std::size_t gap = 0;
  const auto walk = [&](auto&& order_at) {
    std::size_t gap_high = nodes;
    while (gap < gap_high && search.search_low <= search.search_high) {
      const std::size_t node = (gap + gap_high) / 2;
      next_midpoint();
      const int order = order_at(node);
      if (order == 0) return true;
      narrow(order < 0);
      gap = order < 0 ? node + 1 : gap;
      gap_high = order < 0 ? gap_high : node;
    }
    return false;
  };
  if (nodes > 0 && top_levels_.rising()) {
    // The word's place among the nodes gives the state the steps would leave.
    const TopLevels::Place place = top_levels_.place_of(word, key);
    const std::size_t position = place.position;
    const auto last = static_cast<std::int32_t>(size_) - 1;
    if (place.found) {
      // The step on the node's level: its range is bounded by the nodes as
      // far from it on either side as its height reaches.
      const int height = std::countr_zero(position + 1);
      const std::size_t reach = std::size_t{1} << height;
      search.search_low = position >= reach ? top_levels_.index(position - reach) + 1 : 0;
      search.search_high = position + reach < nodes ? top_levels_.index(position + reach) - 1 : last;
      search.search_mid = top_levels_.index(position);
      search.probes = top_levels_.levels() - height;
      return finish(true);
    }
    // A step on each level, the last on the one of the two nodes around the
    // gap that is on the deepest level, at an even position.
    search.search_low = position > 0 ? top_levels_.index(position - 1) + 1 : 0;
    search.search_high = position < nodes ? top_levels_.index(position) - 1 : last;
    search.search_mid = top_levels_.index(position - position % 2);
    search.probes = top_levels_.levels();
    gap = position;
  } else if (walk([&](std::size_t node) { return top_levels_.compare(node, word, key); })) {
    return finish(true);
  }
  if (search.search_low > search.search_high) return finish(false);
  // The steps below the table: as many as the range can take, each of them
  // a step of the midpoint rule until one finds the word or leaves no range,
  // so that no branch waits on a comparison. A step after the last compares
  // the last word again and changes nothing.
  const auto first = static_cast<std::size_t>(search.search_low);
  const auto count = static_cast<std::size_t>(search.search_high - search.search_low + 1);
  const auto search_below = [&](auto&& compare_at) {
    // `value` where `condition` holds, else `otherwise`.
    const auto choose = [](bool condition, std::int32_t value, std::int32_t otherwise) {
      const std::int32_t all = -static_cast<std::int32_t>(condition);
      return (value & all) | (otherwise & ~all);
    };
    bool found = false;
    for (std::size_t step = std::bit_width(count); step > 0; --step) {
      const bool active = !found && search.search_low <= search.search_high;
      const auto mid =
          static_cast<std::int32_t>((static_cast<std::int64_t>(search.search_low) + search.search_high) / 2);
      const int order = compare_at(static_cast<std::size_t>(choose(active, mid, search.search_mid)));
      search.search_mid = choose(active, mid, search.search_mid);
      search.probes += static_cast<std::int32_t>(active);
      search.search_low = choose(active && order < 0, mid + 1, search.search_low);
      search.search_high = choose(active && order > 0, mid - 1, search.search_high);
      found = found || (active && order == 0);
    }
    return finish(found);
  };
  {
    // Where the table says the range's words lie: from the end of the node
    // before it to the end of the node after it, if any.
    const std::uint32_t begin = gap == 0 ? 0 : top_levels_.after(gap - 1);
    const std::uint32_t end = gap == nodes ? text_end_ : top_levels_.after(gap);
    WordSpan span(*store_, first, count, begin, end);
    if (span.held()) {
      return search_below(
          [&](std::size_t mid) { return compare_keyed_window(span.window(mid - first), word, keys); });
    }
  }
  const auto search_windows = [&](auto&& window_at) {
    return search_below([&](std::size_t mid) { return compare_keyed_window(window_at(mid), word, keys); });
  };
  if (count <= entries_per_move) {
    const WordRange range(*store_, first, count);
    if (range.held() == count)
      return search_windows([&](std::size_t mid) { return range.window(mid - first); });
  }
  // A range that did not come whole is probed a word at a time.
  return search_windows([this](std::size_t mid) { return window(mid); });
}

}  // namespace rizevevi
