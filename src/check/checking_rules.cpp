#include "check/checking_rules.hpp"

#include "check/web_address.hpp"
#include "check/word_scanner.hpp"

namespace rizevevi {

// Only a run that begins on a letter or a hyphen can stand in an address:
// the others are separators alone.
std::optional<std::size_t> address_passed_over(std::string_view page, std::size_t position,
                                               bool page_starts_inside) {
  if (!starts_word(page[position])) return std::nullopt;
  return address_end(page, position, page_starts_inside);
}

}  // namespace rizevevi
