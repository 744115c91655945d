// The loading and the write-back of the dictionaries as a run shows them:
// their progress messages, and the message of a write-back that fails.
#include "control/dictionary_phases.hpp"

#include <gtest/gtest.h>

#include <string>

#include "dictionary/word_additions.hpp"
#include "platform/fatal_exit.hpp"
#include "support/dictionary_setup.hpp"
#include "support/screen_text.hpp"
#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

using testing::text_at;

// The base fixture brings the temporary directory and the file and DOS layers the phases run on.
// This class adds a console whose output lands in a screen held in memory, so a test can read back
// what the user would see.
class DictionaryPhases : public testing::DictionarySetup {
 protected:
  Screen screen;
  testing::ScriptedTerminal terminal;
  // Members are built in the order they are declared, so the screen and the terminal must stay
  // above the console made from them.
  Console console{screen, terminal};
};

TEST_F(DictionaryPhases, ReadingShowsItsMessage) {
  dir.write("vocra.dic", "A\r\n");
  read_dictionaries(console, files, dos, dictionaries);
  EXPECT_EQ(text_at(screen, 28, 23, 22), "Reading Dictionary....");
  // The message starts at 28, so the 27 cells before it must still be blank, cell 27 included,
  // where the longer update message would start.
  EXPECT_EQ(text_at(screen, 1, 23, 27), std::string(27, ' '));
  EXPECT_EQ(main_words(), std::vector<std::string>{"A"});
}

TEST_F(DictionaryPhases, UpdateShowsItsMessageOnlyWhenItWrites) {
  // The unmodified round has to come first: the modified one leaves a user.dic behind, which would
  // break the last check of an unmodified round after it.
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified ? "modified" : "unmodified");
    dir.write("vocra.dic", "A\n");
    read_dictionaries(console, files, dos, dictionaries);
    if (modified) {
      ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
    }
    update_dictionaries(console, files, dos, dictionaries);
    EXPECT_EQ(text_at(screen, 27, 23, 23) == "Updating Dictionary....", modified);
    // The lone LF tells whether the file was rewritten, since a save ends its lines with CR LF.
    EXPECT_EQ(dir.read("vocra.dic"), modified ? "A\r\n" : "A\n");
    EXPECT_EQ(dir.exists("user.dic"), modified);
  }
}

// The message is up before the refusal: the fatal banner follows it.
TEST_F(DictionaryPhases, UpdateThatCannotWriteShowsItsMessageFirst) {
  dir.write("vocra.dic", "ALPHA\n");
  read_dictionaries(console, files, dos, dictionaries);
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  // The fault hits the new file the save opens, not vocra.dic itself, yet the message names
  // vocra.dic, the file the user knows.
  files.faults().add({FileFault::Operation::open, "vocra.dic.new"});
  std::string message;
  try {
    update_dictionaries(console, files, dos, dictionaries);
  } catch (const FatalError& failure) {
    // If nothing is thrown the message stays empty, and the comparison below fails.
    message = failure.message;
  }
  EXPECT_EQ(message, "Unable To Access: vocra.dic");
  EXPECT_EQ(text_at(screen, 27, 23, 23), "Updating Dictionary....");
  // The old dictionary keeps even its lone LF, so the failed save has not touched it.
  EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\n");
}

}  // namespace
}  // namespace rizevevi
