// The search for alternatives over a small main dictionary in emulated
// extended memory, seen in the status window.
#include "correct/search_alternatives.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/ready_store.hpp"
#include "support/refusing_xms.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"
#include "support/status_rows.hpp"

namespace rizevevi {
namespace {

using testing::black_on_light_grey;
using testing::blue_on_light_grey;
using testing::dump;
using testing::expect_offer_colours;
using testing::extended_key;
using testing::has_attribute;
using testing::key;
using testing::none_found_row;
using testing::offer_row;
using testing::row_text;
using testing::row_trimmed;
using testing::ScriptedTerminal;
using testing::ScriptKey;
using testing::searching_row;
using testing::white_on_red;
using Arrival = ScriptKey::Arrival;

constexpr std::uint8_t f9 = 67, keypad_plus = 78;  // the scan codes of C and N

const std::string blank_row(80, ' ');

ScriptKey arriving(ScriptKey key, Arrival arrival) {
  key.arrival = arrival;
  return key;
}

class SearchAlternatives : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(testing::prepare_store(store));
    // The colours and window the unknown-word prompt leaves, over a page.
    for (int row = 0; row < Screen::rows; ++row) {
      for (int column = 0; column < Screen::columns; ++column)
        screen.at(row, column) = Cell{'#', white_on_red};
    }
    console.window(status_window);
    console.text_colour(colour::black);
    console.background(colour::white);
  }

  // Stores the words with their text laid out back to front, so that only
  // the index gives their order.
  void store_dictionary(const std::vector<std::string>& words) {
    std::uint32_t end = 0;
    for (const auto& word : words) end += static_cast<std::uint32_t>(word.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i) {
      end -= static_cast<std::uint32_t>(words[i].size() + 1);
      store.store_word(end, words[i], static_cast<std::uint32_t>(words[i].size() + 1));
      store.store_index_entry(static_cast<std::uint32_t>(i), end);
    }
    for (const auto& word : words) end += static_cast<std::uint32_t>(word.size() + 1);
    dictionary = MainDictionary(store, words.size(), end);
  }

  void search(std::vector<ScriptKey> script) {
    terminal = ScriptedTerminal(std::move(script));
    search_alternatives(console, dictionary, current_word, lookup_word);
    EXPECT_EQ(terminal.keys_left(), 0u) << "keys not read";
  }

  // Every offer in turn, as the word a Y takes after N to each before it.
  std::vector<std::string> taken_in_turn() {
    const std::string word = current_word;
    std::vector<std::string> taken;
    for (std::size_t declined = 0;; ++declined) {
      std::vector<ScriptKey> script(declined, key('n'));
      // After the last offer the Y only ends the wait.
      script.push_back(key('y'));
      current_word = word;
      search(script);
      if (current_word == word) return taken;
      taken.push_back(current_word);
    }
  }

  // What the status window says at each key read, flushes included: the
  // offer on its row 1 or a message on its row 2.
  std::vector<std::string> status_lines_at_waits() const {
    std::vector<std::string> lines;
    for (const auto& shown : terminal.screens_at_key_waits()) {
      const std::string offer = row_trimmed(shown, 22);
      lines.push_back(offer.empty() ? row_trimmed(shown, 23) : offer);
    }
    return lines;
  }

  RefusingXms xms;
  WordStore store{xms};
  MainDictionary dictionary{store};
  std::string current_word = "Hous";
  std::string lookup_word = "HOUS";
  Screen screen;
  ScriptedTerminal terminal;
  Console console{screen, terminal};
};

TEST_F(SearchAlternatives, EmptyDictionaryFindsNothingAtOnce) {
  const long moves = xms.counters().moves;
  search({key('y')});
  EXPECT_EQ(xms.counters().moves, moves);
  EXPECT_EQ(current_word, "Hous");
  ASSERT_EQ(terminal.screens_at_key_waits().size(), 1u);
  const Screen& shown = terminal.screens_at_key_waits().front();
  EXPECT_EQ(row_text(shown, 22), blank_row);
  EXPECT_EQ(row_trimmed(shown, 23), none_found_row());
  EXPECT_EQ(row_text(shown, 24), blank_row);
  for (int row = 22; row <= 24; ++row) {
    EXPECT_TRUE(has_attribute(shown, 1, row, 80, black_on_light_grey)) << "row " << row;
  }
}

TEST_F(SearchAlternatives, ShowsTheSearchMessageBeforeScanning) {
  store_dictionary({"HOUSE"});
  search({key('y')});
  const auto& shown = terminal.screens_shown();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Screen& s) {
    return row_text(s, 22) == blank_row && row_trimmed(s, 23) == searching_row() &&
           row_text(s, 24) == blank_row && has_attribute(s, 1, 23, 80, black_on_light_grey);
  }));
}

TEST_F(SearchAlternatives, OfferLineColours) {
  store_dictionary({"HOUSE"});
  search({key('y')});
  ASSERT_EQ(terminal.screens_at_key_waits().size(), 1u);
  const Screen& shown = terminal.screens_at_key_waits().front();
  EXPECT_EQ(row_text(shown, 22), offer_row("Hous", "House") + std::string(41, ' ')) << dump(shown);
  expect_offer_colours(shown, "Hous", "House");
  for (int row : {23, 24}) {
    EXPECT_EQ(row_text(shown, row), blank_row);
    EXPECT_TRUE(has_attribute(shown, 1, row, 80, black_on_light_grey)) << "row " << row;
  }
  EXPECT_EQ(row_text(shown, 21), std::string(80, '#'));
  EXPECT_EQ(row_text(shown, 25), std::string(80, '#'));
}

// The keys typed at the offers, and when they are typed: the word the search
// leaves, what the status window said at each key read, and what it shows
// at the end.
struct Answers {
  const char* name;
  std::vector<std::string> dictionary;
  std::vector<ScriptKey> script;
  std::string word_after;
  std::vector<std::string> status_lines;
  std::string shown_at_end;
};

void PrintTo(const Answers& answers, std::ostream* out) { *out << answers.name; }

class OfferAnswers : public SearchAlternatives, public ::testing::WithParamInterface<Answers> {};

TEST_P(OfferAnswers, LeaveTheWordAndTheStatusWindowSo) {
  const Answers& answers = GetParam();
  store_dictionary(answers.dictionary);
  search(answers.script);
  EXPECT_EQ(current_word, answers.word_after);
  EXPECT_EQ(status_lines_at_waits(), answers.status_lines);
  const std::string offer = row_trimmed(screen, 22);
  EXPECT_EQ(offer.empty() ? row_trimmed(screen, 23) : offer, answers.shown_at_end);
  EXPECT_EQ(row_text(screen, 24), blank_row);
  EXPECT_EQ(console.attribute(), black_on_light_grey);
}

const std::string horse = offer_row("Hous", "Horse"), house = offer_row("Hous", "House");

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferAnswers,
    ::testing::Values(
        // The candidate is offered and taken in the case pattern of the word,
        // and the offer stays on the screen.
        Answers{"yes", {"APPLE", "HOUSE", "HORSE"}, {key('y')}, "House", {house}, house},
        Answers{"capital_yes", {"APPLE", "HOUSE", "HORSE"}, {key('Y')}, "House", {house}, house},
        // The typed-ahead key is read and dropped under the search message.
        Answers{"continue",
                {"HORSE", "HOUSE"},
                {key('c'), arriving(key('y'), Arrival::typed_ahead)},
                "Hous",
                {horse, searching_row()},
                searching_row()},
        Answers{"capital_continue",
                {"HORSE", "HOUSE"},
                {key('C'), arriving(key('y'), Arrival::typed_ahead)},
                "Hous",
                {horse, searching_row()},
                searching_row()},
        Answers{"no_to_every_offer_in_stored_order",
                {"HOUSE", "APPLE", "HORSE", "MOUSE", "HOUR"},
                {key('n'), key('N'), key('n'), key('N'), key('x')},
                "Hous",
                {house, horse, offer_row("Hous", "Mouse"), offer_row("Hous", "Hour"), none_found_row()},
                none_found_row()},
        Answers{"keys_typed_after_no_are_flushed",
                {"HORSE", "HOUSE"},
                {key('n'), arriving(key('y'), Arrival::typed_ahead), key('n'), key('x')},
                "Hous",
                {horse, searching_row(), house, none_found_row()},
                none_found_row()},
        // Both are read and dropped under the search message: the extended key
        // whole, so its scan code (that of C) never reaches the offer.
        Answers{"keys_typed_before_the_search_are_flushed",
                {"HORSE", "HOUSE"},
                {arriving(key('y'), Arrival::typed_ahead), arriving(extended_key(f9), Arrival::typed_ahead),
                 key('n'), key('y')},
                "House",
                {searching_row(), searching_row(), horse, house},
                house},
        Answers{"keys_typed_during_the_scan_answer_the_first_offer",
                {"APPLE", "HORSE", "HOUSE"},
                {arriving(key('y'), Arrival::typed_during_work)},
                "Horse",
                {horse},
                horse},
        Answers{"only_yes_no_or_continue_answer",
                {"HORSE", "HOUSE"},
                {key(testing::escape), key('x'), key('1'), key(testing::enter), key(' '), extended_key(f9),
                 extended_key(keypad_plus), extended_key(scan_code::up), key('y')},
                "Horse",
                std::vector<std::string>(9, horse),
                horse},
        Answers{"word_stored_twice_is_offered_twice",
                {"HOUSE", "HOUSE"},
                {key('n'), key('y')},
                "House",
                {house, house},
                house}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(SearchAlternatives, OfferTooLongForOneRowRunsOn) {
  const std::string long_word(70, 'A');
  store_dictionary({long_word});
  current_word = std::string(69, 'a') + "b";
  lookup_word = std::string(69, 'A') + "B";
  search({key('n'), key('x')});
  const Screen& shown = terminal.screens_at_key_waits().front();
  const std::string line = offer_row(current_word, std::string(70, 'a'));
  EXPECT_EQ(row_text(shown, 22) + row_text(shown, 23) + row_trimmed(shown, 24), line);
  // "Replace ", 70 letters and a blank, "With " fill row 1 and 4 cells of row 2.
  EXPECT_TRUE(has_attribute(shown, 5, 23, 70, blue_on_light_grey));
  EXPECT_TRUE(has_attribute(shown, 1, 23, 4, black_on_light_grey));
}

// Index entries are 32-bit: a dictionary past 65,536 words is scanned to
// its last word and not one further.
TEST_F(SearchAlternatives, ScansALargeDictionaryToItsLastWord) {
  store.store_word(0, "QQQQ", 5);
  store.store_word(5, "HOUSE", 6);
  dictionary = MainDictionary(store, 65'537, 11);
  for (std::uint32_t i = 0; i < 65'536; ++i) store.store_index_entry(i, 0);
  store.store_index_entry(65'536, 5);
  store.store_index_entry(65'537, 5);
  search({key('n'), key('x')});
  EXPECT_EQ(status_lines_at_waits(),
            (std::vector<std::string>{offer_row("Hous", "House"), none_found_row()}));
}

// By default a word beyond ASCII is never offered, though CAFÉ's bytes are
// similar to CAFE's; a word of other bytes from 128 up is, as ever.
TEST_F(SearchAlternatives, DefaultOffersNoWordBeyondAscii) {
  current_word = "Cafe";
  lookup_word = "CAFE";
  store_dictionary({"CAFÉ", "CAFES", "CAF\xC9", "NAÏVE", "CAGE", "ÉCAFE"});
  const std::vector<std::string> with_them = taken_in_turn();
  store_dictionary({"CAFES", "CAF\xC9", "CAGE"});
  EXPECT_EQ(taken_in_turn(), with_them);
  EXPECT_EQ(with_them, (std::vector<std::string>{"Cafes", "Caf\xC9", "Cage"}));
}

// In UTF-8 the similar words are those of aligned characters, offered in the
// word's case by characters; a word that is not UTF-8 is never offered.
TEST_F(SearchAlternatives, Utf8OffersByCharacters) {
  console.set_encoding(TextEncoding::utf8);
  current_word = "Cafe";
  lookup_word = "CAFE";
  store_dictionary({"CAFÉ", "CAFES", "CAF\xC9", "NAÏVE", "CAGE", "CÀFÉ"});
  EXPECT_EQ(taken_in_turn(), (std::vector<std::string>{"Café", "Cafes", "Cage"}));
  current_word = "ÉLEN";
  lookup_word = "ÉLEN";
  store_dictionary({"ÉLAN", "ELAN", "ÉLANS"});
  // ÉLAN has 3 of 4 characters in place, ELAN 2 of 4, ÉLANS 3 of 5.
  EXPECT_EQ(taken_in_turn(), (std::vector<std::string>{"ÉLAN", "ÉLANS"}));
}

}  // namespace
}  // namespace rizevevi
