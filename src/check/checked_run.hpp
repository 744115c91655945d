#pragma once
// A run of a page as the run's rules take it: the scanner's, with the
// addresses passed over and the compounds known by their parts where the
// options ask for it. The checking and the list share it.
#include <string_view>

#include "check/checking_options.hpp"
#include "check/web_address.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/word_lookup.hpp"

namespace rizevevi {

struct CheckedRun {
  RunExtent extent;
  // An address under skip_urls: the whole extent is its word, never looked up.
  bool passed_over = false;
};

// The run from `position`, which holds a letter or a hyphen (see
// starts_word): an address to its end when one stands there and the
// options skip addresses, else the scanner's word. `page_starts_inside`:
// the page began inside an address the page before it ended in.
inline CheckedRun word_run(std::string_view page, std::size_t position, const CheckingOptions& options,
                           bool page_starts_inside) {
  if (options.skip_urls) {
    if (const std::optional<std::size_t> end = address_end(page, position, page_starts_inside)) {
      return {.extent = {.start = position, .word_size = *end - position}, .passed_over = true};
    }
  }
  return {.extent = scan_word_extent(page, position)};
}

// Whether the run's word needs the prompt: it is looked up and is not
// known, whole, nor by its parts where the options take compounds.
inline bool is_unknown_run(Dictionaries& dictionaries, const CheckingOptions& options, std::string_view page,
                           const CheckedRun& run) {
  if (run.passed_over) return false;
  const LookupWord lookup_word(page, run.extent);
  const std::string_view word = lookup_word.view();
  if (!is_looked_up(word) || is_known_word(dictionaries, word) == Lookup::known) return false;
  const bool compound = options.compounds && word.find('-') != std::string_view::npos;
  return !compound || is_known_compound(dictionaries, word) == Lookup::unknown;
}

}  // namespace rizevevi
