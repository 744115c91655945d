#pragma once
// The scan of each encoding behind one face, for the word loops, which are
// made once for each: the default's bytes (word_scanner.hpp) and UTF-8's
// characters (utf8_word_scanner.hpp). The loops choose once per page, so
// that the default's stay as small and as fast as they were.
#include <cstddef>
#include <string>
#include <string_view>

#include "check/utf8_word_scanner.hpp"
#include "check/word_scanner.hpp"
#include "text/letters.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

struct CodePage437Scan {
  using LookupWord = rizevevi::LookupWord;

  static bool starts_word(std::string_view page, std::size_t position) {
    return rizevevi::starts_word(page[position]);
  }
  // The first run from `position` on that is not a separator alone, or the
  // page's end.
  static std::size_t word_start_from(std::string_view page, std::size_t position) {
    return rizevevi::starts_word(page[position]) ? position : next_word_start(page, position + 1);
  }
  static RunExtent scan_extent(std::string_view page, std::size_t position) {
    return rizevevi::scan_extent(page, position);
  }
  static RunExtent scan_word_extent(std::string_view page, std::size_t position) {
    return rizevevi::scan_word_extent(page, position);
  }
  static ScannedRun scan_run(std::string_view page, std::size_t position) {
    return rizevevi::scan_run(page, position);
  }
  static bool is_looked_up(std::string_view lookup_word) { return rizevevi::is_looked_up(lookup_word); }
  static std::string lookup_word_of(std::string_view word) { return upper_cased(word); }
};

struct Utf8Scan {
  using LookupWord = Utf8LookupWord;

  static bool starts_word(std::string_view page, std::size_t position) {
    return starts_word_utf8(page, position);
  }
  static std::size_t word_start_from(std::string_view page, std::size_t position) {
    return next_word_start_utf8(page, position);
  }
  static RunExtent scan_extent(std::string_view page, std::size_t position) {
    return scan_extent_utf8(page, position);
  }
  static RunExtent scan_word_extent(std::string_view page, std::size_t position) {
    return scan_word_extent_utf8(page, position);
  }
  static ScannedRun scan_run(std::string_view page, std::size_t position) {
    return scan_run_utf8(page, position);
  }
  static bool is_looked_up(std::string_view lookup_word) { return is_looked_up_utf8(lookup_word); }
  static std::string lookup_word_of(std::string_view word) {
    return std::string(Utf8LookupWord(word, 0, word.size()).view());
  }
};

// visit(scan) with the scan of the encoding.
template <typename Visit>
decltype(auto) with_scan(TextEncoding encoding, Visit&& visit) {
  if (encoding == TextEncoding::utf8) return visit(Utf8Scan{});
  return visit(CodePage437Scan{});
}

}  // namespace rizevevi
