#pragma once
// The words at the midpoints the binary search compares first, kept in
// conventional memory: levels 1 to k of the search's implicit tree, so that
// a lookup reaches extended memory only for the narrow range left below them.
// Node 0 is the midpoint of the whole dictionary; node n's range splits into
// node 2n + 1 below its midpoint and node 2n + 2 above it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi {

class TopLevels {
 public:
  // What the table may take: its words and their ends.
  static constexpr std::size_t byte_budget = 128 * 1024;
  static constexpr int most_levels = 13;

  std::size_t nodes() const { return ends_.size(); }
  std::size_t bytes() const { return text_.size() + ends_.size() * sizeof(std::uint32_t); }
  std::string_view word(std::size_t node) const {
    const std::uint32_t start = node == 0 ? 0 : ends_[node - 1];
    return std::string_view(text_).substr(start, ends_[node] - start);
  }

  // A node whose range is empty holds no word; the search never reaches it.
  void push(std::string_view word) {
    text_ += word;
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
  // Drops the nodes from `count` on: a level that does not fit goes whole.
  void keep_first(std::size_t count) {
    ends_.resize(count);
    text_.resize(count == 0 ? 0 : ends_.back());
  }

 private:
  std::string text_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace rizevevi
