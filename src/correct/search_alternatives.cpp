#include "correct/search_alternatives.hpp"

#include <utility>

#include "correct/case_transfer.hpp"
#include "correct/character_similarity.hpp"
#include "correct/offered_words.hpp"
#include "correct/similarity.hpp"
#include "screen/key_choice.hpp"
#include "screen/status_messages.hpp"

namespace rizevevi {

namespace {

// Drops every key already typed; an extended key's two codes both go.
void flush_keyboard(Console& console) {
  while (console.key_waiting()) console.read_key();
}

// Shows the progress message at once: the search that follows does not wait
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

// The word offered when it may be, else passed over (may_be_offered).
ScanStep offer_if_it_may_be(AlternativeOffers& offers, std::string_view word) {
  return may_be_offered(word, offers.encoding()) ? offers.offer(word) : ScanStep::next;
}

}  // namespace

ScanStep AlternativeOffers::offer(std::string_view word) {
  std::string candidate(word);
  transfer_case(candidate, current_word_, encoding());
  show_offer(console_, current_word_, candidate);
  // Escape is no answer here.
  const char answer = read_choice(console_, "YNC");
  if (answer == 'Y') {
    current_word_ = std::move(candidate);
    return ScanStep::stop;
  }
  show_searching(console_);
  return answer == 'C' ? ScanStep::stop : ScanStep::next;
}

void search_alternatives(Console& console, CandidateSource& source, std::string& current_word) {
  show_searching(console);
  AlternativeOffers offers(console, current_word);
  if (!source.offer_all(offers)) return;
  show_status_message(console, status_message::no_alternatives);
  console.wait_key();
}

bool SimilarWords::offer_all(AlternativeOffers& offers) {
  if (offers.encoding() == TextEncoding::utf8) {
    const CharacterSimilarityKey key(lookup_word_);
    return dictionary_.scan([&](MainDictionary::Window window) {
      return key.similar(window) ? offer_if_it_may_be(offers, MainDictionary::word_in(window))
                                 : ScanStep::next;
    });
  }
  const SimilarityKey key(lookup_word_);
  return dictionary_.scan([&](MainDictionary::Window window) {
    return similar_enough(window, key) ? offer_if_it_may_be(offers, MainDictionary::word_in(window))
                                       : ScanStep::next;
  });
}

void search_alternatives(Console& console, MainDictionary& dictionary, std::string& current_word,
                         std::string_view lookup_word) {
  SimilarWords source(dictionary, lookup_word);
  search_alternatives(console, source, current_word);
}

}  // namespace rizevevi
