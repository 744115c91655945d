#include "dictionary/main_dictionary.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "dictionary/window_order.hpp"
#include "text/fast_path_check.hpp"

namespace rizevevi {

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
  check_fast_path(
      "MainDictionary::contains",
      [&] {
        const auto plain = midpoint_search_plainly(
            size_, word, [this](std::size_t index) { return word_in(window(index)); });
        return plain.first == found && plain.second == search;
      },
      [&] { return hex_bytes(word); });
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

namespace {

// The midpoint of the range still in question, compared next. Both bounds
// lie within 0..size - 1, so the midpoint does too; the sum is taken in 64
// bits so that no index can overflow it.
std::int32_t midpoint(const SearchState& search) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(search.search_low) + search.search_high) / 2);
}

// `value` where `condition` holds, else `otherwise`, without a branch.
std::int32_t choose(bool condition, std::int32_t value, std::int32_t otherwise) {
  const std::int32_t all = -static_cast<std::int32_t>(condition);
  return (value & all) | (otherwise & ~all);
}

// After a comparison with the word at the midpoint: `before` when that word
// comes before the one looked up. Without a branch, as the direction is as
// good as random.
void narrow(SearchState& search, bool before) {
  search.search_low = choose(before, search.search_mid + 1, search.search_low);
  search.search_high = choose(before, search.search_high, search.search_mid - 1);
}

// As many steps of the midpoint rule as a range of `count` words can take,
// compare_at(index) giving each step's order, until one finds the word or
// leaves no range; so that no branch waits on a comparison, a step after the
// last compares the last word again and changes nothing.
template <typename CompareAt>
bool midpoint_steps(SearchState& search, std::size_t count, CompareAt&& compare_at) {
  bool found = false;
  for (std::size_t step = std::bit_width(count); step > 0; --step) {
    const bool active = !found && search.search_low <= search.search_high;
    const std::int32_t mid = choose(active, midpoint(search), search.search_mid);
    const int order = compare_at(static_cast<std::size_t>(mid));
    search.search_mid = mid;
    search.probes += static_cast<std::int32_t>(active);
    search.search_low = choose(active && order < 0, mid + 1, search.search_low);
    search.search_high = choose(active && order > 0, mid - 1, search.search_high);
    found = found || (active && order == 0);
  }
  return found;
}

}  // namespace

// Where the nodes rise, the word's place among them gives the state the
// steps through the table would leave.
inline MainDictionary::TableStep MainDictionary::place_from_table(std::string_view word, std::uint64_t key,
                                                                  SearchState& search) const {
  const TopLevels::Place place = top_levels_.place_of(word, key);
  const std::size_t position = place.position;
  const std::size_t nodes = top_levels_.nodes();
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
    return {true, position};
  }
  // A step on each level, the last on the one of the two nodes around the
  // gap that is on the deepest level, at an even position.
  search.search_low = position > 0 ? top_levels_.index(position - 1) + 1 : 0;
  search.search_high = position < nodes ? top_levels_.index(position) - 1 : last;
  search.search_mid = top_levels_.index(position - position % 2);
  search.probes = top_levels_.levels();
  return {false, position};
}

// Where they do not, the steps through the table are the midpoint rule over
// the gaps, each taking the order of its node's word.
inline MainDictionary::TableStep MainDictionary::walk_table(std::string_view word, std::uint64_t key,
                                                            SearchState& search) const {
  std::size_t gap = 0;
  std::size_t gap_high = top_levels_.nodes();
  while (gap < gap_high && search.search_low <= search.search_high) {
    const std::size_t node = (gap + gap_high) / 2;
    search.search_mid = midpoint(search);
    ++search.probes;
    const int order = top_levels_.compare(node, word, key);
    if (order == 0) return {true, gap};
    narrow(search, order < 0);
    gap = order < 0 ? node + 1 : gap;
    gap_high = order < 0 ? gap_high : node;
  }
  return {false, gap};
}

// The range below the table comes from the store in as few moves as its
// layout allows: the words of the gap where the table says they lie, else
// the range's index entries and the text they point at, else a word at a time.
inline bool MainDictionary::probe_range(std::string_view word, const WordKeys& keys, std::size_t gap,
                                        SearchState& search) {
  const auto first = static_cast<std::size_t>(search.search_low);
  const auto count = static_cast<std::size_t>(search.search_high - search.search_low + 1);
  const auto probe = [&](auto&& window_at) {
    return midpoint_steps(search, count,
                          [&](std::size_t mid) { return compare_keyed_window(window_at(mid), word, keys); });
  };
  // From the end of the node before the gap to the end of the node after it, if any.
  const std::size_t nodes = top_levels_.nodes();
  const std::uint32_t begin = gap == 0 ? 0 : top_levels_.after(gap - 1);
  const std::uint32_t end = gap == nodes ? text_end_ : top_levels_.after(gap);
  WordSpan span(*store_, first, count, begin, end);
  if (span.held()) return probe([&](std::size_t mid) { return span.window(mid - first); });
  if (count <= entries_per_move) {
    const WordRange range(*store_, first, count);
    if (range.held() == count) return probe([&](std::size_t mid) { return range.window(mid - first); });
  }
  // A range that did not come whole is probed a word at a time.
  return probe([this](std::size_t mid) { return window(mid); });
}

// The table's nodes split the gaps between them as the search splits the
// dictionary, so that a search first goes through the table and then through
// the range of the gap it reached, whose words lie in the store.
bool MainDictionary::search_for(std::string_view word, SearchState& result) {
  // Kept apart from `result` until the end, so that it stays in registers.
  SearchState search = result;
  const WordKeys keys(word);
  const TableStep step = top_levels_.nodes() > 0 && top_levels_.rising()
                             ? place_from_table(word, keys.first, search)
                             : walk_table(word, keys.first, search);
  const bool found =
      step.found || (search.search_low <= search.search_high && probe_range(word, keys, step.gap, search));
  result = search;
  return found;
}

}  // namespace rizevevi
