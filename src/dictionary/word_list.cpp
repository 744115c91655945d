#include "dictionary/word_list.hpp"

#include <cstring>
#include <new>

namespace rizevevi {

namespace {

constexpr std::size_t least_slots = 16;

// A hash for short words: eight bytes at a time, each mixed in by a
// multiplication, the high bits folded down at the end.
std::uint32_t hash_of(std::string_view word) {
  constexpr std::uint64_t multiplier = 0x9E37'79B9'7F4A'7C15;
  std::uint64_t hash = (word.size() + 1) * multiplier;
  while (!word.empty()) {
    std::uint64_t chunk = 0;
    const std::size_t size = word.size() < sizeof chunk ? word.size() : sizeof chunk;
    std::memcpy(&chunk, word.data(), size);
    hash = (hash ^ chunk) * multiplier;
    word.remove_prefix(size);
  }
  return static_cast<std::uint32_t>((hash ^ (hash >> 29)) >> 16);
}

}  // namespace

std::size_t WordList::slot_of(std::string_view word, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0 || (hashes_[entry - 1] == hash && words_[entry - 1] == word)) return slot;
  }
}

bool WordList::grow_index() {
  std::vector<std::uint32_t> grown;
  try {
    grown.resize(slots_.empty() ? least_slots : 2 * slots_.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A word listed twice takes two slots: either answers for it.
  const std::size_t mask = grown.size() - 1;
  for (std::size_t position = 0; position < words_.size(); ++position) {
    std::size_t slot = hashes_[position] & mask;
    while (grown[slot] != 0) slot = (slot + 1) & mask;
    grown[slot] = static_cast<std::uint32_t>(position + 1);
  }
  slots_.swap(grown);
  return true;
}

// A failed allocation leaves the list as it was: the caller shows the
// no-memory notice, as for a full list.
bool WordList::append(std::string_view word) {
  if (full()) return false;
  if (4 * (words_.size() + 1) > 3 * slots_.size() && !grow_index()) return false;
  const std::uint32_t hash = hash_of(word);
  try {
    hashes_.push_back(hash);
  } catch (const std::bad_alloc&) {
    return false;
  }
  try {
    words_.emplace_back(word);
  } catch (const std::bad_alloc&) {
    hashes_.pop_back();
    return false;
  }
  std::uint32_t& entry = slots_[slot_of(word, hash)];
  if (entry == 0) entry = static_cast<std::uint32_t>(words_.size());
  return true;
}

bool WordList::contains(std::string_view word) const {
  return !slots_.empty() && slots_[slot_of(word, hash_of(word))] != 0;
}

void WordList::clear() {
  words_.clear();
  hashes_.clear();
  slots_.clear();
}

}  // namespace rizevevi
