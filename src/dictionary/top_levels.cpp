/*
 * Thins the node table to its memory budget as it fills, then, after the last push, checks that
 * the words rise strictly and builds the first-step table that place_of starts from.
 */
#include "dictionary/top_levels.hpp"

#include <utility>

namespace rizevevi {

void TopLevels::drop_levels_over_budget() {
  while (levels_ > 0 && bytes_when_whole() > byte_budget) {
    --levels_;
    stride_ *= 2;
    const Nodes deeper = std::exchange(nodes_, Nodes());
    // Of 7 nodes, positions 1, 3 and 5 become 0, 1 and 2; the proportional index stays the same,
    // (1 + 1) / 8 being (0 + 1) / 4, so corrections carry over.
    for (std::size_t position = 1; position < deeper.keys.size(); position += 2) {
      const std::int32_t index =
          proportional_index(position, levels_ + 1) + deeper.index_corrections[position];
      const std::uint32_t after =
          deeper.bases[position / nodes_per_base].after + deeper.after_deltas[position];
      append(deeper.keys[position], deeper.tail(position), static_cast<std::size_t>(index), after);
    }
  }
}

void TopLevels::finish() {
  if (!corrections_fit_) start(0, size_);
  const std::vector<std::uint64_t>& keys = nodes_.keys;
  nodes_.tails.shrink_to_fit();
  rising_ = true;
  const std::string_view tails = nodes_.tails;
  std::string_view tail = tails.substr(0, keys.empty() ? 0 : nodes_.tail_lengths[0]);
  // A running start spares adding up tail lengths for each node. Equal neighbours also end the
  // loop, leaving rising_ false.
  for (std::size_t position = 1, start = tail.size(); position < keys.size() && rising_; ++position) {
    const std::string_view before = tail;
    tail = tails.substr(start, nodes_.tail_lengths[position]);
    start += tail.size();
    rising_ = keys[position - 1] < keys[position] ||
              (keys[position - 1] == keys[position] && compare_words(before, tail) < 0);
  }
  third_parts_ = 1;
  first_place_.clear();
  if (!rising_) return;
  // The finest first step the budget has room for.
  const std::size_t room = byte_budget - bytes_when_whole() + (step_count(1) + 1) * sizeof(std::uint16_t);
  while (third_parts_ < most_third_parts &&
         (step_count(2 * third_parts_) + 1) * sizeof(std::uint16_t) <= room) {
    third_parts_ *= 2;
  }
  const std::size_t steps = step_count(third_parts_);
  first_place_.assign(steps + 1, 0);
  // Counting one slot up makes the running sum give the nodes in earlier steps: counts 1, 0, 2
  // become 0, 1, 1, 3.
  for (const std::uint64_t key : keys) ++first_place_[first_step(key) + 1];
  for (std::size_t step = 1; step <= steps; ++step) first_place_[step] += first_place_[step - 1];
}

}  // namespace rizevevi
