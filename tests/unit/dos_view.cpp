// The host binding of the DOS view: DOS paths resolved one component at a
// time against the entries on disk, the current drive and directory, and
// the PATH as the dictionary search sees it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/dos_view.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

// The DOS spelling of a host path, as a search that upper-cases everything builds it.
std::string dos_upper(const std::string& host_path) {
  std::string dos = "C:" + upper(host_path);
  std::replace(dos.begin(), dos.end(), '/', '\\');
  return dos;
}

class ResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Docs", "Docs/Sub", "empty"}) {
      ASSERT_EQ(::mkdir(dir_.file(name).c_str(), 0755), 0) << name;
    }
    for (const char* name : {"Docs/Letter.TXT", "Docs/vocra.DIC", "Docs/VOCRA.DIC", "Docs/Vocra.dic",
                             "Docs/\xe9t\xe9.txt", "Docs/Sub/x"}) {
      dir_.write(name, "");
    }
  }

  TempDir dir_;
  HostDosView dos_{dir_.path(), std::nullopt};
};

struct ResolveCase {
  const char* dos_path;
  const char* host_path;  // under the working directory; "/" alone: the root
};

class ResolveCases : public ResolutionTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolveCases, ResolvesAgainstTheEntriesOnDisk) {
  const std::string expected = std::string(GetParam().host_path) == "/"
                                   ? "/"
                                   : dir_.path() + GetParam().host_path;
  EXPECT_EQ(dos_.host_path(GetParam().dos_path), expected);
}

INSTANTIATE_TEST_SUITE_P(
    HostFiles, ResolveCases,
    ::testing::Values(ResolveCase{"DOCS\\LETTER.TXT", "/Docs/Letter.TXT"},
                      ResolveCase{"docs/letter.txt", "/Docs/Letter.TXT"},
                      ResolveCase{"C:DOCS\\LETTER.TXT", "/Docs/Letter.TXT"},
                      ResolveCase{"c:Docs\\Letter.TXT", "/Docs/Letter.TXT"},
                      ResolveCase{"Docs\\Vocra.dic", "/Docs/Vocra.dic"},
                      ResolveCase{"Docs\\vocra.DIC", "/Docs/vocra.DIC"},
                      ResolveCase{"DOCS\\vocra.dic", "/Docs/VOCRA.DIC"},
                      ResolveCase{"DOCS\\\xe9T\xe9.TXT", "/Docs/\xe9t\xe9.txt"},
                      ResolveCase{"DOCS\\\xc9T\xc9.TXT", "/Docs/\xc9T\xc9.TXT"},
                      ResolveCase{"DOCS\\user.dic", "/Docs/user.dic"},
                      ResolveCase{"NEW\\DOCS\\SUB", "/NEW/DOCS/SUB"},
                      ResolveCase{"DOCS\\LETTER.TXT\\MORE", "/Docs/Letter.TXT/MORE"},
                      ResolveCase{"DOCS\\\\.\\SUB\\\\X\\", "/Docs/Sub/x"},
                      ResolveCase{"DOCS\\SUB\\..\\..\\EMPTY", "/empty"},
                      ResolveCase{"", ""},
                      ResolveCase{"C:", ""},
                      ResolveCase{"C:\\", "/"},
                      ResolveCase{"c:/", "/"},
                      ResolveCase{"\\", "/"},
                      ResolveCase{"C:\\..\\..", "/"}));

TEST_F(ResolutionTest, AbsoluteDosPathFindsTheDirectoryWhateverItsCase) {
  EXPECT_EQ(dos_.host_path(dos_upper(dir_.path()) + "\\DOCS\\LETTER.TXT"), dir_.file("Docs/Letter.TXT"));
}

TEST_F(ResolutionTest, OtherDrivesNameNoDirectory) {
  for (const char* path : {"D:\\DOCS", "a:docs", "Z:"}) {
    EXPECT_EQ(dos_.host_path(path), std::nullopt) << path;
    EXPECT_FALSE(dos_.entry_exists(path)) << path;
  }
}

TEST_F(ResolutionTest, EntryOfAnyKindExists) {
  ASSERT_EQ(::mkdir(dir_.file("Docs/Sub/vocra.dic").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("nowhere", dir_.file("empty/VOCRA.DIC").c_str()), 0);
  const std::string base = dos_upper(dir_.path());
  EXPECT_TRUE(dos_.entry_exists(base + "\\DOCS\\VOCRA.DIC"));
  EXPECT_TRUE(dos_.entry_exists(base + "\\DOCS\\SUB\\VOCRA.DIC"));
  EXPECT_TRUE(dos_.entry_exists(base + "\\EMPTY\\VOCRA.DIC"));
  EXPECT_TRUE(dos_.entry_exists("DOCS"));
  EXPECT_FALSE(dos_.entry_exists(base + "\\VOCRA.DIC"));
  EXPECT_FALSE(dos_.entry_exists(base + "\\NONE\\VOCRA.DIC"));
}

TEST(HostFilesView, CurrentDirectoryIsTheWorkingDirectoryOnDriveC) {
  struct Case {
    const char* working_directory;
    char drive;
    const char* directory;
  };
  for (const Case& c : {Case{"/", 'C', ""}, Case{"/home/user/Work", 'C', "home\\user\\Work"},
                        Case{"/home/user/Work", 'c', "home\\user\\Work"}, Case{"/tmp/", 'C', "tmp"},
                        Case{"/home/user", 'D', ""}, Case{"/home/user", 'A', ""}}) {
    const HostDosView files(c.working_directory, std::nullopt);
    EXPECT_EQ(files.current_drive(), 'C');
    EXPECT_EQ(files.current_directory(c.drive), c.directory) << c.working_directory << " " << c.drive;
  }
}

TEST(HostFilesView, PathVariableUsesSemicolons) {
  struct Case {
    std::optional<std::string> host;
    std::optional<std::string> dos;
  };
  for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"", ""},
                        Case{"/usr/local/bin:/usr/bin:/bin", "/usr/local/bin;/usr/bin;/bin"},
                        Case{"/a::/b:", "/a;/b"}, Case{":/a", "/a"},
                        Case{"C:\\TOOLS;C:\\DOS", "C:\\TOOLS;C:\\DOS"}}) {
    EXPECT_EQ(HostDosView("/", c.host).path_variable(), c.dos) << c.host.value_or("(none)");
  }
}

}  // namespace
}  // namespace rizevevi
