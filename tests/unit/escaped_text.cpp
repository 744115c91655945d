#include "text/escaped_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace rizevevi {
namespace {

struct Case {
  std::string text;
  std::string shown;
};

TEST(EscapedText, ShowsEveryControlByteAndLeavesTheRestAsItIs) {
  const Case cases[] = {
      {"notes.txt", "notes.txt"},
      {"..\\DOCS\\LETTER.TXT", "..\\DOCS\\LETTER.TXT"},
      // A window title set, and the text after it concealed.
      {"a\x1b]0;owned\x07.txt", "a\\033]0;owned\\007.txt"},
      {"\x1b[8mhidden", "\\033[8mhidden"},
      {"two\nlines\r\tend", "two\\nlines\\r\\tend"},
      {std::string("nul\0here", 8), "nul\\000here"},
      {"\x7f\x01\x1f", "\\177\\001\\037"},
      // UTF-8 characters stay, the C1 controls among them do not.
      {"caf\xc3\xa9 \xc5\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \xc5\x9b \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"\xc2\x9b"
       "2J",
       "\\302\\2332J"},
      {"\xc2\x85", "\\302\\205"},
      // A byte of no valid character: CSI on an 8-bit terminal, Latin-1, a cut or overlong form, a surrogate.
      {"\x9b"
       "2J",
       "\\2332J"},
      {"caf\xe9", "caf\\351"},
      {"\xe2\x82", "\\342\\202"},
      {"\xc0\xaf", "\\300\\257"},
      {"\xed\xa0\x80", "\\355\\240\\200"},
      {"\xf4\x90\x80\x80", "\\364\\220\\200\\200"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(escape_control_bytes(text), shown) << shown;
  }
}

}  // namespace
}  // namespace rizevevi
