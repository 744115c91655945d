// The word loop's pure pieces over any page: the scan, the splice of a
// correction, where text lands in the document window, and what is shown
// again of a page, each checked against the console that really draws it.
//
// Input: the replacement for one word (up to 90 bytes), which run gets it,
// then the page.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/page_display.hpp"
#include "check/page_splice.hpp"
#include "check/text_layout.hpp"
#include "check/web_address.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/dictionary_builder.hpp"
#include "fuzz_check.hpp"
#include "scanned_runs.hpp"
#include "screen/console.hpp"
#include "support/scripted_terminal.hpp"
#include "text/shown_characters.hpp"

namespace rizevevi::fuzz {
namespace {

// A page is at most 16 pieces of 199 characters, and corrections lengthen it.
constexpr std::size_t max_page = 4 * 1024;
constexpr std::uint8_t normal_attribute = 7 * 16 + colour::black;
constexpr std::uint8_t unknown_attribute = colour::red * 16 + colour::white;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void check_run(std::string_view page, const ScannedRun& run) {
  const std::string_view taken = page.substr(run.start, run.word.size() + run.strip);
  require(taken.substr(0, run.word.size()) == run.word, "the word is the page's text");
  require(taken.size() <= max_word_length, "a run takes at most the longest word");
  require(run.word.empty() || is_letter(run.word.back()), "a word ends in a letter");
  for (char c : taken.substr(run.word.size())) {
    require(c == '-' || c == '\'', "only hyphens and apostrophes are stripped");
  }
  for (char c : taken) require(is_letter(c) || c == '-' || c == '\'', "a run holds word characters only");
  require(taken.find("--") == std::string_view::npos, "no run holds two hyphens in a row");
  require(!taken.starts_with('\''), "an apostrophe never begins a run");
  require(run.separator_size <= 1, "without UTF-8 a separator is one byte");
  if (run.has_separator()) {
    const char separator = page[run.end() - 1];
    require(!is_letter(separator), "a letter never separates");
    if (separator == '-') require(page.substr(run.end() - 1, 2) == "--", "a lone hyphen joins");
    if (separator == '\'') require(taken.empty(), "an apostrophe separates only before a run");
  } else {
    require(run.end() == page.size() || taken.size() == max_word_length,
            "a run without a separator ends the page or is a longest word");
  }
  const std::string lookup = upper_cased(run.word);
  require(lookup.size() == run.word.size(), "upper-casing keeps the length");
  if (is_looked_up(lookup)) {
    require(is_letter(lookup.front()) && is_letter(lookup.back()),
            "a looked-up word has letters at both ends");
    require(run.word.size() > max_dictionary_word_length || is_scanner_word(run.word),
            "the dictionary builder keeps what the scanner looks up");
  }
}

// An address --skip-urls passes over lies inside the page, holds no blank
// or control byte, and is found the same from every letter in it.
void check_addresses(std::string_view page) {
  for (std::size_t position = 0; position < page.size(); ++position) {
    if (!starts_word(page[position])) continue;
    const std::optional<std::size_t> end = address_end(page, position);
    if (!end) continue;
    require(*end > position && *end <= page.size(), "an address lies inside the page");
    for (std::size_t at = position; at < *end; ++at) {
      require(static_cast<unsigned char>(page[at]) > ' ', "an address holds no blank or control byte");
      if (is_letter(page[at]))
        require(address_end(page, at) == end, "an address is found from any letter in it");
    }
    position = *end;
  }
}

// The cursor the document window shows after `text` from `place`: the text
// layout's answer, kept on the bottom row while the window scrolls.
TextPlace scrolled_place_after(TextPlace place, std::string_view text) {
  for (char c : text) {
    place = place_after(place, c);
    place.row = std::min(place.row, document_rows);
  }
  return place;
}

TextPlace cursor(const Console& console) { return {console.column(), console.row()}; }

// The word loop's echo over the runs of a page: the cursor follows the text
// layout, and each word is where echo_run says it is, in its colours.
void check_echo(Console& console, std::string_view page, const std::vector<ScannedRun>& runs) {
  console.window(document_window);
  use_normal_colours(console);
  console.clear();
  TextPlace expected;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const ScannedRun& run = runs[i];
    const bool known = i % 3 != 0;
    const TextPlace word_at = echo_run(console, page, run, known);
    expected = scrolled_place_after(expected, page.substr(run.start, run.end() - run.start));
    require(cursor(console) == expected, "the echo's cursor follows the text layout");
    for (std::size_t k = 0; k < run.word.size(); ++k) {
      const std::size_t cell =
          static_cast<std::size_t>(word_at.row - 1) * document_columns + word_at.column - 1 + k;
      require(cell < static_cast<std::size_t>(document_rows * document_columns),
              "the word stays in the window");
      const Cell& shown = console.screen().at(static_cast<int>(cell) / document_columns,
                                              static_cast<int>(cell) % document_columns);
      require(shown.character == code_page_437_cell_character(static_cast<std::uint8_t>(run.word[k])),
              "the echo shows the word where it says");
      require(shown.attribute == (known ? normal_attribute : unknown_attribute), "the word has its colours");
    }
  }
}

// What is shown again of a page at a scan position: the part fits the window
// without scrolling, holds the scan position, and the echo place is where
// the scan position's character lands.
void check_showing(Console& console, std::string_view page, std::size_t scan_position) {
  const PageShowing showing = page_showing(page, scan_position);
  require(showing.first <= scan_position && scan_position <= showing.last && showing.last <= page.size(),
          "the part shown holds the scan position");
  require(showing.start.row == 1 && showing.start.column >= 1 && showing.start.column <= document_columns,
          "the part shown starts on the window's top row");
  const std::string_view shown = page.substr(showing.first, showing.last - showing.first);
  require(place_after(showing.start, shown).row <= document_rows, "the part shown fits the window");
  require(
      place_after(showing.start, page.substr(showing.first, scan_position - showing.first)) == showing.echo,
      "the echo goes on where the scan position's character stands");
  if (place_after(TextPlace{}, page).row <= document_rows) {
    require(showing.first == 0 && showing.last == page.size(), "a page that fits is shown whole");
  }

  console.window(document_window);
  use_normal_colours(console);
  console.clear();
  console.go_to(showing.start.column, showing.start.row);
  show_text(console, shown);
  require(cursor(console) == place_after(showing.start, shown), "the console draws the part as laid out");
}

void check_page(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string replacement = input.ConsumeRandomLengthString(90);
  const auto chosen = input.ConsumeIntegral<std::uint16_t>();
  std::string page = input.ConsumeRemainingBytesAsString();
  if (page.size() > max_page) page.resize(max_page);

  const std::vector<ScannedRun> runs = runs_from(page, 0, scan_run);
  for (const ScannedRun& run : runs) check_run(page, run);
  check_addresses(page);

  Screen screen;
  testing::ScriptedTerminal terminal;
  Console console(screen, terminal);
  check_echo(console, page, runs);
  if (runs.empty()) return;

  const ScannedRun& run = runs[chosen % runs.size()];
  check_showing(console, page, run.end());

  std::string same = page;
  require(splice_word(same, run, run.word) == run.end() && same == page,
          "a splice of the same word changes nothing");

  std::string spliced = page;
  const std::size_t scan_position = splice_word(spliced, run, replacement);
  const std::string_view before = std::string_view(page).substr(0, run.start);
  const std::string_view after = std::string_view(page).substr(run.start + run.word.size());
  require(spliced.size() == before.size() + replacement.size() + after.size() &&
              spliced.starts_with(before) &&
              std::string_view(spliced).substr(run.start, replacement.size()) == replacement &&
              spliced.ends_with(after),
          "a splice keeps every character outside the word");
  require(scan_position == run.end() - run.word.size() + replacement.size(),
          "the scan goes on behind the strip and separator");

  // The scan never looks back, so what follows the splice is cut as before.
  const std::vector<ScannedRun> rest = runs_from(spliced, scan_position, scan_run);
  const std::vector<ScannedRun> rest_before = runs_from(page, run.end(), scan_run);
  require(rest.size() == rest_before.size(), "the rest of the page gives the same runs");
  for (std::size_t i = 0; i < rest.size(); ++i) {
    require(rest[i].word == rest_before[i].word && rest[i].strip == rest_before[i].strip &&
                rest[i].has_separator() == rest_before[i].has_separator() &&
                rest[i].start - scan_position == rest_before[i].start - run.end(),
            "the rest of the page gives the same runs");
  }
  check_showing(console, spliced, scan_position);
}

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rizevevi::fuzz::check_page(data, size);
  return 0;
}
