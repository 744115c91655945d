// Whole runs with keys as the terminal sends them: Alt with a key, and Ctrl
// or Alt with Left, decoded as on the real terminal, at every kind of key
// wait. On the PC each was an extended key of its own: ignored by the
// prompts and the correction, and one key for a wait for any key.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "control/run.hpp"
#include "platform/key_decoder.hpp"
#include "support/dos_text.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

constexpr std::string_view alt_a =
                               "\x1b"
                               "a",
                           alt_b =
                               "\x1b"
                               "b",
                           alt_y =
                               "\x1b"
                               "y";

struct TypedRun : ProgramRun {
  TypedRun(const std::string& document, const std::vector<std::string>& words) {
    dir.write("doc.txt", document);
    dir.write("vocra.dic", dictionary_file(words));
  }
  // Each burst as the terminal sends it, followed by a quiet moment.
  void send(std::initializer_list<std::string_view> bursts) {
    for (const std::string_view burst : bursts) {
      KeyDecoder decoder;
      decoder.feed(burst);
      decoder.idle();
      while (const auto key = decoder.next()) terminal.add({*key});
    }
  }
  std::string status_row(std::size_t wait) const {
    EXPECT_LT(wait, screens_at_key_waits().size());
    return row_trimmed(screens_at_key_waits().at(wait), 22);
  }
};

const std::string prompt = "Unknown word qzx [A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip";

TEST(AltKey, AtThePromptNeitherQuitsNorAdds) {
  TypedRun program("qzx qzx\n", {"ABC"});
  program.send({alt_a, "s", "s"});
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 3u);
  for (std::size_t wait = 0; wait < 3; ++wait) EXPECT_EQ(program.status_row(wait), prompt) << wait;
  // Both words were asked about: the run did not end at the first.
  EXPECT_EQ(text_at(program.screens_at_key_waits()[2], 5, 1, 3), "qzx");
  EXPECT_TRUE(has_attribute(program.screens_at_key_waits()[2], 5, 1, 3, white_on_red));
  EXPECT_FALSE(program.dir.exists("user.dic"));
  EXPECT_EQ(program.dir.read("doc.txt"), "qzx qzx\r\n");
}

TEST(AltKey, AtAnOfferIsNoAnswer) {
  TypedRun program("I recieve it\n", {"I", "IT", "RECEIVE"});
  program.send({"c", alt_y, "c"});
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 3u);
  for (std::size_t wait : {1u, 2u}) {
    EXPECT_EQ(program.status_row(wait), "Replace recieve With receive Yes No Continue") << wait;
  }
  EXPECT_EQ(program.dir.read("doc.txt"), "I recieve it\r\n");
}

TEST(AltKey, EndsTheWaitForAnyKeyAsOneKey) {
  TypedRun program("qzx qzx\n", {"ABC"});
  program.send({"c", alt_a, "s"});
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  ASSERT_EQ(program.screens_at_key_waits().size(), 3u);
  EXPECT_EQ(text_at(program.screens_at_key_waits()[1], 23, 23, 36), "NO ALTERNATIVES FOUND! (Press a key)");
  // The next word's prompt took the S: nothing of Alt+A was left for it.
  EXPECT_EQ(program.status_row(2), prompt);
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_FALSE(program.dir.exists("user.dic"));
}

TEST(ModifiedKey, LeftWithCtrlOrAltAndAltWithALetterLeaveTheCorrectionAlone) {
  TypedRun program("This is a wrod\n", {"A", "IS", "THIS"});
  program.send({"m", "wor", "\x1b[1;5D", "\x1b[1;3D", "\x1bOd", "\x1bO5D", alt_b, "d", "\r"});
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  // The prompt, three letters, the five keys, then d and Enter.
  const auto& waits = program.screens_at_key_waits();
  ASSERT_EQ(waits.size(), 11u);
  for (std::size_t wait = 4; wait <= 9; ++wait) {
    EXPECT_EQ(row_trimmed(waits[wait], 23), "Enter correction: wor") << wait;
  }
  EXPECT_EQ(program.terminal.keys_left(), 0u);
  EXPECT_EQ(program.dir.read("doc.txt"), "This is a word\r\n");
}

TEST(ModifiedKey, PlainLeftStillErases) {
  TypedRun program("This is a wrod\n", {"A", "IS", "THIS"});
  program.send({"m", "worx", "\x1b[D", "d", "\r"});
  ASSERT_EQ(program.run({"doc.txt"}), exit_completed);
  EXPECT_EQ(program.dir.read("doc.txt"), "This is a word\r\n");
}

}  // namespace
}  // namespace rizevevi::testing
