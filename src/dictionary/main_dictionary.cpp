#include "dictionary/main_dictionary.hpp"

namespace rizevevi {

namespace {

// compare_words(word_in(window), word) in one pass, for a word without zero
// bytes (lookup_word never holds one): the search stops at the first
// differing byte instead of first measuring the fetched word.
int compare_window(MainDictionary::Window window, std::string_view word) {
  for (std::size_t i = 0; i < word_window; ++i) {
    const unsigned stored = window[i];
    if (i == word.size()) return stored == 0 ? 0 : 1;
    const auto wanted = static_cast<unsigned char>(word[i]);
    if (stored != wanted) return stored < wanted ? -1 : 1;
  }
  // A window without a terminator holds an 80-byte word.
  return word.size() == word_window ? 0 : -1;
}

}  // namespace

bool MainDictionary::append(std::string_view word) {
  if (size_ == max_dictionary_words) return false;
  if (word.size() + 1 > text_block_bytes - text_end_) return false;
  const auto length = static_cast<std::uint32_t>(word.size() + 1);
  store_->store_word(text_end_, word, length);
  store_->store_index_entry(static_cast<std::uint32_t>(size_), text_end_);
  text_end_ += length;
  ++size_;
  return true;
}

void MainDictionary::clear() {
  size_ = 0;
  text_end_ = 0;
}

std::string MainDictionary::word(std::size_t index) { return std::string(word_in(window(index))); }

MainDictionary::Window MainDictionary::window(std::size_t index) {
  return store_->fetch_word(store_->fetch_index_entry(static_cast<std::uint32_t>(index)));
}

bool MainDictionary::contains(std::string_view word) {
  search_.search_low = 0;
  search_.search_high = static_cast<std::int32_t>(size_) - 1;
  while (search_.search_low <= search_.search_high) {
    // Both bounds lie within 0..size - 1, so the midpoint does too; the sum
    // is taken in 64 bits so that no index can overflow it.
    search_.search_mid = static_cast<std::int32_t>(
        (static_cast<std::int64_t>(search_.search_low) + search_.search_high) / 2);
    const int order = compare_window(window(static_cast<std::size_t>(search_.search_mid)), word);
    if (order == 0) return true;
    if (order < 0) {
      search_.search_low = search_.search_mid + 1;
    } else {
      search_.search_high = search_.search_mid - 1;
    }
  }
  return false;
}

}  // namespace rizevevi
