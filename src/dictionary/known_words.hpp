#pragma once
// A memo of words the main dictionary was found to hold, kept in conventional
// memory: prose repeats its common words, and a word answered here costs no
// search of extended memory. 2,048 sets of two ways, the word found or
// remembered last in the first, so that the one that goes is the one asked
// for least lately, and a common word is nearly always found at the first
// comparison; a word of up to 16 bytes is kept as two zero-padded keys,
// which tell every such word without zero bytes from every other. Longer
// words are never kept.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictionary/word_order.hpp"

namespace rizevevi {

class KnownWords {
 public:
  static constexpr std::size_t longest_word = 2 * order_key_bytes;
  // What the memo takes, all of it allocated with it.
  static constexpr std::size_t byte_size = 64 * 1024;

  // A word found in the second way moves to the first.
  bool holds(std::string_view word) {
    if (!kept(word)) return false;
    const Entry entry = entry_of(word);
    Set& set = set_of(entry);
    if (set.ways[0] == entry) return true;
    if (set.ways[1] != entry) return false;
    std::swap(set.ways[0], set.ways[1]);
    return true;
  }
  // For a word not held: the second way gives way to it.
  void remember(std::string_view word) {
    if (!kept(word)) return;
    const Entry entry = entry_of(word);
    Set& set = set_of(entry);
    set.ways[1] = set.ways[0];
    set.ways[0] = entry;
    empty_ = false;
  }
  void forget() {
    if (empty_) return;
    std::fill(sets_.begin(), sets_.end(), Set{});
    empty_ = true;
  }

 private:
  // An empty way holds zero keys, which no word of one byte or more has.
  struct Entry {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };
  // Two ways in half a cache line, so that a lookup reads one line.
  struct alignas(2 * sizeof(Entry)) Set {
    std::array<Entry, 2> ways{};
  };
  static constexpr std::size_t set_count = byte_size / sizeof(Set);
  static constexpr int set_bits = std::bit_width(set_count) - 1;
  static_assert(std::size_t{1} << set_bits == set_count);

  static bool kept(std::string_view word) { return !word.empty() && word.size() <= longest_word; }
  static Entry entry_of(std::string_view word) {
    return {order_key(word), word.size() > order_key_bytes ? order_key(word.substr(order_key_bytes)) : 0};
  }
  // Multiplicative hashing: the high bits of the product mix every byte.
  Set& set_of(const Entry& entry) { return sets_[index_of(entry)]; }
  const Set& set_of(const Entry& entry) const { return sets_[index_of(entry)]; }
  static std::size_t index_of(const Entry& entry) {
    constexpr std::uint64_t golden = 0x9E37'79B9'7F4A'7C15;
    return static_cast<std::size_t>(((entry.first ^ (entry.second * golden)) * golden) >> (64 - set_bits));
  }

  std::vector<Set> sets_ = std::vector<Set>(set_count);
  bool empty_ = true;
};

}  // namespace rizevevi
