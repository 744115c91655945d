// Document text shown in the document window: tabs, line feeds and every
// other byte, seen in the screen cells.
#include "check/page_display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_terminal.hpp"

namespace rizevevi {
namespace {

using namespace std::string_literals;
using testing::ScriptedTerminal;

// Text is looked at eight bytes at a time: each case must land as its
// characters shown one at a time do, with the bytes below 14 at every place
// of such a group.
TEST(ShowText, LandsAsItsCharactersShownOneAtATime) {
  std::string every_low_byte;
  for (char c = 0; c < 14; ++c) every_low_byte += "abcdefg"s + c;
  for (const std::string& text :
       {"plain words of a line\n"s, "tab\tin the middle\t\tand two"s, every_low_byte, "x\0y\n\n\tz"s,
        std::string(100, 'w') + "\t" + std::string(70, 'v') + "\n" + std::string(30, 'u')}) {
    Screen whole, piecewise;
    ScriptedTerminal terminal;
    Console by_text{whole, terminal}, by_char{piecewise, terminal};
    for (Console* console : {&by_text, &by_char}) {
      console->window(document_window);
      use_normal_colours(*console);
      console->go_to(5, 3);
    }
    show_text(by_text, text);
    for (const char c : text) {
      if (c == '\t') {
        by_char.write("        ");
      } else if (c == '\n') {
        by_char.write("\r\n");
      } else {
        by_char.put_char(static_cast<std::uint8_t>(c));
      }
    }
    EXPECT_TRUE(whole == piecewise) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace rizevevi
