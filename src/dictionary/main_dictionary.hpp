#pragma once
// The main dictionary: its words in the WordStore, in the order they were
// loaded, and their count. Every reader goes through this type, so how the
// words come out of extended memory is its own business.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "dictionary/known_words.hpp"
#include "dictionary/top_levels.hpp"
#include "dictionary/word_order.hpp"
#include "dictionary/word_range.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

struct WordKeys;

inline constexpr std::size_t max_dictionary_words = 150'000;

// The last binary search: the lowest and highest index still in question,
// the index compared last and how many words it compared. Each lookup sets
// them afresh.
struct SearchState {
  std::int32_t search_low = 0;
  std::int32_t search_high = -1;
  std::int32_t search_mid = 0;
  std::int32_t probes = 0;
  bool operator==(const SearchState&) const = default;
};

// The midpoint rule a probe at a time over `size` words in the order
// word_at(index) gives them: the plain form of MainDictionary::contains,
// its answer and its search state.
template <typename WordAt>
std::pair<bool, SearchState> midpoint_search_plainly(std::size_t size, std::string_view word,
                                                     WordAt&& word_at) {
  SearchState state{0, static_cast<std::int32_t>(size) - 1, 0, 0};
  while (state.search_low <= state.search_high) {
    state.search_mid = (state.search_low + state.search_high) / 2;
    ++state.probes;
    const int order = compare_words(word_at(static_cast<std::size_t>(state.search_mid)), word);
    if (order == 0) return {true, state};
    if (order < 0) {
      state.search_low = state.search_mid + 1;
    } else {
      state.search_high = state.search_mid - 1;
    }
  }
  return {false, state};
}

// What a scan's visitor asks for after one word.
enum class ScanStep { next, stop };

class MainDictionary {
 public:
  // A fetched word: the 80 bytes from its start, its terminator and what
  // follows it (an 80-byte word fills the window without a terminator).
  using Window = std::span<const std::uint8_t, word_window>;

  explicit MainDictionary(WordStore& store) : store_(&store) {}
  // Over words laid into the store by other means: index entries 0 to
  // word_count - 1 give their texts, which take the first text_bytes bytes
  // of the text block.
  MainDictionary(WordStore& store, std::size_t word_count, std::uint32_t text_bytes)
      : store_(&store), size_(word_count), text_end_(text_bytes) {}

  std::size_t size() const { return size_; }

  // Stores the word and its terminator after the text of the last one. False,
  // storing nothing, when the dictionary holds its 150,000 words or the text
  // block has no room left for it. Words are gathered and go to the store a
  // transfer buffer at a time; every reader stores what is gathered first.
  // Inline, as the load calls it for every word.
  bool append(std::string_view word) {
    if (size_ == max_dictionary_words) return false;
    if (word.size() + 1 > text_block_bytes - text_end_) return false;
    const auto length = static_cast<std::uint32_t>(word.size() + 1);
    if (length > word_window) {
      append_long(word, length);
    } else {
      if (pending_text_size_ + length > pending_text_.size() || pending_count_ == pending_entries_.size()) {
        flush();
      }
      if (pending_count_ == 0) {
        pending_offset_ = text_end_;
        pending_first_ = size_;
      }
      // memcpy, which the compiler does not make of a copy from char to
      // uint8_t; an empty word may have no data to copy from.
      if (!word.empty()) std::memcpy(pending_text_.data() + pending_text_size_, word.data(), word.size());
      pending_text_[pending_text_size_ + word.size()] = 0;
      pending_text_size_ += length;
      pending_entries_[pending_count_++] = text_end_;
    }
    text_end_ += length;
    ++size_;
    return true;
  }
  void clear();

  // Word `index`, 0 <= index < size().
  std::string word(std::size_t index);

  // Binary search by compare_words with the midpoint rule, relying on the
  // words' order without checking it: in a dictionary out of order a word is
  // found only where the probes lead. At most floor(log2 size) + 1 probes.
  // The words of the first levels come from a table in conventional memory,
  // built afresh once 64 searches have been made since the store was last
  // written or the dictionary's size changed; the searches before that
  // probe the store alone, comparing the same words. The range left below them
  // is fetched in two moves that need not wait for each other, its index
  // entries and the text where the table says its words lie, as append lays
  // them; a word found elsewhere is fetched alone. `word` holds no zero
  // byte, as lookup_word never does.
  bool contains(std::string_view word);
  const SearchState& last_search() const { return search_; }
  // The answer of contains, but a word found before is answered from a memo
  // in conventional memory, which forgets every word when the store is
  // written. last_search() is that of the last lookup the memo did not answer.
  bool knows(std::string_view word) { return answer(word) != Answer::unknown; }
  // The same, telling which answered.
  enum class Answer { unknown, found, remembered };
  Answer answer(std::string_view word);

  // Hands the words to visit(Window) in stored order until it answers
  // ScanStep::stop. The window is valid during the call only, and visit may
  // not use the store: the words come a transfer buffer at a time. True when
  // every word was visited.
  template <typename Visit>
  bool scan(Visit&& visit) {
    flush();
    for (std::size_t first = 0; first < size_;) {
      const WordRange range(*store_, first, size_ - first);
      // Where a batched move fails, the word is fetched alone.
      if (range.held() == 0) {
        if (visit(window(first++)) == ScanStep::stop) return false;
        continue;
      }
      for (std::size_t k = 0; k < range.held(); ++k) {
        if (visit(range.window(k)) == ScanStep::stop) return false;
      }
      first += range.held();
    }
    return true;
  }

  // The terminated word at the start of a window.
  static std::string_view word_in(Window window) { return WordStore::word_in(window); }

 private:
  Window window(std::size_t index);
  // The search's steps: through the table of the first levels, by the
  // word's place among the nodes or a walk down them, then the probes of the
  // range left below them; each carries `search` on.
  bool search_for(std::string_view word, SearchState& search);
  struct TableStep {
    bool found;
    // The gap among the nodes where the range left below them lies.
    std::size_t gap;
  };
  TableStep place_from_table(std::string_view word, std::uint64_t key, SearchState& search) const;
  TableStep walk_table(std::string_view word, std::uint64_t key, SearchState& search) const;
  bool probe_range(std::string_view word, const WordKeys& keys, std::size_t gap, SearchState& search);
  // Writes the gathered words to the store.
  void flush();
  // Stores a word longer than a window straight away, after the gathered ones.
  void append_long(std::string_view word, std::uint32_t length);
  void refresh_top_levels();

  // A pointer, not a reference, so that the dictionaries stay assignable.
  WordStore* store_;
  std::size_t size_ = 0;
  std::uint32_t text_end_ = 0;
  SearchState search_;
  // Words appended but not yet stored: their text, from text offset
  // pending_offset_, and their index entries, from index pending_first_.
  // Fixed arrays the size of a move, so that a word goes in with one copy.
  std::array<std::uint8_t, transfer_buffer_bytes> pending_text_{};
  std::array<std::uint32_t, entries_per_move> pending_entries_{};
  std::size_t pending_text_size_ = 0;
  std::size_t pending_count_ = 0;
  std::uint32_t pending_offset_ = 0;
  std::size_t pending_first_ = 0;
  TopLevels top_levels_;
  // The store's generation and the size the table was built for, and the
  // searches made without it since it last went out of date.
  static constexpr int searches_before_table = 64;
  std::uint64_t top_generation_ = 0;
  std::size_t top_size_ = 0;
  bool top_built_ = false;
  int searches_without_table_ = 0;
  KnownWords known_;
  // The store's generation and the size the memo's words were found in.
  std::uint64_t known_generation_ = 0;
  std::size_t known_size_ = 0;
};

}  // namespace rizevevi
