#pragma once
// Web addresses, e-mail addresses and paths in a page, which --skip-urls
// passes over unchecked.
#include <cstddef>
#include <optional>
#include <string_view>

namespace rizevevi {

// Where the address that the run at `position` stands in ends, or nothing
// when it stands in none. `position` is inside the page.
//
// An address is a stretch of the page between blanks, control bytes, quotes
// (' " `), brackets of every kind ( ) < > [ ] { } and bars (|), so that
// <https://example.org>, (see www.example.org) and 'user@example.org' give
// the address without what encloses it; parentheses inside an address end it
// too, so the tail of a Wikipedia-style address from its '(' on is checked
// as text. Marks that end a sentence or set off a word (. , ; : ! ? * _ ~)
// are not its end: see https://example.org/a. leaves the full stop out.
// The stretch is an address when, so trimmed, it
//   - holds a '/' with more of it after ("scheme://...", "/usr/bin",
//     "docs/a.txt", and also "and/or");
//   - begins with "www." and goes on (the case does not matter); or
//   - holds an '@' with something before it and a domain after it holding a
//     '.' with something on both sides (user@example.org).
// The stretch is judged whole, wherever in it the run begins, so that every
// run in it gives the same answer; the address is passed over from
// `position` to its end. A page ends a stretch as a blank would: an address
// cut by the end of a page is judged in two parts, each by what its own page
// holds, as a word cut there is looked up in two parts.
std::optional<std::size_t> address_end(std::string_view page, std::size_t position);

}  // namespace rizevevi
