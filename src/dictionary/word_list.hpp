#pragma once
// A word list that only grows: the UserWordList (10,000 words) and the
// IgnoreList (100 words). Entries keep the order of their addition, which the
// save writes; a hash index beside the list keeps the membership test from
// growing with its length.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
  // The slot that holds the word of this hash, or the empty one where it would go.
  std::size_t slot_of(std::string_view word, std::uint32_t hash) const;
  // Doubles the index; false, changing nothing, when no memory is left.
  bool grow_index();

  std::size_t capacity_;
  std::vector<std::string> words_;
  std::vector<std::uint32_t> hashes_;  // of each word, so that the index grows without hashing again
  // Open addressing with linear probing, at most three quarters full: each
  // slot holds one more than the position of a word in words_, or 0 when it
  // is empty. Positions rather than pointers, so that a WordList copies and
  // moves as a plain value.
  std::vector<std::uint32_t> slots_;
};

}  // namespace rizevevi
