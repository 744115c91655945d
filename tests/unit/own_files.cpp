// The program's own files: made anew beside their target under a name no
// other file has, made anew under their own name whatever was left there,
// and removed only while they are still the file the program made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host_file_layer.hpp"
#include "platform/own_file.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

struct stat entry_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

class OwnFilesTest : public ::testing::Test {
 protected:
  TempDir dir_;
  HostFileLayer files_{dir_.path()};
};

TEST_F(OwnFilesTest, ANewFileBesideATargetHasANameOfItsOwn) {
  dir_.write("notes.txt", "old\n");
  std::vector<std::string> made;
  for (int i = 0; i < 3; ++i) {
    std::optional<CreatedFile> created = files_.create_beside("notes.txt");
    ASSERT_TRUE(created);
    const std::string name = created->host_path.substr(dir_.path().size() + 1);
    EXPECT_TRUE(name.starts_with(".notes.txt.")) << name;
    EXPECT_EQ(name.size(), std::string(".notes.txt.XXXXXX").size()) << name;
    EXPECT_EQ(entry_of(created->host_path).st_mode & 07777, 0600u);
    for (const std::string& earlier : made) EXPECT_NE(earlier, name);
    made.push_back(name);
  }
  EXPECT_EQ(dir_.read("notes.txt"), "old\n");
}

TEST_F(OwnFilesTest, NoNewFileWhereTheDirectoryHasNoRoomForIt) {
  EXPECT_FALSE(files_.create_beside("no-such-directory/notes.txt"));
  // ".NAME.XXXXXX" of a 249-byte name is longer than any file name may be.
  EXPECT_FALSE(files_.create_beside(std::string(249, 'n')));
  EXPECT_TRUE(files_.create_beside(std::string(247, 'n')));
}

// A link or a plain file left under the name is only a name: it goes, what
// it leads to keeps its text, and the file is made anew. A read-only file
// and a directory are refused, and stay.
TEST_F(OwnFilesTest, ALeftoverIsRemovedAndTheFileMadeAnew) {
  dir_.write("victim.txt", "precious\n");
  const struct {
    const char* name;
    int (*plant)(const std::string& victim, const std::string& name);
    bool made;
  } cases[] = {
      {"plain", [](const std::string&, const std::string&) { return 0; }, true},
      {"symbolic link",
       [](const std::string& v, const std::string& n) { return ::symlink(v.c_str(), n.c_str()); }, true},
      {"hard link", [](const std::string& v, const std::string& n) { return ::link(v.c_str(), n.c_str()); },
       true},
      {"read-only", [](const std::string&, const std::string& n) { return ::chmod(n.c_str(), 0444); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_.file("vocra.$$$");
    ::unlink(path.c_str());
    if (std::string(c.name) == "plain" || std::string(c.name) == "read-only")
      dir_.write("vocra.$$$", "left\n");
    ASSERT_EQ(c.plant(dir_.file("victim.txt"), path), 0);
    const std::unique_ptr<FileHandle> file = create_own_file(files_, "vocra.$$$", Locking::none);
    EXPECT_EQ(file != nullptr, c.made);
    if (file) {
      const struct stat made = entry_of(path);
      EXPECT_TRUE(S_ISREG(made.st_mode));
      EXPECT_EQ(made.st_nlink, 1u);
      EXPECT_EQ(made.st_mode & 07777, 0600u);
      EXPECT_EQ(dir_.read("vocra.$$$"), "");
    } else {
      EXPECT_EQ(dir_.read("vocra.$$$"), "left\n");
    }
    EXPECT_EQ(dir_.read("victim.txt"), "precious\n");
    ::chmod(path.c_str(), 0644);
  }
  ASSERT_EQ(::unlink(dir_.file("vocra.$$$").c_str()), 0);
  ASSERT_EQ(::mkdir(dir_.file("vocra.$$$").c_str(), 0755), 0);
  EXPECT_FALSE(create_own_file(files_, "vocra.$$$", Locking::none));
  EXPECT_TRUE(S_ISDIR(entry_of(dir_.file("vocra.$$$")).st_mode));
}

TEST_F(OwnFilesTest, OnlyTheFileMadeIsRemoved) {
  const std::unique_ptr<FileHandle> file = create_own_file(files_, "vocra.$$$", Locking::none);
  ASSERT_TRUE(file);
  const std::optional<FileStatus> made = file->status();
  ASSERT_TRUE(made);
  // Another file put under the name since stays.
  dir_.write("other", "someone else's\n");
  ASSERT_EQ(::rename(dir_.file("other").c_str(), dir_.file("vocra.$$$").c_str()), 0);
  EXPECT_FALSE(remove_own(files_, "vocra.$$$", *made));
  EXPECT_EQ(dir_.read("vocra.$$$"), "someone else's\n");
  // The file made, while it is under the name, goes.
  const std::unique_ptr<FileHandle> second = create_own_file(files_, "mine", Locking::none);
  ASSERT_TRUE(second);
  EXPECT_TRUE(remove_own(files_, "mine", *second->status()));
  EXPECT_FALSE(dir_.exists("mine"));
}

}  // namespace
}  // namespace rizevevi
