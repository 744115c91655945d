// The notice of an addition that finds no room, over the unknown-word
// prompt in the status window.
#include "check/no_memory_notice.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/dictionary_setup.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

// Fills a word list to its limit, tries one more addition and checks the screen recorded while the
// notice waits for its key. The fixture first draws three rows of prompt text and queues a single
// key, so the keys left afterwards tell whether a notice waited.
class NoMemoryNotice : public testing::DictionarySetup {
 protected:
  void SetUp() override {
    DictionarySetup::SetUp();
    console.window(status_window);
    console.write("Unknown word ... [A]dd  [I]gnore\r\nsecond row\r\nthird row");
    terminal.press('x');
  }
  void expect_notice() {
    // A fatal check, because back() on an empty list would be undefined.
    ASSERT_EQ(terminal.screens_at_key_waits().size(), 1u);
    const Screen& shown = terminal.screens_at_key_waits().back();
    EXPECT_EQ(testing::row_trimmed(shown, 22), "No available memory for new words!");
    EXPECT_EQ(testing::row_trimmed(shown, 23), "Press A key....");
    // This row held "third row" before, so blank here means the old prompt text was cleared.
    EXPECT_EQ(testing::row_trimmed(shown, 24), "");
    EXPECT_EQ(terminal.keys_left(), 0u);
  }

  Screen screen;
  testing::ScriptedTerminal terminal;
  // Must stay declared after the screen and terminal it is built from, since members are
  // initialised in declaration order.
  Console console{screen, terminal};
};

TEST_F(NoMemoryNotice, FullUserList) {
  // Appends "U0", "U1" and so on directly, leaving "NEW" as the one word that goes through
  // add_user_word.
  for (std::size_t i = 0; i < max_user_words; ++i) dictionaries.user_words.append("U" + std::to_string(i));
  show_notice_if_no_room(console, add_user_word(dictionaries, "NEW"));
  expect_notice();
}

TEST_F(NoMemoryNotice, FullIgnoreList) {
  for (std::size_t i = 0; i < max_ignored_words; ++i)
    dictionaries.ignored_words.append("I" + std::to_string(i));
  show_notice_if_no_room(console, add_ignored_word(dictionaries, "NEW"));
  expect_notice();
}

TEST_F(NoMemoryNotice, AdditionsWithRoomShowNothing) {
  show_notice_if_no_room(console, add_user_word(dictionaries, "ONE"));
  show_notice_if_no_room(console, add_ignored_word(dictionaries, "TWO"));
  EXPECT_TRUE(terminal.screens_at_key_waits().empty());
  EXPECT_EQ(testing::row_trimmed(screen, 23), "second row");
  // The key from SetUp is still queued, so neither call waited for one.
  EXPECT_EQ(terminal.keys_left(), 1u);
}

}  // namespace
}  // namespace rizevevi
