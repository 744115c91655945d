#include "check/unknown_word_list.hpp"

#include <string>

#include "check/page_reader.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/word_lookup.hpp"

namespace rizevevi {

void list_unknown_words(Dictionaries& dictionaries, TextStream& text, std::string_view name,
                        std::ostream& out) {
  for (bool more_pages = true; more_pages;) {
    std::string page;
    more_pages = read_page_text(text, name, page);
    for (std::size_t position = 0; position < page.size();) {
      const ScannedRun run = scan_run(page, position);
      position = run.end();
      const std::string lookup_word = upper_cased(run.word);
      if (is_looked_up(lookup_word) && is_known_word(dictionaries, lookup_word) == Lookup::unknown) {
        out.write(run.word.data(), static_cast<std::streamsize>(run.word.size()));
        out.put('\n');
      }
    }
  }
}

}  // namespace rizevevi
