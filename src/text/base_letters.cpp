#include "text/base_letters.hpp"

#include <utf8proc.h>

#include <array>

#include "text/utf8.hpp"

namespace rizevevi {

char32_t base_letter(char32_t code) {
  if (code < 0x80) return code;
  // Canonical decompositions are at most four characters long; one longer
  // than the buffer gives its size, which is refused below.
  std::array<utf8proc_int32_t, 8> parts{};
  const utf8proc_ssize_t size =
      utf8proc_decompose_char(static_cast<utf8proc_int32_t>(code), parts.data(),
                              static_cast<utf8proc_ssize_t>(parts.size()), UTF8PROC_DECOMPOSE, nullptr);
  if (size < 2 || static_cast<std::size_t>(size) > parts.size()) return code;
  const auto base = static_cast<char32_t>(parts[0]);
  if (!is_unicode_letter(base)) return code;
  for (utf8proc_ssize_t i = 1; i < size; ++i) {
    if (!is_combining_mark(static_cast<char32_t>(parts[static_cast<std::size_t>(i)]))) return code;
  }
  return base;
}

}  // namespace rizevevi
