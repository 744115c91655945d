// Whole runs on documents whose new file must carry more than their text:
// an ACL and extended attributes, or a name with no room for a new file
// beside it, or a file that cannot be renamed over at all. The document
// written back has what it had at the write-back, by a rename where one can
// serve and in place where none can.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/wrod_run.hpp"

namespace rizevevi::testing {
namespace {

std::optional<std::string> attribute(const std::string& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
  if (got < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(got));
  return value;
}

// An access ACL as the kernel stores it: a version, then (tag, permissions,
// id) entries in order of tag and id.
std::string access_acl(std::uint32_t reader_uid) {
  struct Entry {
    std::uint16_t tag, permissions;
    std::uint32_t id;
  };
  constexpr std::uint32_t no_id = 0xffffffff;
  const Entry entries[] = {
      {0x01, 6, no_id}, {0x02, 4, reader_uid}, {0x04, 4, no_id}, {0x10, 4, no_id}, {0x20, 0, no_id}};
  std::string bytes;
  const auto put = [&bytes](auto value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  put(std::uint32_t{2});
  for (const Entry& entry : entries) {
    put(entry.tag);
    put(entry.permissions);
    put(entry.id);
  }
  return bytes;
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The new document takes the ACL and the attributes the document has at the
// write-back, those given during the run among them; a user readable
// through the ACL stays so, and the group gains nothing.
TEST(Attributes, TheNewDocumentHasTheDocumentsAclAndExtendedAttributes) {
  for (const bool in_place : {false, true}) {
    SCOPED_TRACE(in_place ? "in place" : "by rename");
    WrodRun program;
    const std::string path = program.dir.file("doc.txt");
    if (in_place) {
      ASSERT_EQ(::link(path.c_str(), program.dir.file("second.txt").c_str()), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    const std::string acl = access_acl(54321);
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(path.c_str(), "user.origin", "letters", 7, 0) != 0) {
      GTEST_SKIP() << "the file system here keeps no ACL or attributes: " << std::strerror(errno);
    }
    program.terminal.at_wait([&] { ASSERT_EQ(::setxattr(path.c_str(), "user.checked", "no", 2, 0), 0); });
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({"doc.txt"}), exit_completed);
    EXPECT_EQ(program.dir.read("doc.txt"), WrodRun::corrected);
    EXPECT_EQ(attribute(path, "system.posix_acl_access"), acl);
    EXPECT_EQ(attribute(path, "user.origin"), "letters");
    EXPECT_EQ(attribute(path, "user.checked"), "no");
    EXPECT_EQ(mode_of(path), 0640u) << "the group bits are the ACL's mask";
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  }
}

// A file name of 248 bytes or more leaves no room for ".NAME.XXXXXX" in the
// directory: the copy in place serves.
TEST(LongNames, ADocumentWithNoRoomForANewFileBesideItIsCopiedInPlace) {
  for (const std::size_t length : {247, 248, 252, 255}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".txt";
    WrodRun program(name);
    program.terminal.type("Mword\r");
    EXPECT_EQ(program.run({name}), exit_completed);
    EXPECT_EQ(program.dir.read(name), WrodRun::corrected);
    EXPECT_EQ(program.dir.read(std::string(length - 4, 'n') + ".!S!"), WrodRun::document);
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
  }
}

// Nothing can be renamed over a file that another is mounted on.
TEST(BindMount, ADocumentThatCannotBeRenamedOverIsCopiedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "a bind mount needs root";
  WrodRun program;
  program.dir.write("mounted.txt", WrodRun::document);
  const std::string target = program.dir.file("doc.txt");
  if (::mount(program.dir.file("mounted.txt").c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "no bind mount here: " << std::strerror(errno);
  }
  program.terminal.type("Mword\r");
  const int status = program.run({"doc.txt"});
  const std::string written = program.dir.read("doc.txt");
  ::umount(target.c_str());
  EXPECT_EQ(status, exit_completed);
  EXPECT_EQ(written, WrodRun::corrected);
  EXPECT_EQ(program.dir.read("mounted.txt"), WrodRun::corrected);
  EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rizevevi::testing
