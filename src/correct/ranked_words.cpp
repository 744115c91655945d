#include "correct/ranked_words.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "correct/edit_cost.hpp"
#include "correct/offered_words.hpp"
#include "correct/sound_key.hpp"
#include "text/base_letters.hpp"
#include "text/letters.hpp"
#include "text/utf8.hpp"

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
// In characters each letter counts as its base letter.
std::uint32_t letter_set(std::string_view word) {
  std::uint32_t set = 0;
  for (const char c : word) {
    const auto code = to_upper_letter(static_cast<std::uint8_t>(c));
    set |= 1u << (code >= 'A' && code <= 'Z' ? code - 'A' : 26 + code % 6);
  }
  return set;
}
std::uint32_t letter_set(std::u32string_view bases) {
  std::uint32_t set = 0;
  for (const char32_t code : bases) set |= 1u << (code >= 'A' && code <= 'Z' ? code - 'A' : 26 + code % 6);
  return set;
}
// The sets of a misspelling and its correction differ in at most four bits
// (two letters written for others) for all but a handful in a thousand, and
// the test spares nine words in ten the weighing in full.
constexpr int most_set_difference = 4;

constexpr bool lengths_near(std::size_t key_length, std::size_t length) {
  return length != 0 && length + most_length_difference >= key_length &&
         length <= key_length + most_length_difference;
}

// A plausible word's place in the ranking: its edits, outweighed by a first
// letter that differs, by how far apart the two sound and by how rare it is.
int score_of(int edits, std::uint8_t level, bool first_letters_differ, int sounds_apart) {
  int score = edits + commonness_step_cost * level / 10;
  if (first_letters_differ) score += first_letter_cost;
  return score + sound_step_cost * sounds_apart;
}

struct Candidate {
  int score;
  std::size_t order;  // the stored order breaks ties: user words come last
  std::string word;
  bool before(const Candidate& other) const {
    return score != other.score ? score < other.score : order < other.order;
  }
};

// Only the best max_offers are kept, best first, so that a dictionary of
// many words alike costs no more memory than any other. A word the
// dictionary holds twice, or the user's words hold too, is kept once,
// where it ranks best.
class BestOffers {
 public:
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

  std::vector<std::string> words() && {
    std::vector<std::string> offers;
    for (Candidate& candidate : best_) offers.push_back(std::move(candidate.word));
    return offers;
  }

 private:
  std::vector<Candidate> best_;
};

// The ranking of code page 437 words, a byte a character.
class ByteRanking {
 public:
  explicit ByteRanking(std::string_view lookup_word)
      : key_(upper_cased(lookup_word)),
        key_set_(letter_set(key_)),
        key_sound_(sound_key(key_)),
        edits_(key_),
        bound_(plausible_cost(key_.size())) {}

  // Weighs a word and keeps it when it is plausible.
  void weigh(std::string_view word, std::uint8_t level) {
    const std::size_t order = seen_++;
    if (!lengths_near(key_.size(), word.size())) return;
    if (std::popcount(letter_set(word) ^ key_set_) > most_set_difference) return;
    std::string upper = upper_cased(word);
    // The unknown word itself, a lower-case line of user.dic, is no correction.
    if (upper == key_) return;
    const int edits = edits_.to(upper, bound_);
    if (edits > bound_ || !may_be_offered(word, TextEncoding::code_page_437)) return;
    const int score =
        score_of(edits, level, upper[0] != key_[0], sound_distance(sound_key(upper), key_sound_));
    best_.keep({score, order, std::move(upper)});
  }

  std::vector<std::string> best() && { return std::move(best_).words(); }

 private:
  std::string key_;
  std::uint32_t key_set_;
  std::string key_sound_;
  EditCost edits_;
  int bound_;
  std::size_t seen_ = 0;
  BestOffers best_;
};

// A byte that is not UTF-8 as a character of its own, apart from every
// character UTF-8 can hold: the lone surrogate 0xDC00 + the byte.
constexpr char32_t escaped_byte(char byte) { return 0xDC00 + static_cast<std::uint8_t>(byte); }

// The characters of a UTF-8 word in Unicode's simple upper case; false when
// it is not well-formed throughout (then `characters` holds every byte, a
// byte that is not UTF-8 escaped).
bool upper_characters(std::string_view word, std::u32string& characters) {
  characters.clear();
  bool well_formed = true;
  while (!word.empty()) {
    const Utf8Character c = decode_utf8(word);
    well_formed = well_formed && c.well_formed;
    characters.push_back(!c.well_formed  ? escaped_byte(word.front())
                         : c.code < 0x80 ? static_cast<char32_t>(to_upper_letter(static_cast<char>(c.code)))
                                         : simple_upper_case(c.code));
    word.remove_prefix(c.size);
  }
  return well_formed;
}

void take_bases(std::u32string_view characters, std::u32string& bases) {
  bases.clear();
  for (const char32_t c : characters) bases.push_back(base_letter(c));
}

// The word's letters for its sound key: each base letter in ASCII; others
// have no English sound.
std::string sound_of(std::u32string_view bases) {
  std::string letters;
  for (const char32_t c : bases) {
    if (c < 0x80) letters.push_back(static_cast<char>(c));
  }
  return sound_key(letters);
}

std::string utf8_text(std::u32string_view characters) {
  std::string text;
  for (const char32_t c : characters) append_utf8(text, c);
  return text;
}

// The ranking of UTF-8 words, counted in characters: lengths, edits and the
// first letter are those of characters, letter sets and sounds those of
// their base letters, so that CAFÉ sounds as CAFE does.
class CharacterRanking {
 public:
  explicit CharacterRanking(std::string_view lookup_word)
      : key_(upper_key(lookup_word)),
        key_bases_(bases_of(key_)),
        key_set_(letter_set(key_bases_)),
        key_sound_(sound_of(key_bases_)),
        edits_(key_),
        bound_(plausible_cost(key_.size())) {}

  void weigh(std::string_view word, std::uint8_t level) {
    const std::size_t order = seen_++;
    // Most words are ASCII, where characters are bytes and each letter its
    // own base: the cheap tests need no decoding then.
    if (std::ranges::all_of(word, [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }) &&
        (!lengths_near(key_.size(), word.size()) ||
         std::popcount(letter_set(word) ^ key_set_) > most_set_difference))
      return;
    // A word that is not well-formed is never offered (may_be_offered).
    if (!upper_characters(word, word_) || !lengths_near(key_.size(), word_.size())) return;
    take_bases(word_, bases_);
    if (std::popcount(letter_set(bases_) ^ key_set_) > most_set_difference) return;
    if (word_ == key_) return;
    const int edits = edits_.to(word_, bound_);
    if (edits > bound_) return;
    const int score =
        score_of(edits, level, bases_[0] != key_bases_[0], sound_distance(sound_of(bases_), key_sound_));
    best_.keep({score, order, utf8_text(word_)});
  }

  std::vector<std::string> best() && { return std::move(best_).words(); }

 private:
  static std::u32string upper_key(std::string_view lookup_word) {
    std::u32string key;
    upper_characters(lookup_word, key);
    return key;
  }
  static std::u32string bases_of(std::u32string_view characters) {
    std::u32string bases;
    take_bases(characters, bases);
    return bases;
  }

  std::u32string key_;
  std::u32string key_bases_;
  std::uint32_t key_set_;
  std::string key_sound_;
  CharacterEditCost edits_;
  int bound_;
  std::size_t seen_ = 0;
  BestOffers best_;
  // The word being weighed and its base letters, kept to spare an
  // allocation for each word.
  std::u32string word_;
  std::u32string bases_;
};

template <typename Ranking>
std::vector<std::string> rank(const RankingSources& sources, std::string_view lookup_word) {
  Ranking ranking(lookup_word);
  std::size_t index = 0;
  sources.dictionary.scan([&](MainDictionary::Window window) {
    ranking.weigh(MainDictionary::word_in(window), sources.levels.level(index++));
    return ScanStep::next;
  });
  for (const std::string& word : sources.user_words) ranking.weigh(word, CommonnessLevels::unlisted);
  return std::move(ranking).best();
}

}  // namespace

std::vector<std::string> ranked_alternatives(const RankingSources& sources, std::string_view lookup_word,
                                             TextEncoding encoding) {
  if (encoding == TextEncoding::utf8) return rank<CharacterRanking>(sources, lookup_word);
  return rank<ByteRanking>(sources, lookup_word);
}

bool RankedWords::offer_all(AlternativeOffers& offers) {
  for (const std::string& candidate : ranked_alternatives(sources_, lookup_word_, offers.encoding())) {
    if (offers.offer(candidate) == ScanStep::stop) return false;
  }
  return true;
}

}  // namespace rizevevi
