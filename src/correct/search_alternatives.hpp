#pragma once
// The search for alternatives at key C: the screen and keys of offering
// candidates one at a time, whichever source they come from.
#include <string>
#include <string_view>

#include "dictionary/main_dictionary.hpp"
#include "screen/console.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

// The offers of one search, in current_word's case pattern: Y takes the
// candidate into current_word, N asks for the next, C gives up.
class AlternativeOffers {
 public:
  AlternativeOffers(Console& console, std::string& current_word)
      : console_(console), current_word_(current_word) {}
  // `candidate` in any case; ScanStep::stop after Y or C.
  ScanStep offer(std::string_view candidate);
  // How the text is read, the console's: a source finds its candidates so.
  TextEncoding encoding() const { return console_.encoding(); }

 private:
  Console& console_;
  std::string& current_word_;
};

// Where the candidates come from. The search shows its progress message and
// flushes the keyboard first; keys typed while the source looks for the
// candidates stay waiting and answer the first offer.
class CandidateSource {
 public:
  virtual ~CandidateSource() = default;
  // Hands the candidates to offers.offer in turn until it answers
  // ScanStep::stop; true when every candidate was offered.
  virtual bool offer_all(AlternativeOffers& offers) = 0;
};

// Offers the source's candidates; after the last, the search says so and
// waits for a key. The status window stays active.
void search_alternatives(Console& console, CandidateSource& source, std::string& current_word);

// Every main-dictionary word similar to lookup_word, in stored order; in
// UTF-8 similar in characters.
class SimilarWords final : public CandidateSource {
 public:
  SimilarWords(MainDictionary& dictionary, std::string_view lookup_word)
      : dictionary_(dictionary), lookup_word_(lookup_word) {}
  bool offer_all(AlternativeOffers& offers) override;

 private:
  MainDictionary& dictionary_;
  std::string_view lookup_word_;
};

// The search over SimilarWords: the DOS program's key C.
void search_alternatives(Console& console, MainDictionary& dictionary, std::string& current_word,
                         std::string_view lookup_word);

}  // namespace rizevevi
