#pragma once
// The unknown words of a text, found as the checking finds them, without a
// screen: for a pipeline.
#include <ostream>
#include <string_view>

#include "check/checking_options.hpp"
#include "dictionary/dictionaries.hpp"
#include "platform/text_stream.hpp"

namespace rizevevi {

// Writes each unknown word of the text to `out`, a line each, in order and
// as it stands in the text. The text is read a page at a time and each page
// scanned as the checking scans it, so a word is cut where a page ends, as
// on the screen. A failed read ends the run through fatal_access_error(name).
void list_unknown_words(Dictionaries& dictionaries, const CheckingOptions& options, TextStream& text,
                        std::string_view name, std::ostream& out);

}  // namespace rizevevi
