// Which stretches of a page --skip-urls takes as addresses, and where each
// ends, from the first run in it.
#include "check/web_address.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rizevevi {
namespace {

// Each case marks the address passed over with [[ ]] around it: the run
// begins at the "[[" mark, and the address ends at "]]".
TEST(WebAddress, EndsWhereTheAddressEnds) {
  const std::string cases[] = {
      "see [[https://example.org/a]]. Then",
      "see [[https://example.org/a/]], then",
      "<[[https://www.gnu.org/licenses/]]>.",
      "([[https://example.org/wiki/Foo]]_(bar))",
      "(see [[www.example.org]])",
      "*[[WWW.Example.ORG]]*",
      "'[[user@example.org]]'",
      "mail [[bram@vim.org]]!",
      "<[[first.last+tag@mail.example.co.uk]]>",
      "'[[mailto:someone@example.org]]'",
      "in /[[usr/share/dict]]: words",
      "in ~/.[[vimrc]]",
      "in /[[tmp]], or",
      "[[and/or]]",
      "|[[docs/a.txt]]|",
      "\"[[file:///tmp/x]]\"",
      "`[[git://host/repo.git]]`",
      "[[https://a.example/b?c=d&e=f#g]]?",
      "[[http://host.example/cut-here]]",  // the end of the page
      // The stretch is judged whole, from any run in it.
      "3/4[[in]] and",
      "1.[[john@example.org]]",
      "x.[[y/z]]",
      "[[-x/y]]",
  };
  for (const std::string& marked : cases) {
    SCOPED_TRACE(marked);
    std::string page = marked;
    const std::size_t open = page.find("[[");
    page.erase(open, 2);
    const std::size_t close = page.find("]]");
    page.erase(close, 2);
    EXPECT_EQ(address_end(page, open), close);
  }
}

TEST(WebAddress, PassesOverWhatIsNoAddress) {
  const struct {
    std::string page;
    std::size_t position;
  } cases[] = {
      {"plain words, and more.", 0},
      {"plain words, and more.", 7},
      {"docs/ and more", 0},          // a slash with nothing after it
      {"docs/. and more", 0},         // ... nor after the marks that end a sentence
      {"@name and", 1},               // nothing before the @
      {"root@localhost", 0},          // a domain without a dot
      {"user@example.", 0},           // the dot at the end
      {"user@.org", 0},               // nor at its start
      {"www. is not", 0},             // nothing after www.
      {"wwwx.example", 0},            //
      {"www", 0},                     //
      {"https: a scheme alone", 0},   //
      {"(x/)", 1},                    // the bracket ends it
      {"e.g. this", 0},               //
      {"it's wrod\tnext/one", 5},     // a tab ends it too
      {"a\nb/c", 0},                  // and a line feed
      {std::string("a\0b/c", 5), 0},  // and a NUL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(address_end(c.page, c.position), std::nullopt);
  }
}

// A page the end of which cuts an address hands the next one its rest.
TEST(WebAddress, APageEndsInsideAnAddressAndTheNextBeginsInsideIt) {
  const struct {
    std::string page;
    bool starts_inside, ends_inside;
  } cases[] = {
      {"see https://exam", false, true},
      {"see www.exam", false, true},
      {"mail ann@example.o", false, true},
      {"mail ann@exam", false, false},  // no domain yet
      {"see https://example.org/a.", false, true},
      {"see https://example.org ", false, false},
      {"see docs/.", false, false},
      {"plain words", false, false},
      {"", false, false},
      {"ple.org/a", true, true},  // the rest, and still no blank
      {"ple.org", true, true},
      {"ple.org and more", true, false},  //
      {"next line\n", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(ends_inside_address(c.page, c.starts_inside), c.ends_inside);
  }
  EXPECT_EQ(address_end("rg, then wrod", 0, true), 2u);
  EXPECT_EQ(address_end("rg, then wrod", 0, false), std::nullopt);
  EXPECT_EQ(address_end("rg, then wrod", 9, true), std::nullopt);
  EXPECT_EQ(address_end(" rg", 1, true), std::nullopt);
}

}  // namespace
}  // namespace rizevevi
