#include "check/unknown_word_list.hpp"

#include <string>

#include "check/checked_run.hpp"
#include "check/page_reader.hpp"

namespace rizevevi {

void list_unknown_words(Dictionaries& dictionaries, const CheckingOptions& options, TextStream& text,
                        std::string_view name, std::ostream& out) {
  bool inside_address = false;
  for (bool more_pages = true; more_pages;) {
    std::string page;
    more_pages = read_page_text(text, name, page);
    for (std::size_t position = 0; position < page.size();) {
      const CheckedRun run = starts_word(page[position]) ? word_run(page, position, options, inside_address)
                                                         : CheckedRun{.extent = scan_extent(page, position)};
      position = run.extent.end();
      if (is_unknown_run(dictionaries, options, page, run)) {
        const std::string_view word = std::string_view(page).substr(run.extent.start, run.extent.word_size);
        out.write(word.data(), static_cast<std::streamsize>(word.size()));
        out.put('\n');
      }
    }
    inside_address = options.skip_urls && ends_inside_address(page, inside_address);
  }
}

}  // namespace rizevevi
