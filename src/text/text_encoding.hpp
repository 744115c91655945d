#pragma once
// How the bytes of the document, the dictionaries and the keys are read.
namespace rizevevi {

enum class TextEncoding {
  // Each byte a character, shown as its code page 437 glyph; only A to Z and
  // a to z are letters. The DOS program's reading, and the default.
  code_page_437,
  // UTF-8, with Unicode's letters, marks, case and widths (--utf8). A byte
  // that is not part of a well-formed sequence stays a character of its own,
  // shown as its code page 437 glyph, and is never a letter.
  utf8,
};

}  // namespace rizevevi
