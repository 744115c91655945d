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

// With UTF-8 Unicode's spaces, quotation marks and brackets end a stretch,
// and the letters around a domain's dot may be beyond ASCII; without it every
// byte from 128 up is part of a stretch. Each case names where the run
// begins and the address from there to its end in either reading, if any.
TEST(WebAddress, WithUtf8UnicodeSpacesQuotesAndLettersAreReadAsSuch) {
  const struct {
    std::string page;
    std::string run;
    std::optional<std::string> utf8_address, default_address;
  } cases[] = {
      {"“www.example.org” said", "www", "www.example.org", "www.example.org”"},
      {"«\u00a0www.example.fr\u00a0» dit", "www", "www.example.fr", "www.example.fr\u00a0»"},
      {"‘user@example.org’", "user", "user@example.org", "user@example.org’"},
      {"「www.example.jp」", "www", "www.example.jp", "www.example.jp」"},
      {"www.example.org’s page", "www", "www.example.org", "www.example.org’s"},
      {"voir\u00a0www.example.fr", "voir", std::nullopt, std::nullopt},
      {"voir\u00a0www.example.fr", "www", "www.example.fr", std::nullopt},
      {"über@café.example.", "über", "über@café.example", std::nullopt},
      {"see https://café.example/résumé, then", "https", "https://café.example/résumé",
       "https://café.example/résumé"},
      {"école/maternelle", "école", "école/maternelle", "école/maternelle"},
      {"naïve words, and more.", "naïve", std::nullopt, std::nullopt},
      {"über@café", "über", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page + " from " + c.run);
    const std::size_t start = c.page.find(c.run);
    const auto end_of = [start](const std::optional<std::string>& address) -> std::optional<std::size_t> {
      if (!address) return std::nullopt;
      return start + address->size();
    };
    EXPECT_EQ(address_end(c.page, start, false, TextEncoding::utf8), end_of(c.utf8_address));
    EXPECT_EQ(address_end(c.page, start, false, TextEncoding::code_page_437), end_of(c.default_address));
  }
}

TEST(WebAddress, WithUtf8APageEndsInsideAnAddressAsItsCharactersSay) {
  const struct {
    std::string page;
    bool utf8_inside, default_inside;
  } cases[] = {
      {"see “www.exam", true, true},
      {"see “www.example.org”", false, true},
      {"voir\u00a0www.exam", true, false},
      {"mail über@café.ex", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(ends_inside_address(c.page, false, TextEncoding::utf8), c.utf8_inside);
    EXPECT_EQ(ends_inside_address(c.page, false, TextEncoding::code_page_437), c.default_inside);
  }
}

}  // namespace
}  // namespace rizevevi
