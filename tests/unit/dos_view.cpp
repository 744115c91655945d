// The host binding of the DOS view: the current drive and directory, the
// places the search looks in (the working directory, then the host PATH
// split at ':' only, each entry the directory as named), and a name found
// in a directory whatever its case.
#include "platform/dos_view.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(dir_.file("Sub").c_str(), 0755), 0);
    for (const char* name : {"Letter.TXT", "vocra.DIC", "VOCRA.DIC", "Vocra.dic", "\xe9t\xe9.txt"}) {
      dir_.write(name, "");
    }
  }

  TempDir dir_;
  HostDosView dos_{dir_.path(), std::nullopt};
};

// DOS had no case: a name that stands in another case is found under the
// name it has, the exact one first, else the first in byte order. Bytes
// above 127 have no case.
TEST_F(EntryTest, FindsANameWhateverItsCase) {
  const struct {
    const char* asked{};
    std::optional<std::string> found;
  } cases[] = {
      {"letter.txt", "Letter.TXT"},       {"LETTER.TXT", "Letter.TXT"},    {"Vocra.dic", "Vocra.dic"},
      {"vocra.dic", "VOCRA.DIC"},         {"VOCRA.DIC", "VOCRA.DIC"},      {"sub", "Sub"},
      {"\xe9T\xe9.TXT", "\xe9t\xe9.txt"}, {"\xc9T\xc9.TXT", std::nullopt}, {"user.dic", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_.entry_in(dir_.path(), c.asked), c.found) << c.asked;
}

TEST_F(EntryTest, AnEntryOfAnyKindCounts) {
  ASSERT_EQ(::mkdir(dir_.file("Sub/VOCRA.DIC").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("nowhere", dir_.file("Sub/user.DIC").c_str()), 0);
  EXPECT_EQ(dos_.entry_in(dir_.file("Sub"), "vocra.dic"), "VOCRA.DIC");
  EXPECT_EQ(dos_.entry_in(dir_.file("Sub"), "user.dic"), "user.DIC");
  EXPECT_EQ(dos_.entry_in(dir_.file("missing"), "vocra.dic"), std::nullopt);
}

TEST(HostDosView, CurrentDirectoryIsTheWorkingDirectoryOnDriveC) {
  struct Case {
    const char* working_directory;
    char drive;
    const char* directory;
  };
  for (const Case& c : {Case{"/", 'C', ""}, Case{"/home/user/Work", 'C', "home\\user\\Work"},
                        Case{"/home/user/Work", 'c', "home\\user\\Work"}, Case{"/tmp/", 'C', "tmp"},
                        Case{"/home/user", 'D', ""}, Case{"/home/user", 'A', ""}}) {
    const HostDosView dos(c.working_directory, std::nullopt);
    EXPECT_EQ(dos.current_drive(), 'C');
    EXPECT_EQ(dos.current_directory(c.drive), c.directory) << c.working_directory << " " << c.drive;
  }
}

struct Place {
  std::optional<std::string> entry;
  std::string directory;
  friend bool operator==(const Place&, const Place&) = default;
};

void PrintTo(const Place& place, std::ostream* out) {
  *out << place.entry.value_or("(current)") << " -> " << place.directory;
}

// The working directory first; then the host PATH, split at ':' alone, each
// entry the directory it names, a ';' or a backslash in it a part of its
// name; empty entries dropped, relative ones taken from the working directory.
TEST(HostDosView, SearchesTheWorkingDirectoryThenEachPathEntryAsNamed) {
  const struct {
    std::optional<std::string> path;
    std::vector<Place> places;
  } cases[] = {
      {std::nullopt, {{std::nullopt, "/home/u/work"}}},
      {"", {{std::nullopt, "/home/u/work"}}},
      {"/usr/local/bin:/usr/bin",
       {{std::nullopt, "/home/u/work"}, {"/usr/local/bin", "/usr/local/bin"}, {"/usr/bin", "/usr/bin"}}},
      {"/a::/b:", {{std::nullopt, "/home/u/work"}, {"/a", "/a"}, {"/b", "/b"}}},
      {"/my;tools:/x", {{std::nullopt, "/home/u/work"}, {"/my;tools", "/my;tools"}, {"/x", "/x"}}},
      {"/dicts\\en", {{std::nullopt, "/home/u/work"}, {"/dicts\\en", "/dicts\\en"}}},
      {"bin:../tools",
       {{std::nullopt, "/home/u/work"}, {"bin", "/home/u/work/bin"}, {"../tools", "/home/u/work/../tools"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.value_or("(none)"));
    std::vector<Place> places;
    for (const SearchPlace& place : HostDosView("/home/u/work", c.path).search_places()) {
      places.push_back({place.path_entry, place.directory});
    }
    EXPECT_EQ(places, c.places);
  }
}

}  // namespace
}  // namespace rizevevi
