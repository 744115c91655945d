#include "check/check_document.hpp"

#include <string>
#include <utility>

#include "check/checked_page.hpp"
#include "check/document_write_back.hpp"
#include "check/page_display.hpp"
#include "check/page_reader.hpp"
#include "check/unknown_word_prompt.hpp"
#include "check/word_scanner.hpp"
#include "dictionary/word_lookup.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/own_file.hpp"

namespace rizevevi {

namespace {

// The word loop over one page. Returns true when the user has quit.
//
// The echo starts at column 1, row 1 and writes every consumed character once
// more by the rules of the first showing, so it retraces the page: only the
// colours of unknown words differ. On a page whose first showing scrolled the
// window it retraces from the top all the same.
bool check_words(Console& console, Dictionaries& dictionaries, CheckedPage& page) {
  while (page.scan_position < page.text.size()) {
    ScannedRun run = scan_run(page.text, page.scan_position);
    page.scan_position = run.end();
    std::string lookup_word = upper_cased(run.word);
    const bool known =
        !is_looked_up(lookup_word) || is_known_word(dictionaries, lookup_word) == Lookup::known;
    const TextPlace word_position = echo_run(console, page.text, run, known);
    page.echo_position = {console.column(), console.row()};
    if (known) continue;
    const UnknownWord word{std::move(run), std::move(lookup_word), word_position};
    if (prompt_unknown_word(console, dictionaries, page, word) == PromptKey::quit) return true;
  }
  return false;
}

}  // namespace

void check_document(Console& console, FileLayer& files, Dictionaries& dictionaries,
                    const std::string& document_name, TextStream backup) {
  console.window(document_window);
  use_normal_colours(console);
  // A document that is the temporary file itself would be emptied before it is read.
  if (files.same_file(temporary_name, document_name)) fatal_access_error(temporary_name);
  const std::optional<FileStatus> document_status = files.status(document_name);
  if (!document_status) fatal_access_error(document_name);
  // Locked from its creation to its removal: one run at a time in a directory.
  auto temporary = create_own_text(files, temporary_name, document_status, Locking::exclusive);
  if (!temporary) fatal_access_error(temporary_name);
  auto document = files.open(document_name, OpenMode::read);
  if (!document) fatal_access_error(document_name);
  dictionaries.ignored_words.clear();

  bool more_pages = true;
  bool quit = false;
  while (more_pages && !quit) {
    console.clear();
    CheckedPage page;
    more_pages = read_page(console, *document, document_name, page.text);
    console.go_to(page.echo_position.column, page.echo_position.row);
    quit = check_words(console, dictionaries, page);
    // After Q the page goes out whole: its corrections and its unchecked rest.
    write_page(*temporary, page.text);
  }
  write_back_document(console, files, std::move(*temporary), std::move(*document), std::move(backup),
                      document_name, *document_status);
}

}  // namespace rizevevi
