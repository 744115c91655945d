/*
 * Rewrites a word in one pass over its characters, then upper-cases it and, only if that pass met
 * a combining mark, composes it.
 */
#include "text/utf8_lookup_form.hpp"

#include "text/utf8.hpp"

namespace rizevevi {

std::string utf8_lookup_form(std::string_view word) {
  std::string plain;
  plain.reserve(word.size());
  bool marked = false;
  while (!word.empty()) {
    const Utf8Character c = decode_utf8(word);
    if (c.well_formed && c.code == U'\u2019') {
      plain += '\'';
    } else {
      marked = marked || (c.well_formed && is_combining_mark(c.code));
      plain.append(word.substr(0, c.size));
    }
    word.remove_prefix(c.size);
  }
  const std::string upper = utf8_upper_cased(plain);
  // By now e and U+0301 are E and U+0301, which compose to É.
  return marked ? utf8_composed(upper) : upper;
}

}  // namespace rizevevi
