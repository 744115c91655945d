#include "check/page_display.hpp"

#include <algorithm>

#include "check/page_splice.hpp"
#include "text/byte_runs.hpp"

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

// Every byte from 14 up is a glyph; below it tab and line feed are shown
// apart and the rest go to the console one by one, which acts on its own
// control codes and shows the others as glyphs.
bool show_text(Console& console, std::string_view text) {
  bool retraceable = true;
  for (;;) {
    const std::size_t glyphs = run_from(text, 14);
    console.write_glyphs(text.substr(0, glyphs));
    if (glyphs == text.size()) return retraceable;
    const char c = text[glyphs];
    if (c == '\t') {
      console.write_glyphs("        ");
    } else if (c == '\n') {
      console.put_char('\r');
      console.put_char('\n');
    } else {
      retraceable = retraceable && c != '\a' && c != '\b' && c != '\r';
      console.put_char(static_cast<std::uint8_t>(c));
    }
    text.remove_prefix(glyphs + 1);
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
  const TextPlace unbounded = place_after(start, consumed, console.encoding());
  const int scrolled = std::max(0, unbounded.row - document_rows);
  return {start.column, start.row - scrolled};
}

void show_page_again(Console& console, CheckedPage& page) {
  const PageShowing showing = page_showing(page.text, page.scan_position, console.encoding());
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
