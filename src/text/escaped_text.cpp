/*
 * Consumes the text from its front, one ASCII byte or one decoded character per pass, and appends
 * it either as it stands or escaped; every branch removes what it wrote, so the loop ends.
 */
#include "text/escaped_text.hpp"

#include "text/utf8.hpp"

namespace rizevevi {

namespace {

// The byte's bits split 2, 3 and 3: 0x1B gives the digits 0, 3, 3.
void append_octal(std::string& out, unsigned char byte) {
  out += '\\';
  out += static_cast<char>('0' + ((byte >> 6) & 7));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string escape_control_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte >= 0x20 && byte < 0x7f) {
      out += text.front();
      text.remove_prefix(1);
      continue;
    }
    if (byte == '\n' || byte == '\r' || byte == '\t') {
      out += '\\';
      out += byte == '\n' ? 'n' : byte == '\r' ? 'r' : 't';
      text.remove_prefix(1);
      continue;
    }
    // A control byte, a byte outside a well-formed character, or a C1
    // control (U+0080 to U+009F) in UTF-8.
    const Utf8Character character = decode_utf8(text);
    // A malformed byte has size 1, so decoding resumes at the very next byte. U+009B, the bytes C2
    // 9B, becomes \302\233.
    if (byte < 0x80 || !character.well_formed || character.code <= 0x9f) {
      for (std::size_t i = 0; i < character.size; ++i) append_octal(out, static_cast<unsigned char>(text[i]));
      text.remove_prefix(character.size);
      continue;
    }
    out.append(text.substr(0, character.size));
    text.remove_prefix(character.size);
  }
  return out;
}

}  // namespace rizevevi
