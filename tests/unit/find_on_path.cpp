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

// A DOS view that records every path the search asks about.
class FakeDos final : public DosView {
 public:
  char drive = 'C';
  std::map<char, std::string> directories;
  std::optional<std::string> path;
  std::set<std::string> entries;
  mutable std::vector<std::string> asked;

  char current_drive() const override { return drive; }
  std::string current_directory(char of_drive) const override {
    const auto found = directories.find(of_drive);
    return found == directories.end() ? std::string() : found->second;
  }
  std::optional<std::string> path_variable() const override { return path; }
  bool entry_exists(std::string_view dos_path) const override {
    asked.emplace_back(dos_path);
    return entries.contains(std::string(dos_path));
  }
};

struct CandidateCase {
  const char* label;
  std::map<char, std::string> directories;
  std::optional<std::string> path;
  std::vector<std::string> candidates;  // in the order the search tries them
};

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, AreBuiltAndTriedInOrder) {
  const CandidateCase& c = GetParam();
  FakeDos dos;
  dos.directories = c.directories;
  dos.path = c.path;
  EXPECT_EQ(find_on_path(dos, "vocra.dic"), std::nullopt);
  EXPECT_EQ(dos.asked, c.candidates);
}

INSTANTIATE_TEST_SUITE_P(
    FindOnPath, Candidates,
    ::testing::Values(
        CandidateCase{"NoPathOnlyTheCurrentDirectory", {{'C', "WORK"}}, std::nullopt,
                      {"C:\\WORK\\VOCRA.DIC"}},
        CandidateCase{"CurrentDirectoryIsTheRoot", {}, "c:\\tools",
                      {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"LowerCaseIsRaisedEverywhere", {{'C', "work\\Sub"}}, "c:\\Tools\\bin",
                      {"C:\\WORK\\SUB\\VOCRA.DIC", "C:\\TOOLS\\BIN\\VOCRA.DIC"}},
        CandidateCase{"EmptyEntryIsTheRoot", {{'C', "WORK"}}, "c:\\a;;c:\\b;",
                      {"C:\\WORK\\VOCRA.DIC", "C:\\A\\VOCRA.DIC", "C:\\VOCRA.DIC",
                       "C:\\B\\VOCRA.DIC", "C:\\VOCRA.DIC"}},
        CandidateCase{"EntriesWithADrive", {{'C', "WORK"}, {'D', "DATA"}}, "d:\\dict;d:dict;D:",
                      {"C:\\WORK\\VOCRA.DIC", "D:\\DICT\\VOCRA.DIC", "D:\\DATA\\DICT\\VOCRA.DIC",
                       "D:\\VOCRA.DIC"}},
        CandidateCase{"RelativeEntryIsTakenFromTheCurrentDirectory", {{'C', "WORK"}}, "tools",
                      {"C:\\WORK\\VOCRA.DIC", "C:\\WORK\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"RelativeEntryUnderTheRoot", {}, "tools", {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC"}},
        CandidateCase{"TrailingSeparatorIsNotDoubled", {}, "c:\\tools\\;/usr/bin/",
                      {"C:\\VOCRA.DIC", "C:\\TOOLS\\VOCRA.DIC", "C:/USR/BIN/VOCRA.DIC"}},
        CandidateCase{"SlashesAreKeptAsTheyStand", {}, "/usr/local/bin",
                      {"C:\\VOCRA.DIC", "C:/USR/LOCAL/BIN\\VOCRA.DIC"}},
        CandidateCase{"EmptyPathVariableHasNoEntries", {{'C', "WORK"}}, "", {"C:\\WORK\\VOCRA.DIC"}}),
    [](const auto& test) { return std::string(test.param.label); });

struct FoundCase {
  const char* label;
  std::optional<std::string> path;
  std::set<std::string> entries;
  std::string dictionary_path;
  std::string user_dictionary_path;
};

class Found : public ::testing::TestWithParam<FoundCase> {};

TEST_P(Found, FirstMatchGivesBothPaths) {
  const FoundCase& c = GetParam();
  FakeDos dos;
  dos.directories = {{'C', "WORK"}};
  dos.path = c.path;
  dos.entries = c.entries;
  const auto found = find_on_path(dos, "vocra.dic");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, c.dictionary_path);
  EXPECT_EQ(user_dictionary_path_beside(*found), c.user_dictionary_path);
}

INSTANTIATE_TEST_SUITE_P(
    FindOnPath, Found,
    ::testing::Values(
        FoundCase{"ThroughThePath", "c:\\dos;c:\\tools", {"C:\\TOOLS\\VOCRA.DIC"},
                  "C:\\TOOLS\\VOCRA.DIC", "C:\\TOOLS\\user.dic"},
        FoundCase{"CurrentDirectoryBeforeThePath", "c:\\tools", {"C:\\TOOLS\\VOCRA.DIC", "C:\\WORK\\VOCRA.DIC"},
                  "C:\\WORK\\VOCRA.DIC", "C:\\WORK\\user.dic"},
        FoundCase{"EarlierPathEntryWins", "c:\\a;c:\\b", {"C:\\B\\VOCRA.DIC", "C:\\A\\VOCRA.DIC"},
                  "C:\\A\\VOCRA.DIC", "C:\\A\\user.dic"},
        FoundCase{"InADirectoryNamedLikeTheFile", "c:\\vocra.dic", {"C:\\VOCRA.DIC\\VOCRA.DIC"},
                  "C:\\VOCRA.DIC\\VOCRA.DIC", "C:\\VOCRA.DIC\\user.dic"},
        FoundCase{"InADirectoryWhoseNameHoldsTheFileName", "c:\\dicts\\my.vocra.dic.files",
                  {"C:\\DICTS\\MY.VOCRA.DIC.FILES\\VOCRA.DIC"}, "C:\\DICTS\\MY.VOCRA.DIC.FILES\\VOCRA.DIC",
                  "C:\\DICTS\\MY.VOCRA.DIC.FILES\\user.dic"},
        FoundCase{"ThroughASlashedPathEntry", "/usr/share/dict", {"C:/USR/SHARE/DICT\\VOCRA.DIC"},
                  "C:/USR/SHARE/DICT\\VOCRA.DIC", "C:/USR/SHARE/DICT\\user.dic"},
        FoundCase{"OnAnotherDrive", "d:\\", {"D:\\VOCRA.DIC"}, "D:\\VOCRA.DIC", "D:\\user.dic"}),
    [](const auto& test) { return std::string(test.param.label); });

// The search over the host binding: DOS paths in upper case resolve to the
// host files whatever case they have on disk.
class HostSearch : public ::testing::Test {
 protected:
  std::optional<std::string> search(std::optional<std::string> path_variable) {
    files_.emplace(dir_.path() + "/work", std::move(path_variable));
    return find_on_path(*files_, "vocra.dic");
  }
  std::string host(const std::string& dos_path) { return files_->host_path(dos_path).value_or("?"); }

  void SetUp() override {
    ASSERT_EQ(::mkdir(dir_.file("work").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.file("Tools").c_str(), 0755), 0);
  }

  TempDir dir_;
  std::optional<HostDosView> files_;
};

TEST_F(HostSearch, FindsTheFileThroughAPathEntryWhateverItsCase) {
  for (const char* name : {"vocra.dic", "VOCRA.DIC"}) {
    SCOPED_TRACE(name);
    dir_.write(std::string("Tools/") + name, "A\r\n");
    const auto found = search("/usr/bin:" + dir_.file("Tools"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(host(*found), dir_.file(std::string("Tools/") + name));
    EXPECT_EQ(host(user_dictionary_path_beside(*found)), dir_.file("Tools/user.dic"));
    ASSERT_EQ(::unlink(dir_.file(std::string("Tools/") + name).c_str()), 0);
  }
}

TEST_F(HostSearch, UserDictionaryBesideTakesTheCaseOnDisk) {
  dir_.write("Tools/vocra.dic", "A\r\n");
  dir_.write("Tools/USER.DIC", "B\r\n");
  const auto found = search(dir_.file("Tools"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(host(user_dictionary_path_beside(*found)), dir_.file("Tools/USER.DIC"));
}

TEST_F(HostSearch, WorkingDirectoryComesFirst) {
  dir_.write("Tools/vocra.dic", "A\r\n");
  dir_.write("work/vocra.dic", "B\r\n");
  const auto found = search(dir_.file("Tools"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(host(*found), dir_.file("work/vocra.dic"));
}

TEST_F(HostSearch, ASubdirectoryOfThatNameCounts) {
  ASSERT_EQ(::mkdir(dir_.file("work/VOCRA.DIC").c_str(), 0755), 0);
  const auto found = search(std::nullopt);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(host(*found), dir_.file("work/VOCRA.DIC"));
}

TEST_F(HostSearch, NothingWhenNoDirectoryHoldsIt) {
  dir_.write("elsewhere.dic", "A\r\n");
  EXPECT_EQ(search(dir_.file("Tools") + ":" + dir_.path()), std::nullopt);
}

}  // namespace
}  // namespace rizevevi
