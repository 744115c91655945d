/*
 * Sorts a code point into digits, spaces or enclosing marks by the single general category
 * utf8proc assigns it.
 */
#include "text/unicode_categories.hpp"

#include <utf8proc.h>

namespace rizevevi {

namespace {

utf8proc_category_t category_of(char32_t code) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(code));
}

}  // namespace

bool is_unicode_digit(char32_t code) { return category_of(code) == UTF8PROC_CATEGORY_ND; }

// Tab, line feed and carriage return are in category Cc, so this gives false for them, though true
// for U+0020 (Zs).
bool is_unicode_space(char32_t code) {
  switch (category_of(code)) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return true;
    default:
      return false;
  }
}

bool is_unicode_quote_or_bracket(char32_t code) {
  switch (category_of(code)) {
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
      return true;
    default:
      return false;
  }
}

}  // namespace rizevevi
