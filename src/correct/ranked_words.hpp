#pragma once
// The likeliest corrections of an unknown word, best first: the words of the
// main dictionary and the user's words within a few slips of it, ranked by
// the weight of those slips, by how alike they sound and by how common each
// word is.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "correct/search_alternatives.hpp"
#include "dictionary/commonness.hpp"
#include "dictionary/main_dictionary.hpp"
#include "text/text_encoding.hpp"

namespace rizevevi {

// Where the ranked candidates come from. The ignored words are no source:
// a word ignored in this run is no correction.
struct RankingSources {
  MainDictionary& dictionary;
  std::span<const std::string> user_words;
  // Empty without a commonness file: then every word counts as unlisted.
  const CommonnessLevels& levels;
};

// The candidates in upper case, best first, each once, at most max_offers;
// in UTF-8 the words are weighed in characters.
std::vector<std::string> ranked_alternatives(const RankingSources& sources, std::string_view lookup_word,
                                             TextEncoding encoding = TextEncoding::code_page_437);

// A search's source that offers ranked_alternatives.
class RankedWords final : public CandidateSource {
 public:
  RankedWords(const RankingSources& sources, std::string_view lookup_word)
      : sources_(sources), lookup_word_(lookup_word) {}
  bool offer_all(AlternativeOffers& offers) override;

 private:
  RankingSources sources_;
  std::string_view lookup_word_;
};

}  // namespace rizevevi
