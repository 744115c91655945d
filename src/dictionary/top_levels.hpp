#pragma once
// The words at the midpoints the binary search compares first, kept in
// conventional memory: levels 1 to k of the search's implicit tree, so that
// a lookup reaches extended memory only for the narrow range left below them.
// Node 0 is the midpoint of the whole dictionary; node n's range splits into
// node 2n + 1 below its midpoint and node 2n + 2 above it. Each word is kept
// as its order key, which decides nearly every comparison in one step, and
// the bytes after the key's, for the comparisons the keys leave open.
//
// The keys sit one place along in cache lines of eight, so that the eight
// nodes three levels below node n fill line n + 1 exactly: a lookup fetches
// that line while it compares the three levels above it.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_order.hpp"

namespace rizevevi {

class TopLevels {
 public:
  // What the table may take: its keys, the words' tails and their ends.
  static constexpr std::size_t byte_budget = 128 * 1024;
  static constexpr int most_levels = 13;

  std::size_t nodes() const { return ends_.size(); }
  std::size_t bytes() const {
    return keys_.size() * sizeof(std::uint64_t) + tails_.size() + ends_.size() * sizeof(std::uint32_t);
  }
  std::uint64_t key(std::size_t node) const { return keys_[node + 1]; }
  // The word's bytes after its key's.
  std::string_view tail(std::size_t node) const {
    const std::uint32_t start = node == 0 ? 0 : ends_[node - 1];
    return std::string_view(tails_).substr(start, ends_[node] - start);
  }
  // Asks for the keys three levels below the node ahead of their use.
  void prefetch_below(std::size_t node) const {
    const std::size_t first = keys_per_line * (node + 1);
    if (first < keys_.size()) __builtin_prefetch(&keys_[first]);
  }

  // A node whose range is empty holds no word; the search never reaches it.
  void push(std::string_view word) {
    if (keys_.empty()) keys_.push_back(0);
    keys_.push_back(order_key(word));
    if (word.size() > order_key_bytes) tails_ += word.substr(order_key_bytes);
    ends_.push_back(static_cast<std::uint32_t>(tails_.size()));
  }
  // Drops the nodes from `count` on: a level that does not fit goes whole.
  void keep_first(std::size_t count) {
    keys_.resize(count == 0 ? 0 : count + 1);
    ends_.resize(count);
    tails_.resize(count == 0 ? 0 : ends_.back());
  }

 private:
  static constexpr std::size_t cache_line = 64;
  static constexpr std::size_t keys_per_line = cache_line / sizeof(std::uint64_t);
  // Storage that starts on a cache line.
  template <typename T>
  struct LineAligned {
    using value_type = T;
    LineAligned() = default;
    template <typename U>
    LineAligned(const LineAligned<U>&) {}
    T* allocate(std::size_t n) {
      return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{cache_line}));
    }
    void deallocate(T* p, std::size_t) { ::operator delete (p, std::align_val_t{cache_line}); }
    friend bool operator==(const LineAligned&, const LineAligned&) = default;
  };

  // keys_[0] is not a node's.
  std::vector<std::uint64_t, LineAligned<std::uint64_t>> keys_;
  std::string tails_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace rizevevi
