// The layout of document text worked out without a console lands where the
// console's cursor does, in both encodings, over random text of every kind
// of character: wide ones, marks, tabs, line ends, bytes that are not UTF-8.
#include "check/text_layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "check/page_display.hpp"
#include "support/scripted_terminal.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

using testing::ScriptedTerminal;

// Pieces the random text is made of, ASCII most often, as text is.
constexpr std::array<std::string_view, 24> pieces = {
    "a",          "b",      "Z",      " ",      ".",  "word ", "é",  "Ä",  "ß",    "中",   "字",   "\uFF21",
    "\U0001F600", "\u0301", "\u0323", "\u200B", "\t", "\n",    "\r", "\b", "\xFF", "\xC3", "\x80", "\xC2\x85",
};

std::string random_text(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1), length(0, 400), ascii(0, 3);
  std::string text;
  for (std::size_t count = length(random); count > 0; --count) {
    text += ascii(random) == 0 ? pieces[piece(random)] : pieces[piece(random) % 5];
  }
  return text;
}

// Where the console's cursor is once it has shown the text from `start`.
TextPlace console_place(TextEncoding encoding, TextPlace start, std::string_view text) {
  Screen screen;
  ScriptedTerminal terminal;
  Console console(screen, terminal);
  console.set_encoding(encoding);
  console.window(document_window);
  console.go_to(start.column, start.row);
  show_text(console, text);
  return {console.column(), console.row()};
}

// The window scrolls where the layout counts rows on; the column is the same.
TextPlace in_window(TextPlace place) { return {place.column, std::min(place.row, document_rows)}; }

class LayoutAgreesWithTheConsole : public ::testing::TestWithParam<TextEncoding> {};

TEST_P(LayoutAgreesWithTheConsole, OverRandomText) {
  const TextEncoding encoding = GetParam();
  for (unsigned seed = 0; seed < 1500; ++seed) {
    std::mt19937 random(seed);
    const std::string text = random_text(random);
    const TextPlace start{std::uniform_int_distribution<int>(1, document_columns)(random), 1};
    const TextPlace laid_out = place_after(start, text, encoding);
    ASSERT_EQ(in_window(laid_out), console_place(encoding, start, text))
        << "seed " << seed << ": " << ::testing::PrintToString(text);

    // Cut at a character boundary, the two parts land where the whole does.
    const std::size_t cut =
        utf8_boundary_before(text, std::uniform_int_distribution<std::size_t>(0, text.size())(random));
    ASSERT_EQ(place_after(place_after(start, text.substr(0, cut), encoding), text.substr(cut), encoding),
              laid_out)
        << "seed " << seed << ", cut at " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, LayoutAgreesWithTheConsole,
                         ::testing::Values(TextEncoding::code_page_437, TextEncoding::utf8),
                         [](const auto& case_info) {
                           return case_info.param == TextEncoding::utf8 ? "utf8" : "code_page_437";
                         });

}  // namespace
}  // namespace rizevevi
