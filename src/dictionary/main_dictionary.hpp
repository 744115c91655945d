#pragma once
// The main dictionary: its words in the WordStore, in the order they were
// loaded, and their count. Every reader goes through this type, so how the
// words come out of extended memory is its own business.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "store/word_store.hpp"

namespace rizevevi {

inline constexpr std::size_t max_dictionary_words = 150'000;

// The last binary search: the lowest and highest index still in question and
// the index compared last. Each lookup sets them afresh.
struct SearchState {
  std::int32_t search_low = 0;
  std::int32_t search_high = -1;
  std::int32_t search_mid = 0;
};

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
  bool empty() const { return size_ == 0; }

  // Stores the word and its terminator after the text of the last one. False,
  // storing nothing, when the dictionary holds its 150,000 words or the text
  // block has no room left for it.
  bool append(std::string_view word);
  void clear();

  // Word `index`, 0 <= index < size().
  std::string word(std::size_t index);

  // Binary search by compare_words with the midpoint rule, relying on the
  // words' order without checking it: in a dictionary out of order a word is
  // found only where the probes lead. At most floor(log2 size) + 1 probes.
  bool contains(std::string_view word);
  const SearchState& last_search() const { return search_; }

  // Hands the words to visit(Window) in stored order until it answers
  // ScanStep::stop. The window is valid during the call only. True when
  // every word was visited.
  template <typename Visit>
  bool scan(Visit&& visit) {
    for (std::size_t index = 0; index < size_; ++index) {
      if (visit(window(index)) == ScanStep::stop) return false;
    }
    return true;
  }

  // The terminated word at the start of a window.
  static std::string_view word_in(Window window) { return WordStore::word_in(window); }

 private:
  Window window(std::size_t index);

  // A pointer, not a reference, so that the dictionaries stay assignable.
  WordStore* store_;
  std::size_t size_ = 0;
  std::uint32_t text_end_ = 0;
  SearchState search_;
};

}  // namespace rizevevi
