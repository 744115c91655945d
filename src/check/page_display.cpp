#include "check/page_display.hpp"

#include <algorithm>

#include "check/page_splice.hpp"
#include "platform/byte_runs.hpp"

namespace rizevevi {

namespace {

constexpr int normal_text = colour::black, normal_background = colour::light_grey_background;
constexpr int highlight_text = colour::white, highlight_background = colour::red;

}  // namespace

void use_normal_colours(Console& console) {
  console.text_colour(normal_text);
  console.background(normal_background);
}

bool in_normal_colours(const Console& console) {
  return console.attribute() == Console::attribute_of(normal_text, normal_background);
}

void show_text(Console& console, std::string_view text) {
  while (!text.empty()) {
    // Tab and line feed are the only bytes below 11 to look at.
    std::size_t special = run_from(text, 11);
    while (special < text.size() && text[special] != '\t' && text[special] != '\n') {
      special += 1 + run_from(text.substr(special + 1), 11);
    }
    console.write(text.substr(0, special));
    if (special == text.size()) return;
    console.write(text[special] == '\t' ? "        " : "\r\n");
    text.remove_prefix(special + 1);
  }
}

TextPlace echo_run(Console& console, std::string_view page, const ScannedRun& run, bool known) {
  const TextPlace start{console.column(), console.row()};
  if (!known) {
    console.background(highlight_background);
    console.text_colour(highlight_text);
  }
  console.write(run.word);
  use_normal_colours(console);
  const std::string_view consumed = page.substr(run.start, run.end() - run.start);
  show_text(console, consumed.substr(run.word.size()));

  // An echo only moves down the window, and the window scrolls only with the
  // cursor on its bottom row: an echo that ends above it scrolled nothing.
  if (console.row() < document_rows) return start;
  const TextPlace unbounded = place_after(start, consumed);
  const int scrolled = std::max(0, unbounded.row - document_rows);
  return {start.column, start.row - scrolled};
}

void show_page_again(Console& console, CheckedPage& page) {
  const PageShowing showing = page_showing(page.text, page.scan_position);
  console.window(document_window);
  use_normal_colours(console);
  console.clear();
  console.go_to(showing.start.column, showing.start.row);
  const std::string_view text = page.text;
  show_text(console, text.substr(showing.first, showing.last - showing.first));
  // Shown to its last character, the page scrolled nothing.
  const bool whole = showing.first == 0 && showing.last == text.size();
  page.shown_end.reset();
  if (whole && page.retraceable && in_normal_colours(console))
    page.shown_end = TextPlace{console.column(), console.row()};
  page.echo_position = showing.echo;
  console.go_to(page.echo_position.column, page.echo_position.row);
}

}  // namespace rizevevi
