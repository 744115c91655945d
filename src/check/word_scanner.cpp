/*
 * Turns places in a page into runs that own their words: scan_run measures the extent, scanned_run
 * copies the word, so the result outlives the page.
 */
#include "check/word_scanner.hpp"

#include <algorithm>

#include "text/letters.hpp"

namespace rizevevi {

ScannedRun scanned_run(std::string_view page, const RunExtent& extent) {
  ScannedRun run;
  run.start = extent.start;
  run.word.assign(page.substr(extent.start, extent.word_size));
  run.strip = extent.strip;
  run.separator_size = extent.separator_size;
  return run;
}

ScannedRun scan_run(std::string_view page, std::size_t position) {
  return scanned_run(page, scan_extent(page, position));
}

}  // namespace rizevevi
