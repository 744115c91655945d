#pragma once
// The runs of a page as the word loop takes them, for the scanner targets of
// both encodings, each run checked to follow the one before it.
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "check/word_scanner.hpp"
#include "fuzz_check.hpp"

namespace rizevevi::fuzz {

// Every run of the page from `position` on, cut by `scan_run`.
template <typename ScanRun>
std::vector<ScannedRun> runs_from(std::string_view page, std::size_t position, ScanRun scan_run) {
  std::vector<ScannedRun> runs;
  while (position < page.size()) {
    ScannedRun run = scan_run(page, position);
    require(run.start == position, "a run starts where the last one ended");
    require(run.end() > position, "a run consumes something");
    require(run.end() <= page.size(), "a run stays inside the page");
    position = run.end();
    runs.push_back(std::move(run));
  }
  return runs;
}

}  // namespace rizevevi::fuzz
