#pragma once
// The question asked at each unknown word, and what its answer does.
#include <string>

#include "check/checked_page.hpp"
#include "check/checking_options.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/dictionaries.hpp"
#include "platform/file_layer.hpp"
#include "screen/console.hpp"

namespace rizevevi {

enum class PromptKey { add, ignore, correct, manual, skip, quit };

// The unknown word as the word loop found it and echoed it.
struct UnknownWord {
  ScannedRun run;  // its word is current_word as it stands in the page
  // The word as it is looked up: in upper case, and with --utf8 ’ as ';
  // its bytes need not be as many as the word's in the page.
  std::string lookup_word;
  TextPlace word_position;  // where the echo wrote the word
};

// Asks for one of the keys A, I, C, M, S or Q (Escape counts as Q) and acts
// on it. After a correction the page text, its scan position and its echo
// position are those of the spliced page, shown again. Leaves the document
// window selected, the normal colours on and the cursor at the echo position.
// With ranked offers, key C reads vocra.frq through `files` the first time.
PromptKey prompt_unknown_word(Console& console, FileLayer& files, Dictionaries& dictionaries,
                              const CheckingOptions& options, CheckedPage& page, const UnknownWord& word);

}  // namespace rizevevi
