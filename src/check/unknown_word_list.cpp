#include "check/unknown_word_list.hpp"

#include <string>

#include "check/page_reader.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/word_lookup.hpp"

namespace rizevevi {

void list_unknown_words(Dictionaries& dictionaries, const CheckingOptions& /*options*/, TextStream& text,
                        std::string_view name, std::ostream& out) {
  for (bool more_pages = true; more_pages;) {
    std::string page;
    more_pages = read_page_text(text, name, page);
    for (std::size_t position = 0; position < page.size();) {
      const RunExtent run = scan_extent(page, position);
      position = run.end();
      const std::string_view word = std::string_view(page).substr(run.start, run.word_size);
      const LookupWord lookup_word(page, run);
      if (is_looked_up(lookup_word.view()) &&
          is_known_word(dictionaries, lookup_word.view()) == Lookup::unknown) {
        out.write(word.data(), static_cast<std::streamsize>(word.size()));
        out.put('\n');
      }
    }
  }
}

}  // namespace rizevevi
