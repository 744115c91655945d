// The word scan with --utf8 over any page: the runs cover the page in order,
// each begins and ends between characters, holds only word characters, and
// a word looked up begins with a letter and ends on one or on its marks; the
// fast paths give what their plain forms give; a splice leaves the rest of
// the page cut as before; an address passed over ends between characters.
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

#include "check/page_splice.hpp"
#include "check/utf8_word_scanner.hpp"
#include "check/web_address.hpp"
#include "check/word_scanner.hpp"
#include "fuzz_check.hpp"
#include "scanned_runs.hpp"
#include "text/utf8.hpp"

namespace rizevevi::fuzz {
namespace {

constexpr std::size_t max_page = 4 * 1024;

// Whether a cut of the page at `at` falls between two of its characters.
bool is_boundary(std::string_view page, std::size_t at) { return utf8_boundary_before(page, at) == at; }

// The characters of a text in order, each with what it is to a run.
std::vector<ScannedCharacter> characters_of(std::string_view text) {
  std::vector<ScannedCharacter> characters;
  while (!text.empty()) {
    characters.push_back(scanned_character(text));
    text.remove_prefix(characters.back().size);
  }
  return characters;
}

bool is_word_character(WordPart part) { return part != WordPart::other; }

void check_run(std::string_view page, const ScannedRun& run) {
  const std::size_t word_end = run.start + run.word.size();
  const std::size_t taken_end = word_end + run.strip;
  require(is_boundary(page, run.start) && is_boundary(page, word_end) && is_boundary(page, taken_end) &&
              is_boundary(page, run.end()),
          "a run, its word and its strip begin and end between characters");
  require(page.substr(run.start, run.word.size()) == run.word, "the word is the page's text");

  const std::vector<ScannedCharacter> taken = characters_of(page.substr(run.start, taken_end - run.start));
  require(taken.size() <= max_word_length, "a run takes at most 80 characters");
  require(std::all_of(taken.begin(), taken.end(), [](const auto& c) { return is_word_character(c.part); }),
          "a run holds word characters only");
  if (!taken.empty()) {
    require(taken.front().part == WordPart::letter || taken.front().part == WordPart::hyphen,
            "a run begins with a letter or a hyphen");
  }
  for (std::size_t i = 0; i + 1 < taken.size(); ++i) {
    require(taken[i].part != WordPart::hyphen || taken[i + 1].part != WordPart::hyphen,
            "no run holds two hyphens in a row");
  }
  // A word ends on a letter, or on a mark of one; the strip holds no letter.
  const std::vector<ScannedCharacter> word = characters_of(run.word);
  std::size_t last = word.size();
  while (last > 0 && word[last - 1].part == WordPart::mark) --last;
  require(word.empty() || (last > 0 && word[last - 1].part == WordPart::letter),
          "a word ends on a letter or its marks");
  for (const ScannedCharacter& c : characters_of(page.substr(word_end, run.strip))) {
    require(c.part == WordPart::hyphen || c.part == WordPart::apostrophe || c.part == WordPart::mark,
            "only hyphens and apostrophes, with their marks, are stripped");
  }

  if (run.has_separator()) {
    const std::string_view rest = page.substr(taken_end);
    const ScannedCharacter separator = scanned_character(rest);
    require(separator.size == run.separator_size, "the separator is one whole character");
    require(separator.part != WordPart::letter, "a letter never separates");
    if (separator.part == WordPart::hyphen) require(rest.starts_with("--"), "a lone hyphen joins");
    if (separator.part == WordPart::mark || separator.part == WordPart::apostrophe) {
      require(taken.empty(), "a mark or an apostrophe separates only before a run");
    }
  } else {
    require(run.end() == page.size() || taken.size() == max_word_length,
            "a run without a separator ends the page or is a longest word");
  }

  const RunExtent extent = scan_extent_utf8(page, run.start);
  require(extent == scan_word_extent_utf8_plainly(page, run.start), "the scan gives its plain form's run");
  const std::string looked_up = utf8_lookup_word_plainly(run.word);
  require(Utf8LookupWord(page, extent).view() == looked_up, "the word in the page is looked up as planned");
  require(Utf8LookupWord(run.word, 0, run.word.size()).view() == looked_up,
          "the word alone is looked up as in the page");
  require(is_looked_up_utf8(looked_up) == (!word.empty() && word.front().part == WordPart::letter),
          "a word is looked up when it begins with a letter");
}

// From any run's start, the next word starts at the first run that is more
// than a separator alone, or at the page's end.
void check_word_starts(std::string_view page, const std::vector<ScannedRun>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    std::size_t next = page.size();
    for (std::size_t k = i; k < runs.size(); ++k) {
      if (starts_word_utf8(page, runs[k].start)) {
        next = runs[k].start;
        break;
      }
    }
    const std::size_t found = next_word_start_utf8(page, runs[i].start);
    require(found == next && found == next_word_start_utf8_plainly(page, runs[i].start),
            "the next word starts at the first run that is more than a separator");
  }
}

// With only ASCII on the page the scan is the default's.
void check_ascii_alike(std::string_view page, const std::vector<ScannedRun>& runs) {
  if (!std::all_of(page.begin(), page.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; })) {
    return;
  }
  for (const ScannedRun& run : runs) {
    const ScannedRun bytes = scan_run(page, run.start);
    require(bytes.word == run.word && bytes.strip == run.strip && bytes.separator_size == run.separator_size,
            "an ASCII page scans as without UTF-8");
  }
}

// An address --skip-urls passes over ends between characters, holds no
// blank, and is found the same from every word start in it.
void check_addresses(std::string_view page, const std::vector<ScannedRun>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (!starts_word_utf8(page, runs[i].start)) continue;
    const std::optional<std::size_t> end = address_end(page, runs[i].start, false, TextEncoding::utf8);
    if (!end) continue;
    require(*end > runs[i].start && *end <= page.size() && is_boundary(page, *end),
            "an address ends between characters");
    for (std::size_t k = i + 1; k < runs.size() && runs[k].start < *end; ++k) {
      require(static_cast<unsigned char>(page[runs[k].start]) > ' ', "an address holds no blank");
      if (starts_word_utf8(page, runs[k].start)) {
        require(address_end(page, runs[k].start, false, TextEncoding::utf8) == end,
                "an address is found from any word in it");
      }
    }
  }
}

void check_page(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string replacement = input.ConsumeRandomLengthString(90);
  const auto chosen = input.ConsumeIntegral<std::uint16_t>();
  std::string page = input.ConsumeRemainingBytesAsString();
  if (page.size() > max_page) page.resize(utf8_boundary_before(page, max_page));

  const std::vector<ScannedRun> runs = runs_from(page, 0, scan_run_utf8);
  for (const ScannedRun& run : runs) check_run(page, run);
  check_word_starts(page, runs);
  check_ascii_alike(page, runs);
  check_addresses(page, runs);
  if (runs.empty()) return;

  // The scan never looks back, so what follows a splice is cut as before.
  const ScannedRun& run = runs[chosen % runs.size()];
  std::string spliced = page;
  const std::size_t scan_position = splice_word(spliced, run, replacement);
  require(std::string_view(spliced).substr(scan_position) == std::string_view(page).substr(run.end()),
          "the splice keeps the rest of the page");
  const std::vector<ScannedRun> rest = runs_from(spliced, scan_position, scan_run_utf8);
  const std::vector<ScannedRun> rest_before = runs_from(page, run.end(), scan_run_utf8);
  require(rest.size() == rest_before.size(), "the rest of the page gives the same runs");
  for (std::size_t i = 0; i < rest.size(); ++i) {
    require(rest[i].word == rest_before[i].word && rest[i].strip == rest_before[i].strip &&
                rest[i].separator_size == rest_before[i].separator_size &&
                rest[i].start - scan_position == rest_before[i].start - run.end(),
            "the rest of the page gives the same runs");
  }
}

}  // namespace
}  // namespace rizevevi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rizevevi::fuzz::check_page(data, size);
  return 0;
}
