#pragma once
// A word list that only grows: the UserWordList (10,000 words) and the
// IgnoreList (100 words). Entries keep the order of their addition, which the
// save writes; a hash index beside the list keeps the membership test from
// growing with its length.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace rizevevi {

class WordList {
 public:
  explicit WordList(std::size_t capacity) : capacity_(capacity) {}

  std::size_t capacity() const { return capacity_; }
  std::size_t size() const { return words_.size(); }
  bool full() const { return words_.size() >= capacity_; }
  // False, adding nothing, when the list is full or no memory is left.
  bool append(std::string_view word);
  // Byte-for-byte equality with an entry.
  bool contains(std::string_view word) const;
  std::span<const std::string> words() const { return words_; }
  void clear();

 private:
  // Lets the index be searched with a string_view, without a copy.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
  };

  std::size_t capacity_;
  std::vector<std::string> words_;
  // Owns copies of its words, so a WordList copies and moves as a plain value.
  std::unordered_set<std::string, Hash, std::equal_to<>> index_;
};

}  // namespace rizevevi
