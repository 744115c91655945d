#pragma once
// Web addresses, e-mail addresses and paths in a page, which --skip-urls
// passes over unchecked.
#include <cstddef>
#include <optional>
#include <string_view>

#include "text/text_encoding.hpp"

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
// `position` to its end.
//
// A page may end inside a stretch (a line longer than a page's sixteen
// reads). The next page then begins inside it, and `page_starts_inside`
// says that the part before held an address (see ends_inside_address): its
// first stretch, from the page's start, is the rest of that address,
// whatever the rest alone would look like.
//
// With UTF-8 (`encoding`) Unicode's spaces, quotation marks and brackets
// (“ ” ‘ ’ « » and the like) end a stretch too, and the letters and digits
// around a domain's dot are Unicode's (user@café.example).
std::optional<std::size_t> address_end(std::string_view page, std::size_t position,
                                       bool page_starts_inside = false,
                                       TextEncoding encoding = TextEncoding::code_page_437);

// Whether the page ends inside an address: its last stretch reaches its end
// and is an address, by what the page holds of it, or is the rest of the one
// the page began inside.
bool ends_inside_address(std::string_view page, bool page_starts_inside,
                         TextEncoding encoding = TextEncoding::code_page_437);

}  // namespace rizevevi
