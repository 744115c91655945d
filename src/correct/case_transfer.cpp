#include "correct/case_transfer.hpp"

#include <utility>

#include "text/letters.hpp"
#include "text/utf8.hpp"

namespace rizevevi {

namespace {

void transfer_case_in_bytes(std::string& replacement, std::string_view current_word) {
  const auto last = static_cast<std::uint8_t>(current_word.back());
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const auto pattern = i < current_word.size() ? static_cast<std::uint8_t>(current_word[i]) : last;
    // Opposite a hyphen or apostrophe the letter is lowered: only an
    // upper-case letter asks for upper case.
    const auto c = static_cast<std::uint8_t>(replacement[i]);
    replacement[i] = static_cast<char>(is_upper_letter(pattern) ? to_upper_letter(c) : to_lower_letter(c));
  }
}

bool is_mark(const Utf8Character& c) { return c.well_formed && is_combining_mark(c.code); }

// The positions of a UTF-8 word, each a character and the marks after it:
// É written as E and U+0301 is one position, as it takes one cell, so that
// ÉLAN sets the case of élan's letters whichever way each is written.
class Positions {
 public:
  explicit Positions(std::string_view text) : rest_(text) {}
  bool done() const { return rest_.empty(); }
  // The first character of the next position; the rest of it is skipped.
  Utf8Character next() {
    const Utf8Character first = decode_utf8(rest_);
    rest_.remove_prefix(first.size);
    while (!rest_.empty() && is_mark(decode_utf8(rest_))) rest_.remove_prefix(decode_utf8(rest_).size);
    return first;
  }

 private:
  std::string_view rest_;
};

void transfer_case_in_characters(std::string& replacement, std::string_view current_word) {
  Positions pattern(current_word);
  bool upper = false;
  std::string cased;
  cased.reserve(replacement.size());
  for (std::string_view rest = replacement; !rest.empty();) {
    const Utf8Character c = decode_utf8(rest);
    // A mark goes with the character before it, and has no case of its own.
    if (!is_mark(c) && !pattern.done()) {
      const Utf8Character p = pattern.next();
      upper = p.well_formed && is_unicode_upper_case(p.code);
    }
    if (c.well_formed && is_unicode_letter(c.code)) {
      append_utf8(cased, upper ? simple_upper_case(c.code) : simple_lower_case(c.code));
    } else {
      cased.append(rest.substr(0, c.size));
    }
    rest.remove_prefix(c.size);
  }
  replacement = std::move(cased);
}

}  // namespace

void transfer_case(std::string& replacement, std::string_view current_word, TextEncoding encoding) {
  // An empty word has no pattern to give: the replacement stays as typed.
  // The checking loop never asks for a correction of an empty word.
  if (current_word.empty()) return;
  if (encoding == TextEncoding::utf8) {
    transfer_case_in_characters(replacement, current_word);
  } else {
    transfer_case_in_bytes(replacement, current_word);
  }
}

}  // namespace rizevevi
