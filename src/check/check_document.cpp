#include "check/check_document.hpp"

#include <cerrno>
#include <utility>

#include "check/checked_page.hpp"
#include "check/checking_rules.hpp"
#include "check/document_write_back.hpp"
#include "check/encoding_scans.hpp"
#include "check/page_display.hpp"
#include "check/page_reader.hpp"
#include "check/unknown_word_prompt.hpp"
#include "check/web_address.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {

// The known runs from `position` on, up to the run of the first unknown word
// or the page's end, and the end of the first run's word.
struct KnownRuns {
  std::size_t end = 0;
  std::size_t first_word_end = 0;
};

// A run that begins on a separator is that separator alone, and so are the
// runs of the separators after it: all are passed at once. An address
// passed over is a run whose word is the whole address.
template <typename Scan>
KnownRuns known_runs(Dictionaries& dictionaries, const CheckingOptions& options, const CheckedPage& page,
                     std::size_t position) {
  const std::string_view text = page.text;
  KnownRuns runs{position, position};
  while (runs.end < text.size()) {
    runs.end = Scan::word_start_from(text, runs.end);
    if (runs.end == text.size()) break;
    if (const auto address_end = skipped_address_end(text, runs.end, options, page.starts_inside_address)) {
      if (runs.end == position) runs.first_word_end = *address_end;
      runs.end = *address_end;
      continue;
    }
    const RunExtent extent = Scan::scan_word_extent(text, runs.end);
    const typename Scan::LookupWord lookup_word(text, extent);
    if (Scan::is_looked_up(lookup_word.view()) &&
        is_unknown_word(dictionaries, options, lookup_word.view())) {
      return runs;
    }
    if (runs.end == position) runs.first_word_end = extent.start + extent.word_size;
    runs.end = extent.end();
  }
  return runs;
}

// The word loop over one page. Returns true when the user has quit.
//
// The echo starts at column 1, row 1 and writes every consumed character once
// more by the rules of the first showing, so it retraces the page: only the
// colours of unknown words differ. On a page whose first showing scrolled the
// window it retraces from the top all the same.
//
// Known runs lie back to back, so their echoes are written together as one
// piece of text, before the next unknown word and at the page's end: the
// cells come out as run by run, at a fraction of the calls. The first word
// of the piece goes in the colours the echo found, as its own echo would.
// Where the window holds the page as the echo would write it again, in the
// colours it would write it in, only the cursor moves.
template <typename Scan>
bool check_words(Console& console, FileLayer& files, Dictionaries& dictionaries,
                 const CheckingOptions& options, CheckedPage& page) {
  const auto echo_known = [&](std::size_t echo_from, const KnownRuns& known) {
    if (echo_from == known.end) return;
    const std::string_view text = page.text;
    if (page.shown_end && in_normal_colours(console)) {
      page.echo_position = known.end == text.size()
                               ? *page.shown_end
                               : place_after(page.echo_position,
                                             text.substr(echo_from, known.end - echo_from), options.encoding);
      console.go_to(page.echo_position.column, page.echo_position.row);
      return;
    }
    console.write(text.substr(echo_from, known.first_word_end - echo_from));
    use_normal_colours(console);
    show_text(console, text.substr(known.first_word_end, known.end - known.first_word_end));
    page.echo_position = {console.column(), console.row()};
  };
  for (;;) {
    const std::size_t echo_from = page.scan_position;
    const KnownRuns known = known_runs<Scan>(dictionaries, options, page, echo_from);
    page.scan_position = known.end;
    echo_known(echo_from, known);
    if (page.scan_position == page.text.size()) return false;
    // Only an unknown word is copied out of the page.
    ScannedRun run = Scan::scan_run(page.text, page.scan_position);
    page.scan_position = run.end();
    const TextPlace word_position = echo_run(console, page.text, run, false);
    page.echo_position = {console.column(), console.row()};
    std::string lookup_word = Scan::lookup_word_of(run.word);
    const UnknownWord word{std::move(run), std::move(lookup_word), word_position};
    if (prompt_unknown_word(console, files, dictionaries, options, page, word) == PromptKey::quit)
      return true;
  }
}

}  // namespace

void check_document(Console& console, FileLayer& files, Dictionaries& dictionaries, OpenDocument document,
                    Backup backup, SignalHold& signals, const CheckingOptions& options) {
  console.window(document_window);
  use_normal_colours(console);
  // Locked from its creation to its removal: one run at a time in a
  // directory. Only its owner may read it.
  std::unique_ptr<FileHandle> temporary_file = create_own_file(files, temporary_name, Locking::exclusive);
  if (!temporary_file) {
    if (errno == EWOULDBLOCK) fatal_access_error(temporary_name, in_use_by_another_run);
    fatal_access_error(temporary_name);
  }
  const std::optional<FileStatus> temporary_made = temporary_file->status();
  if (!temporary_made) fatal_access_error(temporary_name);
  TextStream temporary(std::move(temporary_file), std::string(temporary_name));
  TextStream text(std::move(document.file), document.name);
  if (options.line_ends == LineEndsWritten::as_read) text.note_line_ends();
  if (options.encoding == TextEncoding::utf8) text.keep_characters_whole();
  dictionaries.ignored_words.clear();

  bool more_pages = true;
  bool quit = false;
  bool inside_address = false;
  while (more_pages && !quit) {
    CheckedPage page;
    more_pages = read_page(console, text, document.name, page);
    page.starts_inside_address = inside_address;
    console.go_to(page.echo_position.column, page.echo_position.row);
    quit = with_scan(options.encoding, [&]<typename Scan>(Scan) {
      return check_words<Scan>(console, files, dictionaries, options, page);
    });
    inside_address =
        options.skip_urls && ends_inside_address(page.text, page.starts_inside_address, options.encoding);
    // After Q the page goes out whole: its corrections and its unchecked rest.
    write_page(temporary, page.text);
  }
  signals.hold();
  write_back_document(console, files, {std::move(temporary), *temporary_made}, std::move(text),
                      std::move(backup), document, options.line_ends);
}

}  // namespace rizevevi
