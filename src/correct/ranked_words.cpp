#include "correct/ranked_words.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "correct/edit_cost.hpp"
#include "correct/sound_key.hpp"
#include "text/letters.hpp"

namespace rizevevi {

namespace {

// A word is plausible within two and a half plain edits, and in a long word
// a quarter of an edit more for each letter past the eleventh: past that the
// right word is hardly ever the one meant, and a list of everything that far
// is too long to read.
constexpr int plausible_cost(std::size_t key_length) {
  return std::max(250, 25 * static_cast<int>(key_length) - 25);
}
// Words whose lengths differ by more are never within those edits as people
// make them.
constexpr std::size_t most_length_difference = 3;
// Ten offers at most: the right word is among the first five for nearly
// every misspelling, and among the next five for under one in a hundred;
// further down, typing it with M takes fewer keys than reading on.
constexpr std::size_t max_offers = 10;

// What outweighs a slip: a first letter is seldom mistyped; a word that
// sounds unlike the typed one is less likely meant, by each sound apart;
// a rare word is less likely meant than a common one, by each step of its
// level.
constexpr int first_letter_cost = 40;
constexpr int sound_step_cost = 15;
constexpr int commonness_step_cost = 20;  // per ten levels

// One bit for each letter a word holds, and a few for other characters:
// one edit changes at most two of them, a swap or a doubled letter none.
std::uint32_t letter_set(std::string_view word) {
  std::uint32_t set = 0;
  for (const char c : word) {
    const auto code = to_upper_letter(static_cast<std::uint8_t>(c));
    set |= 1u << (code >= 'A' && code <= 'Z' ? code - 'A' : 26 + code % 6);
  }
  return set;
}
// The sets of a misspelling and its correction differ in at most four bits
// (two letters written for others) for all but a handful in a thousand, and
// the test spares nine words in ten the weighing in full.
constexpr int most_set_difference = 4;

struct Candidate {
  int score;
  std::size_t order;  // the stored order breaks ties: user words come last
  std::string word;
  bool before(const Candidate& other) const {
    return score != other.score ? score < other.score : order < other.order;
  }
};

class Ranking {
 public:
  explicit Ranking(std::string_view lookup_word)
      : key_(upper_cased(lookup_word)),
        key_set_(letter_set(key_)),
        key_sound_(sound_key(key_)),
        edits_(key_) {}

  // Weighs a word and keeps it when it is plausible.
  void weigh(std::string_view word, std::uint8_t level) {
    const std::size_t order = seen_++;
    const std::size_t n = key_.size(), m = word.size();
    if (m == 0 || m + most_length_difference < n || m > n + most_length_difference) return;
    if (std::popcount(letter_set(word) ^ key_set_) > most_set_difference) return;
    std::string upper = upper_cased(word);
    // The unknown word itself, a lower-case line of user.dic, is no correction.
    if (upper == key_) return;
    const int edits = edits_.to(upper, bound_);
    if (edits > bound_) return;
    int score = edits + commonness_step_cost * level / 10;
    if (upper[0] != key_[0]) score += first_letter_cost;
    score += sound_step_cost * sound_distance(sound_key(upper), key_sound_);
    keep({score, order, std::move(upper)});
  }

  std::vector<std::string> best() && {
    std::vector<std::string> offers;
    for (Candidate& candidate : best_) offers.push_back(std::move(candidate.word));
    return offers;
  }

 private:
  // Only the best max_offers are kept, best first, so that a dictionary of
  // many words alike costs no more memory than any other. A word the
  // dictionary holds twice, or the user's words hold too, is kept once,
  // where it ranks best.
  void keep(Candidate candidate) {
    const auto same = std::ranges::find(best_, candidate.word, &Candidate::word);
    if (same != best_.end()) {
      if (!candidate.before(*same)) return;
      best_.erase(same);
    }
    if (best_.size() == max_offers && !candidate.before(best_.back())) return;
    const auto at =
        std::ranges::find_if(best_, [&](const Candidate& kept) { return candidate.before(kept); });
    best_.insert(at, std::move(candidate));
    if (best_.size() > max_offers) best_.pop_back();
  }

 private:
  std::string key_;
  std::uint32_t key_set_;
  std::string key_sound_;
  EditCost edits_;
  int bound_ = plausible_cost(key_.size());
  std::size_t seen_ = 0;
  std::vector<Candidate> best_;
};

}  // namespace

std::vector<std::string> ranked_alternatives(const RankingSources& sources, std::string_view lookup_word) {
  Ranking ranking(lookup_word);
  std::size_t index = 0;
  sources.dictionary.scan([&](MainDictionary::Window window) {
    ranking.weigh(MainDictionary::word_in(window), sources.levels.level(index++));
    return ScanStep::next;
  });
  for (const std::string& word : sources.user_words) ranking.weigh(word, CommonnessLevels::unlisted);
  return std::move(ranking).best();
}

bool RankedWords::offer_all(AlternativeOffers& offers) {
  for (const std::string& candidate : ranked_alternatives(sources_, lookup_word_)) {
    if (offers.offer(candidate) == ScanStep::stop) return false;
  }
  return true;
}

}  // namespace rizevevi
