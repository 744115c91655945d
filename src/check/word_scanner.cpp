#include "check/word_scanner.hpp"

#include "platform/letters.hpp"

namespace rizevevi {

namespace {

// A hyphen joins the words around it; two in a row are a dash, and the first
// of them is a separator. The end of the page is not a hyphen.
bool is_word_character(std::string_view page, std::size_t position, bool run_started) {
  const char c = page[position];
  if (is_letter(c)) return true;
  if (c == '-') return position + 1 >= page.size() || page[position + 1] != '-';
  return c == '\'' && run_started;
}

}  // namespace

ScannedRun scan_run(std::string_view page, std::size_t position) {
  ScannedRun run;
  run.start = position;
  std::size_t scan = position;
  for (;;) {
    if (scan >= page.size()) break;
    if (!is_word_character(page, scan, !run.word.empty())) {
      run.has_separator = true;
      break;
    }
    run.word.push_back(page[scan++]);
    if (run.word.size() == max_word_length) break;
  }
  while (!run.word.empty() && !is_letter(run.word.back())) {
    run.word.pop_back();
    ++run.strip;
  }
  return run;
}

bool is_looked_up(std::string_view lookup_word) {
  return !lookup_word.empty() && is_letter(lookup_word.front());
}

}  // namespace rizevevi
