#pragma once
// How a run checks its document and writes it back, as the command line and
// the file of defaults ask. Every field's default is the DOS behaviour.
#include "text/text_encoding.hpp"

namespace rizevevi {

// How the document's lines end once written back: with CR LF, as DOS wrote
// them, or each with the end it had (the document's stream noted them).
enum class LineEndsWritten { crlf, as_read };

struct CheckingOptions {
  LineEndsWritten line_ends = LineEndsWritten::crlf;
  // Key C offers the likeliest corrections first, rather than every similar
  // word in the dictionary's order.
  bool ranked_offers = false;
  // A hyphenated word unknown whole is known when each of its parts is.
  bool compounds = false;
  // Web and e-mail addresses and paths are passed over unchecked.
  bool skip_urls = false;
  // How the document and the dictionaries are read (--utf8).
  TextEncoding encoding = TextEncoding::code_page_437;
};

}  // namespace rizevevi
