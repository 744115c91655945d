// A correction typed by hand, seen in the status window.
#include "correct/manual_correction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

using testing::black_on_light_grey;
using testing::extended_key;
using testing::has_attribute;
using testing::key;
using testing::row_text;
using testing::row_trimmed;
using testing::ScriptedTerminal;
using testing::ScriptKey;
using testing::text_at;
using testing::white_on_red;

// The last blank counts: the prompt is 18 characters long, so typed text begins in column 19.
constexpr std::string_view prompt = "Enter correction: ";
constexpr std::uint8_t hidden_cursor = 0x20;

// Makes one key of each byte, so it suits ASCII only; the encoding test hands its text to the
// terminal instead.
std::vector<ScriptKey> typed(std::string_view text) {
  std::vector<ScriptKey> keys;
  for (char c : text) keys.push_back(key(c));
  return keys;
}

// Lets a script read as a sum in typing order. The left side is a copy, so the shared enter and
// backspace scripts stay as they are.
std::vector<ScriptKey> operator+(std::vector<ScriptKey> first, const std::vector<ScriptKey>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const std::vector<ScriptKey> enter{key(testing::enter)};
const std::vector<ScriptKey> backspace{key(testing::backspace)};

// A test calls start first, then correct, which runs the correction and checks what must hold
// afterwards whatever was typed. Plain testing means the project's own helpers in this namespace,
// so googletest's names need the leading colons.
class ManualCorrection : public ::testing::Test {
 protected:
  // The screen as the unknown-word prompt leaves it: black on light grey,
  // the document above and something left on the status rows.
  void start(std::vector<ScriptKey> script) {
    // Assigned in place, because the console is already bound to this object.
    terminal = ScriptedTerminal(std::move(script));
    screen.cursor_start_line = hidden_cursor;
    for (int column = 0; column < Screen::columns; ++column) {
      // Rows count from 0 here, so this fills from screen row 21 down: the status rows 22 to 24
      // and a neighbour on each side. Clearing too little or too much then shows.
      for (int row = 20; row < Screen::rows; ++row) screen.at(row, column) = Cell{'#', white_on_red};
    }
    // The cleared rows must come out in these colours and not in the filler's white on red.
    console.text_colour(colour::black);
    console.background(colour::white);
  }
  void correct(std::string& word) {
    manual_correction(console, word);
    // A key left over would mean that the line ended before the script's Enter.
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_EQ(terminal.beeps(), 0);
    // Relies on the value set by start: the cursor has to be as it was once the correction
    // returns.
    EXPECT_EQ(screen.cursor_start_line, hidden_cursor);
  }

  Screen screen;
  ScriptedTerminal terminal;
  // Members are initialised in the order declared, so the console must come after the two objects
  // it is built from.
  Console console{screen, terminal};
};

TEST_F(ManualCorrection, PromptsAtRow2OfTheClearedStatusWindow) {
  start(typed("x") + enter);
  std::string word = "teh";
  correct(word);
  // Taken while waiting for the first key, before the x can be echoed.
  const Screen& first = terminal.screens_at_key_waits().front();
  EXPECT_EQ(row_trimmed(first, 23), prompt.substr(0, prompt.size() - 1));
  EXPECT_EQ(row_text(first, 22), std::string(80, ' '));
  EXPECT_EQ(row_text(first, 24), std::string(80, ' '));
  for (int row = 22; row <= 24; ++row) {
    EXPECT_TRUE(has_attribute(first, 1, row, 80, black_on_light_grey)) << "row " << row;
  }
  EXPECT_EQ(row_text(first, 21), std::string(80, '#'));
  EXPECT_EQ(row_text(first, 25), std::string(80, '#'));
  // The status window is still the active one.
  console.go_to(1, 1);
  // Positions count from the active window's corner, so the mark reaches screen row 22 only while
  // that window is active.
  console.write("!");
  EXPECT_EQ(text_at(screen, 1, 22, 1), "!");
}

TEST_F(ManualCorrection, EchoesEachCharacterAfterThePrompt) {
  start(typed("rec") + enter);
  std::string word = "teh";
  correct(word);
  const auto& waits = terminal.screens_at_key_waits();
  // One wait before each of the three letters and one before Enter.
  ASSERT_EQ(waits.size(), 4u);
  // The index equals the number of letters typed so far: at 2, columns 19 to 22 must show "re" and
  // two blanks.
  for (std::size_t held = 0; held < waits.size(); ++held) {
    EXPECT_EQ(text_at(waits[held], 19, 23, 4),
              std::string("rec").substr(0, held) + std::string(4 - held, ' '))
        << held << " typed";
    EXPECT_TRUE(has_attribute(waits[held], 19, 23, 3, black_on_light_grey));
  }
}

struct Input {
  const char* name;
  std::vector<ScriptKey> keys;
  // The echo can differ from the result, since the case is changed in the word and not on the
  // screen: "THE" for "Teh" returns "The" but leaves "THE" showing.
  std::string current_word, corrected, echoed;
};

// The fixture already derives from googletest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ManualCorrectionInput : public ManualCorrection, public ::testing::WithParamInterface<Input> {};

TEST_P(ManualCorrectionInput, TakesTheTypedLine) {
  const Input& input = GetParam();
  start(input.keys);
  std::string word = input.current_word;
  correct(word);
  EXPECT_EQ(word, input.corrected);
  std::string shown = std::string(prompt) + input.echoed;
  // Matches the trimmed row. With nothing echoed this takes off the prompt's own last blank as
  // well.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(row_trimmed(screen, 23), shown);
}

// One character more than the 29 a line holds. After the thirtieth is dropped, an erase takes the
// twenty-ninth, which leaves 28 and room for one more.
const std::string thirty = "abcdefghijklmnopqrstuvwxyzabcd";

// An empty line keeps the current word. Otherwise each letter takes the case of the one at its
// place in the current word, and letters past its end follow the last: with "HELO", the fifth
// letter of "hello" follows the O.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ManualCorrectionInput,
    ::testing::Values(Input{"EnterAtOnce", enter, "Teh", "Teh", ""},
                      Input{"AllErased", typed("ab") + backspace + backspace + enter, "Teh", "Teh", ""},
                      // An erase on an empty line must not step back into the prompt.
                      Input{"BackspaceOnEmptyLine", backspace + typed("the") + enter, "teh", "the", "the"},
                      Input{"LeftArrowErases",
                            typed("thx") + std::vector{extended_key(scan_code::left)} + typed("e") + enter,
                            "teh", "the", "the"},
                      // Scan codes of Right, Home, Delete, Up and F9 are those of M, G, S, H and C.
                      Input{"OtherExtendedKeysIgnored",
                            typed("th") +
                                std::vector{extended_key(scan_code::right), extended_key(scan_code::home),
                                            extended_key(scan_code::del), extended_key(scan_code::up),
                                            extended_key(67)} +
                                typed("e") + enter,
                            "teh", "the", "the"},
                      Input{"ThirtiethCharacterDropped", typed(thirty) + enter, "teh", thirty.substr(0, 29),
                            thirty.substr(0, 29)},
                      Input{"ThirtiethDroppedThenErase", typed(thirty) + backspace + typed("Z") + enter,
                            "teh", thirty.substr(0, 28) + "z", thirty.substr(0, 28) + "Z"},
                      Input{"EscapeAndTabKept", typed("a\x1b\tb") + enter, "xyzw", "a\x1b\tb", "a←○b"},
                      Input{"SeveralWords", typed("a lot") + enter, "alot", "a lot", "a lot"},
                      Input{"CaseTransferred", typed("THE") + enter, "Teh", "The", "THE"},
                      Input{"LongerTakesTheLastCase", typed("hello") + enter, "HELO", "HELLO", "hello"}),
    [](const ::testing::TestParamInfo<Input>& input) { return std::string(input.param.name); });

// The case pattern of a word beyond ASCII, read by characters where the
// console reads UTF-8 and by bytes, none of them a letter, by default; a
// typed é is one character of the 29 in UTF-8, code page 437's 0x82 by
// default.
TEST_F(ManualCorrection, CaseByTheConsolesEncoding) {
  // Thirty characters are typed and 29 expected back, although each takes two bytes, so the limit
  // counts characters in UTF-8. All become capitals, since those past the end of "EEE" follow its
  // last letter.
  std::string thirty_e, twenty_nine_e_upper;
  for (int i = 0; i < 30; ++i) thirty_e += "é";
  for (int i = 0; i < 29; ++i) twenty_nine_e_upper += "É";
  // By bytes, the É of "ÉLEN" is two places without a letter, so the e and l of "elan" stay as
  // typed, while a and n meet L and E and become capitals: "elAN".
  const struct {
    TextEncoding encoding;
    std::string current_word, typed, corrected;
  } cases[] = {
      {TextEncoding::utf8, "ÉLEN", "elan", "ELAN"},
      {TextEncoding::utf8, "Élen", "ELAN", "Elan"},
      {TextEncoding::utf8, "Elen", "élan", "Élan"},
      {TextEncoding::utf8, "ZÜRCH", "zurich", "ZURICH"},
      {TextEncoding::utf8, "EEE", thirty_e, twenty_nine_e_upper},
      {TextEncoding::code_page_437, "ÉLEN", "elan", "elAN"},
      {TextEncoding::code_page_437, "ZÜRCH", "zurich", "ZurICH"},
      {TextEncoding::code_page_437, "Elen", "élan", "\x82lan"},
  };
  for (const auto& c : cases) {
    Screen fresh;
    ScriptedTerminal keys;
    keys.type(c.typed + "\r");
    Console reading(fresh, keys);
    // Has to precede the correction, as it decides both how a typed é is stored and how the
    // current word is divided into places.
    reading.set_encoding(c.encoding);
    std::string word = c.current_word;
    manual_correction(reading, word);
    EXPECT_EQ(word, c.corrected) << c.current_word << " corrected to " << c.typed;
  }
}

}  // namespace
}  // namespace rizevevi
