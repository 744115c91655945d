// The search for vocra.dic along the current directory and the PATH: the DOS
// paths it builds, their order, and the user dictionary beside the result.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

// A DOS as DOS had it: its PATH split at ';', empty entries and all. Each
// place's directory is the entry as written; `holding` names those that
// hold the file.
class FakeDos final : public DosView {
 public:
  char drive = 'C';
  // Keyed by the capital drive letter and looked up exactly, so the entry "d:dict" reaches D's
  // "DATA" only if the search asks for 'D'. A value has no drive and no leading backslash; a drive
  // without an entry stands at its root.
  std::map<char, std::string> directories;
  // Unset and empty both leave the current directory as the one place to search.
  std::optional<std::string> path;
  // Matched as exact strings, case included, against a place's directory: "." or a PATH entry as
  // the test wrote it.
  std::set<std::string> holding;

  char current_drive() const override { return drive; }
  std::string current_directory(char of_drive) const override {
    const auto found = directories.find(of_drive);
    return found == directories.end() ? std::string() : found->second;
  }
  std::vector<SearchPlace> search_places() const override {
    // The current directory leads whatever the PATH holds, marked by having no PATH entry. The "."
    // only serves as its key in `holding`.
    std::vector<SearchPlace> places{{std::nullopt, "."}};
    // An empty PATH has to stop here: the loop below would make one empty entry of it, which
    // stands for the root and would add C:\VOCRA.DIC to the candidates.
    if (!path || path->empty()) return places;
    std::string_view rest = *path;
    // The piece after the last ';' is pushed before the loop ends, even when empty: "c:\a;;c:\b;"
    // gives "c:\a", "", "c:\b" and "".
    for (;;) {
      const std::size_t end = rest.find(';');
      // With no ';' left, end is npos and substr takes the whole remainder, so the last entry
      // needs no case of its own.
      places.push_back({std::string(rest.substr(0, end)), std::string(rest.substr(0, end))});
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    return places;
  }
  // Answers with the name as it was asked for, without matching case; HostSearch below covers that
  // over real directories.
  std::optional<std::string> entry_in(const std::string& directory, std::string_view name) const override {
    if (!holding.contains(directory)) return std::nullopt;
    return std::string(name);
  }
};

// The label becomes the test's name, so it must be unique within its suite and hold only letters,
// digits and underscores.
struct CandidateCase {
  const char* label;
  std::map<char, std::string> directories;
  std::optional<std::string> path;
  std::vector<std::string> candidates;  // in the order the search tries them
};

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

// `holding` stays empty, so the candidates must be listed whether or not a file is there, and
// find_on_path must go through every place and come back with nothing.
TEST_P(Candidates, AreBuiltAndTriedInOrder) {
  const CandidateCase& c = GetParam();
  FakeDos dos;
  dos.directories = c.directories;
  dos.path = c.path;
  std::vector<std::string> built;
  for (const SearchCandidate& candidate : search_candidates(dos, "vocra.dic"))
    built.push_back(candidate.dos_path);
  // Compares order, number and repeats: a root reached through two empty entries has to appear
  // twice.
  EXPECT_EQ(built, c.candidates);
  EXPECT_FALSE(find_on_path(dos, "vocra.dic"));
}

// The rules for an entry: without a drive it gets C:, and without a leading separator it is taken
// from the current directory of its drive, so "d:dict" becomes D:\DATA\DICT. A bare "D:" is the
// root all the same, not DATA. A backslash joins the file name unless the entry already ends in
// either separator: "/usr/bin/" gives C:/USR/BIN/VOCRA.DIC, "/usr/local/bin" gives
// C:/USR/LOCAL/BIN\VOCRA.DIC.
INSTANTIATE_TEST_SUITE_P(
    FindOnPath, Candidates,
    ::testing::Values(
        CandidateCase{
            "NoPathOnlyTheCurrentDirectory", {{'C', "WORK"}}, std::nullopt, {"C:\\WORK\\VOCRA.DIC"}},
        CandidateCase{
            "CurrentDirectoryIsTheRoot", {}, "c:\\tools", {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"LowerCaseIsRaisedEverywhere",
                      {{'C', "work\\Sub"}},
                      "c:\\Tools\\bin",
                      {"C:\\WORK\\SUB\\VOCRA.DIC", "C:\\TOOLS\\BIN\\VOCRA.DIC"}},
        CandidateCase{"EmptyEntryIsTheRoot",
                      {{'C', "WORK"}},
                      "c:\\a;;c:\\b;",
                      {"C:\\WORK\\VOCRA.DIC", "C:\\A\\VOCRA.DIC", "C:\\VOCRA.DIC", "C:\\B\\VOCRA.DIC",
                       "C:\\VOCRA.DIC"}},
        CandidateCase{
            "EntriesWithADrive",
            {{'C', "WORK"}, {'D', "DATA"}},
            "d:\\dict;d:dict;D:",
            {"C:\\WORK\\VOCRA.DIC", "D:\\DICT\\VOCRA.DIC", "D:\\DATA\\DICT\\VOCRA.DIC", "D:\\VOCRA.DIC"}},
        CandidateCase{"RelativeEntryIsTakenFromTheCurrentDirectory",
                      {{'C', "WORK"}},
                      "tools",
                      {"C:\\WORK\\VOCRA.DIC", "C:\\WORK\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"RelativeEntryUnderTheRoot", {}, "tools", {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"TrailingSeparatorIsNotDoubled",
                      {},
                      "c:\\tools\\;/usr/bin/",
                      {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC", "C:/USR/BIN/VOCRA.DIC"}},
        CandidateCase{"SlashesAreKeptAsTheyStand",
                      {},
                      "/usr/local/bin",
                      {"C:\\VOCRA.DIC", "C:/USR/LOCAL/BIN\\VOCRA.DIC"}},
        CandidateCase{"EmptyPathVariableHasNoEntries", {{'C', "WORK"}}, "", {"C:\\WORK\\VOCRA.DIC"}}),
    [](const auto& test) { return std::string(test.param.label); });

struct FoundCase {
  const char* label;
  std::optional<std::string> path;
  std::set<std::string> holding;  // the places that hold vocra.dic: "." or PATH entries
  std::string dictionary_path;
  std::string user_dictionary_path;
};

class Found : public ::testing::TestWithParam<FoundCase> {};

TEST_P(Found, FirstMatchGivesBothPaths) {
  const FoundCase& c = GetParam();
  FakeDos dos;
  dos.directories = {{'C', "WORK"}};
  dos.path = c.path;
  dos.holding = c.holding;
  const auto found = find_on_path(dos, "vocra.dic");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->dos_path, c.dictionary_path);
  // The user dictionary is derived from the DOS path found, by exchanging the last component
  // alone; its name stays in lower case while the rest is in capitals.
  EXPECT_EQ(user_dictionary_path_beside(found->dos_path), c.user_dictionary_path);
}

// `holding` is a set, so the order its places are written in decides nothing; the winner comes
// from the PATH order. The two cases with the file's name inside a directory's name fail if the
// first occurrence is replaced instead of the last component.
INSTANTIATE_TEST_SUITE_P(
    FindOnPath, Found,
    ::testing::Values(
        FoundCase{"ThroughThePath",
                  "c:\\dos;c:\\tools",
                  {"c:\\tools"},
                  "C:\\TOOLS\\VOCRA.DIC",
                  "C:\\TOOLS\\user.dic"},
        FoundCase{"CurrentDirectoryBeforeThePath",
                  "c:\\tools",
                  {"c:\\tools", "."},
                  "C:\\WORK\\VOCRA.DIC",
                  "C:\\WORK\\user.dic"},
        FoundCase{
            "EarlierPathEntryWins", "c:\\a;c:\\b", {"c:\\b", "c:\\a"}, "C:\\A\\VOCRA.DIC", "C:\\A\\user.dic"},
        FoundCase{"InADirectoryNamedLikeTheFile",
                  "c:\\vocra.dic",
                  {"c:\\vocra.dic"},
                  "C:\\VOCRA.DIC\\VOCRA.DIC",
                  "C:\\VOCRA.DIC\\user.dic"},
        FoundCase{"InADirectoryWhoseNameHoldsTheFileName",
                  "c:\\dicts\\my.vocra.dic.files",
                  {"c:\\dicts\\my.vocra.dic.files"},
                  "C:\\DICTS\\MY.VOCRA.DIC.FILES\\VOCRA.DIC",
                  "C:\\DICTS\\MY.VOCRA.DIC.FILES\\user.dic"},
        FoundCase{"ThroughASlashedPathEntry",
                  "/usr/share/dict",
                  {"/usr/share/dict"},
                  "C:/USR/SHARE/DICT\\VOCRA.DIC",
                  "C:/USR/SHARE/DICT\\user.dic"},
        FoundCase{"OnAnotherDrive", "d:\\", {"d:\\"}, "D:\\VOCRA.DIC", "D:\\user.dic"}),
    [](const auto& test) { return std::string(test.param.label); });

// The search over the host binding: each place is the directory it came
// from, whatever the DOS path built for it says, and the file in it is found
// whatever its case.
class HostSearch : public ::testing::Test {
 protected:
  // The working directory is named relative to the temporary one, but the PATH goes in as given,
  // so callers pass full paths in it. The result is the host path, which keeps the case found on
  // disk, unlike the DOS path.
  std::optional<std::string> search(std::optional<std::string> path_variable,
                                    const std::string& working_directory = "work") {
    const HostDosView dos(dir_.file(working_directory), std::move(path_variable));
    const std::optional<FoundFile> found = find_on_path(dos, "vocra.dic");
    if (!found) return std::nullopt;
    return found->host_path();
  }

  // Both directories start empty; each test puts in the files it needs.
  void SetUp() override {
    ASSERT_EQ(::mkdir(dir_.file("work").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.file("Tools").c_str(), 0755), 0);
  }

  TempDir dir_;
};

TEST_F(HostSearch, FindsTheFileThroughAPathEntryWhateverItsCase) {
  for (const char* name : {"vocra.dic", "VOCRA.DIC", "Vocra.Dic"}) {
    SCOPED_TRACE(name);
    dir_.write(std::string("Tools/") + name, "A\r\n");
    // /usr/bin is searched before Tools, so the test relies on the host having no vocra.dic there
    // in any case.
    EXPECT_EQ(search("/usr/bin:" + dir_.file("Tools")), dir_.file(std::string("Tools/") + name));
    // Each spelling must stand alone: a vocra.dic left from the first round would be the exact
    // match in the next and hide VOCRA.DIC.
    ASSERT_EQ(::unlink(dir_.file(std::string("Tools/") + name).c_str()), 0);
  }
}

TEST_F(HostSearch, WorkingDirectoryComesFirst) {
  dir_.write("Tools/vocra.dic", "A\r\n");
  dir_.write("work/vocra.dic", "B\r\n");
  EXPECT_EQ(search(dir_.file("Tools")), dir_.file("work/vocra.dic"));
}

// Another user's WORK beside the user's work is another directory: its
// vocra.dic is never taken for the one of work, nor for a missing one.
TEST_F(HostSearch, ADirectoryOfTheSameNameInAnotherCaseIsAnotherDirectory) {
  // Needs a file system that tells case apart, else this mkdir fails. The DOS path is raised to
  // capitals and so reads the same for work and WORK; only the host directory separates them.
  ASSERT_EQ(::mkdir(dir_.file("WORK").c_str(), 0755), 0);
  dir_.write("WORK/vocra.dic", "PLANTED\r\n");
  // work is still empty here, so a hit could only come from WORK.
  EXPECT_EQ(search(std::nullopt), std::nullopt);
  dir_.write("work/vocra.dic", "A\r\n");
  EXPECT_EQ(search(std::nullopt), dir_.file("work/vocra.dic"));
}

// A backslash or a ';' in a directory's name is part of the name.
TEST_F(HostSearch, ADirectoryIsTheOneNamedWhateverItsNameHolds) {
  for (const char* name : {"dicts\\en", "my;tools", "a b"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(::mkdir(dir_.file(name).c_str(), 0755), 0);
    dir_.write(std::string(name) + "/vocra.dic", "A\r\n");
    EXPECT_EQ(search("/usr/bin:" + dir_.file(name)), dir_.file(std::string(name) + "/vocra.dic"));
    // One directory whose name holds a backslash, such as "dicts\en\work", beside "dicts\en" and
    // not inside it. Searched without a PATH, it tests the name as working directory, where the
    // search above tested it as a PATH entry.
    ASSERT_EQ(::mkdir(dir_.file(std::string(name) + "\\work").c_str(), 0755), 0);
    dir_.write(std::string(name) + "\\work/vocra.dic", "B\r\n");
    EXPECT_EQ(search(std::nullopt, std::string(name) + "\\work"),
              dir_.file(std::string(name) + "\\work/vocra.dic"));
  }
}

TEST_F(HostSearch, ASubdirectoryOfThatNameCounts) {
  // The search asks only for an entry of that name, not for a regular file, so a directory ends it
  // too.
  ASSERT_EQ(::mkdir(dir_.file("work/VOCRA.DIC").c_str(), 0755), 0);
  EXPECT_EQ(search(std::nullopt), dir_.file("work/VOCRA.DIC"));
}

TEST_F(HostSearch, NothingWhenNoDirectoryHoldsIt) {
  // Lies in the last place searched, so that place is not empty and still must not match.
  dir_.write("elsewhere.dic", "A\r\n");
  EXPECT_EQ(search(dir_.file("Tools") + ":" + dir_.path()), std::nullopt);
}

}  // namespace
}  // namespace rizevevi
