#include "check/unknown_word_list.hpp"

#include <string>

#include "check/checking_rules.hpp"
#include "check/encoding_scans.hpp"
#include "check/page_reader.hpp"
#include "check/web_address.hpp"

namespace rizevevi {

namespace {

// One page's unknown words. The loop is made twice, with the addresses' test
// and without it: a call in the loop of the default rules, even one never
// taken, cost a list some 5% of its time.
template <bool skip_urls, typename Scan>
void list_page(Dictionaries& dictionaries, const CheckingOptions& options, std::string_view page,
               bool inside_address, std::ostream& out) {
  for (std::size_t position = 0; position < page.size();) {
    if constexpr (skip_urls) {
      if (Scan::starts_word(page, position)) {
        if (const auto address_end = skipped_address_end(page, position, options, inside_address)) {
          position = *address_end;
          continue;
        }
      }
    }
    const RunExtent run = Scan::scan_extent(page, position);
    position = run.end();
    const std::string_view word = page.substr(run.start, run.word_size);
    const typename Scan::LookupWord lookup_word(page, run);
    if (Scan::is_looked_up(lookup_word.view()) &&
        is_unknown_word(dictionaries, options, lookup_word.view())) {
      out.write(word.data(), static_cast<std::streamsize>(word.size()));
      out.put('\n');
    }
  }
}

}  // namespace

void list_unknown_words(Dictionaries& dictionaries, const CheckingOptions& options, TextStream& text,
                        std::string_view name, std::ostream& out) {
  if (options.encoding == TextEncoding::utf8) text.keep_characters_whole();
  bool inside_address = false;
  for (bool more_pages = true; more_pages;) {
    std::string page;
    more_pages = read_page_text(text, name, page, options.encoding);
    with_scan(options.encoding, [&]<typename Scan>(Scan) {
      if (options.skip_urls) {
        list_page<true, Scan>(dictionaries, options, page, inside_address, out);
        inside_address = ends_inside_address(page, inside_address, options.encoding);
      } else {
        list_page<false, Scan>(dictionaries, options, page, false, out);
      }
    });
  }
}

}  // namespace rizevevi
