#include "correct/search_alternatives.hpp"

#include <utility>

#include "correct/case_transfer.hpp"
#include "correct/similarity.hpp"
#include "screen/key_choice.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

// Drops every key already typed; an extended key's two codes both go.
void flush_keyboard(Console& console) {
  while (console.key_waiting()) console.read_key();
}

// Shows the progress message at once: the scan that follows does not wait
// for a key, and on a big dictionary it takes a moment.
void show_searching(Console& console) {
  show_status_message(console, status_message::searching_alternatives);
  flush_keyboard(console);
}

void show_offer(Console& console, std::string_view current_word, std::string_view candidate) {
  console.clear();
  // The first piece keeps the colour the unknown-word prompt left: black.
  console.print("Replace ");
  console.text_colour(colour::blue);
  console.print(current_word, " ");
  console.text_colour(colour::black);
  console.print("With ");
  console.text_colour(colour::blue);
  console.print(candidate);
  console.text_colour(colour::black);
  console.print(" Yes No Continue");
}

// Offers the word in the window: Y takes it, N asks for the next, C gives up.
ScanStep offer(Console& console, std::string& current_word, MainDictionary::Window window) {
  std::string candidate(MainDictionary::word_in(window));
  transfer_case(candidate, current_word);
  show_offer(console, current_word, candidate);
  // Escape is no answer here.
  const char answer = read_choice(console, "YNC");
  if (answer == 'Y') {
    current_word = std::move(candidate);
    return ScanStep::stop;
  }
  show_searching(console);
  return answer == 'C' ? ScanStep::stop : ScanStep::next;
}

}  // namespace

void search_alternatives(Console& console, MainDictionary& dictionary, std::string& current_word,
                         std::string_view lookup_word) {
  show_searching(console);
  const SimilarityKey key(lookup_word);
  // Keys typed from here on stay waiting and answer the first offer.
  const bool scanned_to_the_end = dictionary.scan([&](MainDictionary::Window window) {
    return similar_enough(window, key) ? offer(console, current_word, window) : ScanStep::next;
  });
  if (!scanned_to_the_end) return;
  show_status_message(console, status_message::no_alternatives);
  console.wait_key();
}

}  // namespace rizevevi
