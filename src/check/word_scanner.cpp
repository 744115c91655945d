#include "check/word_scanner.hpp"

#include <algorithm>

#include "text/letters.hpp"

namespace rizevevi {

ScannedRun scan_run(std::string_view page, std::size_t position) {
  const RunExtent extent = scan_extent(page, position);
  ScannedRun run;
  run.start = extent.start;
  run.word.assign(page.substr(position, extent.word_size));
  run.strip = extent.strip;
  run.separator_size = extent.separator_size;
  return run;
}

}  // namespace rizevevi
