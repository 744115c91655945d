#include "check/word_scanner.hpp"

#include <algorithm>

#include "platform/letters.hpp"

namespace rizevevi {

// Letters are most of a run, so they are passed in a loop of their own; a
// hyphen joins the words around it, but two in a row are a dash, and the
// first of them is a separator (the end of the page is not a hyphen).
RunExtent scan_word_extent(std::string_view page, std::size_t position) {
  RunExtent run;
  run.start = position;
  const std::size_t limit = std::min(page.size(), position + max_word_length);
  const char* const text = page.data();
  std::size_t scan = position;
  for (;;) {
    scan += letter_run(std::string_view(text + scan, limit - scan));
    if (scan == limit) break;
    const char c = text[scan];
    const bool joins =
        c == '-' ? scan + 1 >= page.size() || text[scan + 1] != '-' : c == '\'' && scan > position;
    if (!joins) break;
    ++scan;
  }
  // Stopped short of the limit, the scan stands on the separator.
  run.has_separator = scan < limit;
  std::size_t word_end = scan;
  while (word_end > position && !is_letter(text[word_end - 1])) --word_end;
  run.strip = scan - word_end;
  run.word_size = word_end - position;
  return run;
}

ScannedRun scan_run(std::string_view page, std::size_t position) {
  const RunExtent extent = scan_extent(page, position);
  ScannedRun run;
  run.start = extent.start;
  run.word.assign(page.substr(position, extent.word_size));
  run.strip = extent.strip;
  run.has_separator = extent.has_separator;
  return run;
}

}  // namespace rizevevi
