/*
 * Builds the status window's texts as a test expects them and reads the prompted word back from a
 * screen. prompt_row and prompted_word share the same constants, so the text built and the text
 * looked for cannot drift apart.
 */
#include "support/status_rows.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {

std::string prompt_row(std::string_view word) {
  return std::string(prompt_start) + std::string(word) + " " + std::string(prompt_choices);
}

std::string offer_row(std::string_view word, std::string_view candidate) {
  return "Replace " + std::string(word) + " With " + std::string(candidate) + " Yes No Continue";
}

std::string searching_row() { return std::string(24, ' ') + "Searching For Alternatives...."; }

// The 22 blanks put the text at column 23.
std::string none_found_row() { return std::string(22, ' ') + "NO ALTERNATIVES FOUND! (Press a key)"; }

std::optional<std::string> prompted_word(const Screen& screen) {
  const std::string text = row_text(screen, 22) + row_text(screen, 23) + row_text(screen, 24);
  if (!text.starts_with(prompt_start)) return std::nullopt;
  // The blank before the choices belongs to the row, not to the word: "Unknown word teh [A]dd" and
  // so on gives "teh".
  const std::size_t end = text.find(" " + std::string(prompt_choices), prompt_start.size());
  if (end == std::string::npos) return std::nullopt;
  return text.substr(prompt_start.size(), end - prompt_start.size());
}

void expect_offer_colours(const Screen& screen, std::string_view word, std::string_view candidate) {
  struct Piece {
    int length;
    std::uint8_t attribute;
  };
  // "Replace ", the word with the blank after it in blue, "With ", the
  // candidate in blue, and the rest of the row.
  const int word_cells = cells_of(word), candidate_cells = cells_of(candidate);
  // For "teh" and "the" the lengths are 8, 4, 5, 3 and 60, starting at columns 1, 9, 13, 18 and 21
  // and filling the 80 cells. The 14 is "Replace ", the blank after the word and "With ". The two
  // words may take at most 66 cells together, or the pieces no longer fit the row.
  const Piece pieces[] = {{8, black_on_light_grey},
                          {word_cells + 1, blue_on_light_grey},
                          {5, black_on_light_grey},
                          {candidate_cells, blue_on_light_grey},
                          {80 - 14 - word_cells - candidate_cells, black_on_light_grey}};
  int column = 1;
  for (const auto& [length, attribute] : pieces) {
    EXPECT_TRUE(has_attribute(screen, column, 22, length, attribute)) << "from column " << column;
    column += length;
  }
}

}  // namespace rizevevi::testing
