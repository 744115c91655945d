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
#include <array>
#include <cstddef>
#include <cstdint>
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
    return lines_.size() * sizeof(KeyLine) + tails_.size() + ends_.size() * sizeof(std::uint32_t);
  }
  std::uint64_t key(std::size_t node) const {
    return lines_[(node + 1) / keys_per_line].keys[(node + 1) % keys_per_line];
  }
  // The word's bytes after its key's.
  std::string_view tail(std::size_t node) const {
    const std::uint32_t start = node == 0 ? 0 : ends_[node - 1];
    return std::string_view(tails_).substr(start, ends_[node] - start);
  }
  // Asks for the keys three levels below the node ahead of their use.
  void prefetch_below(std::size_t node) const {
    if (node + 1 < lines_.size()) __builtin_prefetch(&lines_[node + 1]);
  }

  // A node whose range is empty holds no word; the search never reaches it.
  void push(std::string_view word) {
    const std::size_t place = nodes() + 1;
    if (place / keys_per_line == lines_.size()) lines_.emplace_back();
    lines_.back().keys[place % keys_per_line] = order_key(word);
    if (word.size() > order_key_bytes) tails_ += word.substr(order_key_bytes);
    ends_.push_back(static_cast<std::uint32_t>(tails_.size()));
  }
  // Drops the nodes from `count` on: a level that does not fit goes whole.
  void keep_first(std::size_t count) {
    lines_.resize(count == 0 ? 0 : count / keys_per_line + 1);
    ends_.resize(count);
    tails_.resize(count == 0 ? 0 : ends_.back());
  }

 private:
  static constexpr std::size_t keys_per_line = 8;
  struct alignas(64) KeyLine {
    std::array<std::uint64_t, keys_per_line> keys{};
  };

  std::vector<KeyLine> lines_;
  std::string tails_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace rizevevi
