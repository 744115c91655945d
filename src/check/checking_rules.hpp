#pragma once
// The rules the options add to the scanner's and the lookup's: addresses
// passed over and compounds known by their parts. The checking and the list
// share them; with the options off, neither changes a thing.
#include <cstddef>
#include <optional>
#include <string_view>

#include "check/checking_options.hpp"
#include "check/web_address.hpp"
#include "dictionary/dictionaries.hpp"
#include "dictionary/word_lookup.hpp"

namespace rizevevi {

// Where the address the run from `position`, which begins on a letter or a
// hyphen, stands in ends, when it stands in one that skip_urls passes over
// whole (see address_end); nothing where the scanner's run serves.
// `page_starts_inside`: the page began inside an address the page before it
// ended in.
inline std::optional<std::size_t> skipped_address_end(std::string_view page, std::size_t position,
                                                      const CheckingOptions& options,
                                                      bool page_starts_inside) {
  // Out of line beyond this test, so that the loops of the default rules
  // stay as small as they were.
  if (!options.skip_urls) return std::nullopt;
  return address_end(page, position, page_starts_inside, options.encoding);
}

// Whether a word the scanner looks up needs the prompt: it is known neither
// whole nor, where the options take compounds, by its parts.
inline bool is_unknown_word(Dictionaries& dictionaries, const CheckingOptions& options,
                            std::string_view lookup_word) {
  if (is_known_word(dictionaries, lookup_word) == Lookup::known) return false;
  const bool compound = options.compounds && lookup_word.find('-') != std::string_view::npos;
  return !compound || is_known_compound(dictionaries, lookup_word) == Lookup::unknown;
}

}  // namespace rizevevi
