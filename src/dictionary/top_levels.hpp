#pragma once
// The words at the midpoints the binary search compares first, kept in
// conventional memory: levels 1 to k of the search's implicit tree, so that
// a lookup reaches extended memory only for the narrow range left below them.
// The nodes are kept in the tree's in-order, which for a dictionary in order
// is the words' order: the node at position p lies between the gap before it
// (gap p) and the gap after it (gap p + 1), and the search's steps through
// the table are themselves the midpoint rule over the gaps. Each word is kept
// as its order key, which decides nearly every comparison in one step, and
// the bytes after the key's, for the comparisons the keys leave open; with
// its index in the dictionary, as a small correction to the index its
// position gives in proportion; and with the text offset just past its
// terminator, where the words of the gap after it begin.
//
// Where the nodes' words rise, a word's place among them is found by a first
// step on its first two letters and a half of the alphabet for its third, and
// a search of the keys that share them,
// rather than by the tree's dozen dependent steps; the search's state at the
// end of the table follows from that place alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/word_order.hpp"
#include "text/fast_path_check.hpp"

namespace rizevevi {

class TopLevels {
 public:
  // What the table may take: its nodes, their tails and the first step's
  // table, the least of which the nodes make room for.
  static constexpr std::size_t byte_budget = 128 * 1024;
  static constexpr int most_levels = 13;

  // Where a word lies among the nodes: at node `position` when found, else
  // in gap `position`, just before that node.
  struct Place {
    std::size_t position = 0;
    bool found = false;
  };

  std::size_t nodes() const { return nodes_.keys.size(); }
  int levels() const { return levels_; }
  // Whether every node's word comes after the one before it.
  bool rising() const { return rising_; }
  // The node's index in the dictionary.
  std::int32_t index(std::size_t position) const {
    return proportional_index(position, levels_) + nodes_.index_corrections[position];
  }
  // The text offset just past the terminator of the node's word.
  std::uint32_t after(std::size_t position) const {
    return nodes_.bases[position / nodes_per_base].after + nodes_.after_deltas[position];
  }

  // The order of the node's word against `word`, whose key is `key`.
  int compare(std::size_t position, std::string_view word, std::uint64_t key) const {
    const std::uint64_t stored = nodes_.keys[position];
    if (stored != key) return stored < key ? -1 : 1;
    // Equal keys of a word shorter than a key: the same word.
    if (word.size() < order_key_bytes) return 0;
    return compare_words(nodes_.tail(position), word.substr(order_key_bytes));
  }

  // The word's place; only where the nodes rise.
  Place place_of(std::string_view word, std::uint64_t key) const {
    const std::vector<std::uint64_t>& keys = nodes_.keys;
    const std::size_t step = first_step(key);
    std::size_t position = first_place_[step];
    // The first key not below `key` among those of the step, without a branch
    // on each comparison's outcome.
    for (std::size_t length = first_place_[step + 1] - position; length > 0;) {
      const std::size_t half = length / 2;
      position += static_cast<std::size_t>(keys[position + half] < key) * (length - half);
      length = half;
    }
    // The nodes of the same key, in the order of the bytes after it.
    for (; position < keys.size() && keys[position] == key; ++position) {
      const int order = compare(position, word, key);
      if (order == 0) return {position, true};
      if (order > 0) break;
    }
    return {position, false};
  }

  // Starts a table of the first `levels` levels of the search over `size`
  // words; the nodes then come by push in the tree's in-order. A level that
  // would take the table over its budget is dropped whole, as soon as that
  // is certain.
  void start(int levels, std::size_t size) {
    levels_ = levels;
    size_ = size;
    stride_ = 1;
    pushed_ = 0;
    nodes_ = Nodes();
    rising_ = false;
    corrections_fit_ = true;
    drop_levels_over_budget();
    nodes_.reserve((std::size_t{1} << levels_) - 1);
  }
  // The node's word, its index and the text offset past its terminator.
  void push(std::string_view word, std::size_t index, std::uint32_t after) {
    // Positions in the tree first started, from 1: a node of the levels kept
    // is at a multiple of the stride.
    if (++pushed_ % stride_ != 0) return;
    append(order_key(word), word.size() > order_key_bytes ? word.substr(order_key_bytes) : "", index, after);
    if (bytes_when_whole() > byte_budget) drop_levels_over_budget();
  }
  // After the last push: whether the nodes rise, and the first step if they do.
  void finish();

 private:
  // A base for the tails of this many nodes and their text offsets, which
  // keeps every offset but the farthest in 16 bits.
  static constexpr std::size_t nodes_per_base = 32;

  // The nodes by position: each one's key, the correction to its index, the
  // text offset after it, and the bytes after its key's among the tails,
  // which follow one another in the nodes' order.
  struct Nodes {
    struct Base {
      std::uint32_t tail;
      std::uint32_t after;
    };
    std::vector<std::uint64_t> keys;
    std::vector<std::int8_t> index_corrections;
    std::vector<std::uint16_t> after_deltas;
    std::vector<std::uint8_t> tail_lengths;
    std::vector<Base> bases;
    std::string tails;

    // The tails before the node's in its base's nodes are added up: only
    // nodes of the same key as a word looked up ask for theirs.
    std::string_view tail(std::size_t position) const {
      const std::size_t base = position / nodes_per_base;
      std::size_t start = bases[base].tail;
      for (std::size_t before = base * nodes_per_base; before < position; ++before)
        start += tail_lengths[before];
      return std::string_view(tails).substr(start, tail_lengths[position]);
    }
    void reserve(std::size_t nodes) {
      keys.reserve(nodes);
      index_corrections.reserve(nodes);
      after_deltas.reserve(nodes);
      tail_lengths.reserve(nodes);
      bases.reserve((nodes + nodes_per_base - 1) / nodes_per_base);
    }
    // A tail is at most a window less a key.
    void append(std::uint64_t key, std::string_view tail, std::int8_t index_correction, std::uint32_t after) {
      if (keys.size() % nodes_per_base == 0)
        bases.push_back({static_cast<std::uint32_t>(tails.size()), after});
      keys.push_back(key);
      index_corrections.push_back(index_correction);
      // An offset too far from its base is kept as the farthest one: it only
      // tells where to look first.
      after_deltas.push_back(
          static_cast<std::uint16_t>(std::min<std::uint32_t>(after - bases.back().after, 0xFFFF)));
      tails += tail;
      tail_lengths.push_back(static_cast<std::uint8_t>(tail.size()));
    }
  };

  // The index of the node at `position` of `levels` levels were the words
  // spread evenly; the midpoint rule's roundings put each node at most a few
  // places before it.
  std::int32_t proportional_index(std::size_t position, int levels) const {
    return static_cast<std::int32_t>(((position + 1) * (size_ + 1)) >> levels);
  }
  // The midpoint rule keeps every correction within a few places, far inside
  // the 8 bits it is kept in; a table given other indices cannot keep them,
  // and finish leaves it without nodes, so that the search goes to the store
  // alone. The check build stops there instead, as the rule was broken.
  void append(std::uint64_t key, std::string_view tail, std::size_t index, std::uint32_t after) {
    const auto correction =
        static_cast<std::int64_t>(index) - proportional_index(nodes_.keys.size(), levels_);
    const bool fits = correction >= std::numeric_limits<std::int8_t>::min() &&
                      correction <= std::numeric_limits<std::int8_t>::max();
    corrections_fit_ = corrections_fit_ && fits;
    check_that([&] { return fits; },
               [&] {
                 return "TopLevels cannot keep index " + std::to_string(index) + " at position " +
                        std::to_string(nodes_.keys.size()) + ", " + std::to_string(correction) +
                        " places from its proportional one";
               });
    nodes_.append(key, tail, static_cast<std::int8_t>(fits ? correction : 0), after);
  }

  // The first step: the first letter, then the second, each of A to Z, a byte
  // below A or none, or a byte above Z, then as many parts of the third's
  // range as the budget has room for, two at the most, as finer parts cost
  // more memory than the steps they save are worth; a first byte outside A
  // to Z has a step of its own below and above. The steps follow the keys'
  // order.
  static constexpr std::size_t letter_codes = 28;
  static constexpr std::size_t most_third_parts = 2;
  static std::size_t step_count(std::size_t third_parts) { return 1 + 26 * letter_codes * third_parts + 1; }
  static unsigned letter_code(unsigned byte) {
    return byte < 'A' ? 0 : byte > 'Z' ? letter_codes - 1 : byte - '@';
  }
  std::size_t first_step(std::uint64_t key) const {
    const auto first = static_cast<unsigned>(key >> 56), second = static_cast<unsigned>(key >> 48) & 0xFF;
    const auto third = static_cast<unsigned>(key >> 40) & 0xFF;
    if (first < 'A') return 0;
    if (first > 'Z') return step_count(third_parts_) - 1;
    // Behind a second byte outside A to Z the third's order is not the keys'.
    const bool second_a_letter = second >= 'A' && second <= 'Z';
    const std::size_t part = second_a_letter ? letter_code(third) * third_parts_ / letter_codes : 0;
    return 1 + ((first - 'A') * letter_codes + letter_code(second)) * third_parts_ + part;
  }

  std::size_t bytes_when_whole() const {
    const std::size_t nodes = (std::size_t{1} << levels_) - 1;
    const std::size_t per_node =
        sizeof(std::uint64_t) + sizeof(std::int8_t) + sizeof(std::uint16_t) + sizeof(std::uint8_t);
    return nodes * per_node + (nodes + nodes_per_base - 1) / nodes_per_base * sizeof(Nodes::Base) +
           nodes_.tails.size() + (step_count(1) + 1) * sizeof(std::uint16_t);
  }
  // The deepest level kept goes while the table, once whole, would be over
  // its budget: the nodes at odd places, counting from 1, are its nodes.
  void drop_levels_over_budget();

  int levels_ = 0;
  std::size_t size_ = 0;
  std::size_t stride_ = 1;
  std::size_t pushed_ = 0;
  Nodes nodes_;
  bool rising_ = false;
  bool corrections_fit_ = true;
  // The position of the first node of each step, and the number of nodes last.
  std::size_t third_parts_ = 1;
  std::vector<std::uint16_t> first_place_;
};

}  // namespace rizevevi
