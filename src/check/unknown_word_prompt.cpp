/*
 * Asks in the status window what to do with one unknown word, carries out the answer and returns
 * the key to the caller. Add and ignore store the looked-up form, while the two correcting keys
 * work on a copy of the word, which is then spliced into the page and the page shown again. The
 * other answers leave the page text as it was and only write the word again without its highlight.
 * Either way the document window is selected last, with the cursor put back at the page's echo
 * position.
 */
#include "check/unknown_word_prompt.hpp"

#include <string>

#include "check/no_memory_notice.hpp"
#include "check/page_display.hpp"
#include "check/page_splice.hpp"
#include "correct/corrections.hpp"
#include "correct/ranked_words.hpp"
#include "dictionary/word_additions.hpp"
#include "screen/key_choice.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

// The six letters in either case, and Escape, which counts as Q.
constexpr std::string_view prompt_keys = "AICMSQ\x1b";

// The default takes Q and Escape together, so a letter added to prompt_keys without a case here
// would quit.
PromptKey read_prompt_key(Console& console) {
  switch (read_choice(console, prompt_keys)) {
    case 'A':
      return PromptKey::add;
    case 'I':
      return PromptKey::ignore;
    case 'C':
      return PromptKey::correct;
    case 'M':
      return PromptKey::manual;
    case 'S':
      return PromptKey::skip;
    default:
      return PromptKey::quit;
  }
}

void show_prompt(Console& console, std::string_view current_word) {
  console.window(status_window);
  use_normal_colours(console);
  console.clear();
  console.write("Unknown word ");
  console.text_colour(colour::blue);
  console.print(current_word, " ");
  console.text_colour(colour::black);
  console.write("[A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip");
}

// The word goes back to the normal colours; its strip and separator were
// never highlighted and are not written again.
void take_highlight_off(Console& console, const UnknownWord& word) {
  use_normal_colours(console);
  console.clear();
  // The message is written before the switch to the document window, where the word's position
  // counts.
  write_status_message(console, status_message::checking_spelling);
  console.window(document_window);
  console.go_to(word.word_position.column, word.word_position.row);
  console.write(word.run.word);
}

// The status window stays empty until the next prompt.
void splice_correction(Console& console, CheckedPage& page, const UnknownWord& word,
                       std::string_view current_word) {
  use_normal_colours(console);
  console.clear();
  // The text is spliced before the page is shown again. word.run was scanned from the old text and
  // no longer describes the page after this.
  page.scan_position = splice_word(page.text, word.run, current_word);
  show_page_again(console, page);
}

// The commonness levels are read at the first ranked search of the run.
void search_ranked_alternatives(Console& console, FileLayer& files, Dictionaries& dictionaries,
                                std::string& current_word, std::string_view lookup_word) {
  // The levels stay in dictionaries, so later searches skip the read. They must be set before they
  // are dereferenced below.
  if (!dictionaries.commonness) {
    dictionaries.commonness =
        read_commonness(files, dictionaries.commonness_file, dictionaries.main_dictionary);
  }
  RankedWords source(
      {dictionaries.main_dictionary, dictionaries.user_words.words(), *dictionaries.commonness}, lookup_word);
  search_alternatives(console, source, current_word);
}

}  // namespace

PromptKey prompt_unknown_word(Console& console, FileLayer& files, Dictionaries& dictionaries,
                              const CheckingOptions& options, CheckedPage& page, const UnknownWord& word) {
  show_prompt(console, word.run.word);
  const PromptKey key = read_prompt_key(console);
  // The corrections change this copy, so word.run.word still holds the word as the page has it.
  std::string current_word = word.run.word;
  switch (key) {
    case PromptKey::add:
      show_notice_if_no_room(console, add_user_word(dictionaries, word.lookup_word));
      break;
    case PromptKey::ignore:
      show_notice_if_no_room(console, add_ignored_word(dictionaries, word.lookup_word));
      break;
    case PromptKey::correct:
      if (options.ranked_offers) {
        search_ranked_alternatives(console, files, dictionaries, current_word, word.lookup_word);
      } else {
        search_alternatives(console, dictionaries.main_dictionary, current_word, word.lookup_word);
      }
      break;
    case PromptKey::manual:
      manual_correction(console, current_word);
      break;
    case PromptKey::skip:
    case PromptKey::quit:
      break;
  }
  // Both correcting keys splice without comparing, even when the word comes back unchanged.
  if (key == PromptKey::correct || key == PromptKey::manual) {
    splice_correction(console, page, word, current_word);
  } else {
    take_highlight_off(console, word);
  }
  console.window(document_window);
  use_normal_colours(console);
  // Read only now, since a splice gives the page a new echo position.
  console.go_to(page.echo_position.column, page.echo_position.row);
  return key;
}

}  // namespace rizevevi
