#include "dictionary/word_list.hpp"

#include <new>

namespace rizevevi {

// A failed allocation leaves the list as it was: the caller shows the
// no-memory notice, as for a full list.
bool WordList::append(std::string_view word) {
  if (full()) return false;
  try {
    words_.emplace_back(word);
  } catch (const std::bad_alloc&) {
    return false;
  }
  try {
    index_.emplace(word);
  } catch (const std::bad_alloc&) {
    words_.pop_back();
    return false;
  }
  return true;
}

bool WordList::contains(std::string_view word) const { return index_.find(word) != index_.end(); }

void WordList::clear() {
  words_.clear();
  index_.clear();
}

}  // namespace rizevevi
