#pragma once
// A word list that only grows: the UserWordList (10,000 words) and the
// IgnoreList (100 words). Entries keep the order of their addition, which the
// save writes; an index beside the list keeps the membership test from
// growing with its length.
#include <cstddef>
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
  // False, adding nothing, when the list is full.
  bool append(std::string_view word);
  // Byte-for-byte equality with an entry.
  bool contains(std::string_view word) const;
  std::span<const std::string> words() const { return words_; }
  void clear();

 private:
  std::size_t capacity_;
  std::vector<std::string> words_;
  std::unordered_set<std::string_view> index_;  // views into words_' heap text
};

}  // namespace rizevevi
