// The host file layer: open modes, read-only files, directories, calls a
// signal interrupts, replacing a file, and the failing file layer's fault plan.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/host_file_layer.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

mode_t permissions(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class HostFilesTest : public ::testing::Test {
 protected:
  std::optional<std::string> read_through(std::string_view name, OpenMode mode) {
    auto stream = files_.open(name, mode);
    if (!stream) return std::nullopt;
    std::string text;
    while (auto piece = stream->read_line(200)) text += *piece;
    return text;
  }

  TempDir dir_;
  HostFileLayer files_{dir_.path()};
};

struct OpenCase {
  const char* label;
  OpenMode mode;
  bool file_exists;
  bool opens;
  const char* text_after;  // the file's bytes after open and close; nullptr: no file
};

class OpenCases : public HostFilesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCases, OpensAsTheModeSays) {
  const OpenCase& c = GetParam();
  if (c.file_exists) dir_.write("doc.txt", "old\r\n");
  auto stream = files_.open("doc.txt", c.mode);
  EXPECT_EQ(stream.has_value(), c.opens);
  if (stream) {
    EXPECT_TRUE(stream->close());
  }
  if (c.text_after == nullptr) {
    EXPECT_FALSE(files_.exists("doc.txt"));
  } else {
    EXPECT_EQ(dir_.read("doc.txt"), c.text_after);
  }
}

INSTANTIATE_TEST_SUITE_P(
    HostFiles, OpenCases,
    ::testing::Values(OpenCase{"read_existing", OpenMode::read, true, true, "old\r\n"},
                      OpenCase{"read_missing", OpenMode::read, false, false, nullptr},
                      OpenCase{"read_write_existing", OpenMode::read_write, true, true, "old\r\n"},
                      OpenCase{"read_write_missing", OpenMode::read_write, false, false, nullptr},
                      OpenCase{"create_existing_empties", OpenMode::create, true, true, ""},
                      OpenCase{"create_missing_creates", OpenMode::create, false, true, ""}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(HostFilesTest, ReadWriteStreamReadsTheFile) {
  dir_.write("vocra.dic", "A\r\nB\n");
  EXPECT_EQ(read_through("vocra.dic", OpenMode::read_write), "A\nB\n");
}

struct PermissionCase {
  mode_t mode;
  bool writable;
};

class PermissionCases : public HostFilesTest, public ::testing::WithParamInterface<PermissionCase> {};

// The tests may well run as root, who could write anything: the write bits
// alone must decide.
TEST_P(PermissionCases, WriteBitsDecideWhetherAFileIsReadOnly) {
  const auto [mode, writable] = GetParam();
  dir_.write("doc.txt", "keep\n");
  ASSERT_EQ(::chmod(dir_.file("doc.txt").c_str(), mode), 0);
  EXPECT_EQ(files_.open("doc.txt", OpenMode::read_write).has_value(), writable);
  EXPECT_EQ(files_.open("doc.txt", OpenMode::create).has_value(), writable);
  if (!writable) {
    EXPECT_EQ(dir_.read("doc.txt"), "keep\n");
  }
  if (mode & 0400) {
    EXPECT_TRUE(files_.open("doc.txt", OpenMode::read));
  }
}

INSTANTIATE_TEST_SUITE_P(HostFiles, PermissionCases,
                         ::testing::Values(PermissionCase{0444, false}, PermissionCase{0400, false},
                                           PermissionCase{0000, false}, PermissionCase{0644, true},
                                           PermissionCase{0464, true}, PermissionCase{0446, true}));

// Nothing but a regular file is opened, and a FIFO is refused at once
// rather than waited on.
TEST_F(HostFilesTest, OnlyARegularFileIsAStream) {
  ASSERT_EQ(::mkdir(dir_.file("VOCRA.DIC").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(dir_.file("held.txt").c_str(), 0644), 0);
  for (const char* name : {"VOCRA.DIC", "held.txt", "/dev/zero"}) {
    for (const OpenMode mode : {OpenMode::read, OpenMode::read_write, OpenMode::write_existing,
                                OpenMode::create, OpenMode::create_own}) {
      EXPECT_FALSE(files_.open(name, mode)) << name << " " << static_cast<int>(mode);
    }
  }
}

// Whether the thread is asleep, as one blocked in a call is.
bool asleep(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string fields;
  std::getline(stat, fields);
  // The state follows the name, which is in parentheses.
  const std::size_t name_end = fields.rfind(')');
  return name_end != std::string::npos && fields.substr(name_end + 1, 3) == " S ";
}

// Interrupts the thread that makes it with SIGUSR1, caught without
// SA_RESTART as the terminal catches the signals that end a run, again and
// again (one may come before the call blocks) until it is destroyed. Should
// the interrupted call be retried rather than fail, `release` lets it go on
// instead, once the thread has been found asleep at many signals, so that
// the fault fails the test rather than hanging it, however slowly a loaded
// machine brings the thread to its call; `release` says whether it let the
// call go on, and is tried until it does.
class Interrupter {
 public:
  explicit Interrupter(std::function<bool()> release) : target_(pthread_self()), target_id_(::gettid()) {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &old_action_);
    thread_ = std::jthread([this, release = std::move(release)](const std::stop_token& stop) {
      constexpr int signals_asleep_before_release = 500;
      bool released = false;
      for (int sent_asleep = 0; !stop.stop_requested();) {
        if (sent_asleep < signals_asleep_before_release) {
          if (asleep(target_id_)) ++sent_asleep;
          pthread_kill(target_, SIGUSR1);
        } else if (!released) {
          released = release();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  }
  Interrupter(const Interrupter&) = delete;
  Interrupter& operator=(const Interrupter&) = delete;
  ~Interrupter() {
    thread_.request_stop();
    thread_.join();
    sigaction(SIGUSR1, &old_action_, nullptr);
  }

 private:
  pthread_t target_;
  pid_t target_id_;
  struct sigaction old_action_ {};
  std::jthread thread_;
};

// Only a signal that ends the run interrupts a call: an open it cuts short
// (of a FIFO nobody writes, here) fails instead of waiting on.
TEST_F(HostFilesTest, OpenInterruptedByASignalFails) {
  const std::string fifo = dir_.file("doc.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  UniqueFd writer;
  std::optional<TextStream> stream;
  {
    Interrupter interrupter([&] {
      writer = UniqueFd(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
      return writer.get() >= 0;
    });
    stream = files_.open("doc.txt", OpenMode::read);
  }
  EXPECT_FALSE(stream.has_value());
}

// A read it cuts short (of a FIFO whose writer says nothing) is a read
// failure, not a retry.
TEST_F(HostFilesTest, ReadInterruptedByASignalIsAReadFailure) {
  const std::string fifo = dir_.file("doc.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const UniqueFd writer(::open(fifo.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_GE(writer.get(), 0);
  // The layer refuses a FIFO: the stream is put over one directly.
  auto stream = std::optional(TextStream(
      std::make_unique<HostFileHandle>(UniqueFd(::open(fifo.c_str(), O_RDONLY | O_CLOEXEC))), fifo));
  std::optional<std::string> piece;
  {
    Interrupter interrupter([&] { return ::write(writer.get(), "late\n", 5) == 5; });
    piece = stream->read_line(200);
  }
  EXPECT_EQ(piece, std::nullopt);
  EXPECT_TRUE(stream->read_failed());
}

TEST_F(HostFilesTest, RelativePathsAreTakenFromTheWorkingDirectory) {
  TempDir other;
  other.write("doc.txt", "other\n");
  dir_.write("doc.txt", "mine\n");
  HostFileLayer other_files(other.path());
  EXPECT_EQ(read_through("doc.txt", OpenMode::read), "mine\n");
  EXPECT_EQ(read_through("./doc.txt", OpenMode::read), "mine\n");
  auto created = other_files.open("new.txt", OpenMode::create);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->host_path(), other.file("new.txt"));
  EXPECT_FALSE(files_.exists("new.txt"));
  EXPECT_TRUE(other_files.exists("new.txt"));
}

TEST_F(HostFilesTest, AbsoluteJoinsOnlyRelativePaths) {
  EXPECT_EQ(files_.absolute("/etc/x"), "/etc/x");
  EXPECT_EQ(files_.absolute("a/b"), dir_.path() + "/a/b");
  EXPECT_EQ(HostFileLayer("/").absolute("a"), "/a");
  EXPECT_EQ(HostFileLayer("/work/").absolute("a"), "/work/a");
}

TEST_F(HostFilesTest, RemoveDeletesAFileOnce) {
  dir_.write("vocra.$$$", "x");
  EXPECT_TRUE(files_.remove("vocra.$$$"));
  EXPECT_FALSE(files_.exists("vocra.$$$"));
  EXPECT_FALSE(files_.remove("vocra.$$$"));
}

// A file as a replace case finds or leaves it: its bytes and permissions.
struct FileState {
  std::string bytes;
  mode_t mode;
};

struct ReplaceCase {
  const char* name;
  std::optional<FileState> new_file, old_file;
  bool replaced;
  FileState target_after;
};

class ReplaceCases : public HostFilesTest, public ::testing::WithParamInterface<ReplaceCase> {};

// The new file takes the target's place with its own bytes and mode, which
// its maker gave it; without a new file the target stays as it was.
TEST_P(ReplaceCases, PutsTheNewFileInTheTargetsPlace) {
  const ReplaceCase& c = GetParam();
  for (const auto& [name, state] : {std::pair{"doc.new", c.new_file}, std::pair{"doc.txt", c.old_file}}) {
    if (!state) continue;
    dir_.write(name, state->bytes);
    ASSERT_EQ(::chmod(dir_.file(name).c_str(), state->mode), 0) << name;
  }
  EXPECT_EQ(files_.replace("doc.new", "doc.txt"), c.replaced);
  EXPECT_EQ(dir_.read("doc.txt"), c.target_after.bytes);
  EXPECT_EQ(permissions(dir_.file("doc.txt")), c.target_after.mode);
  EXPECT_FALSE(files_.exists("doc.new"));
}

INSTANTIATE_TEST_SUITE_P(
    HostFiles, ReplaceCases,
    ::testing::Values(
        ReplaceCase{"the_new_files_own_mode",
                    FileState{"new\r\n", 0640},
                    FileState{"old\r\n", 0600},
                    true,
                    {"new\r\n", 0640}},
        ReplaceCase{"no_target_keeps_the_new_files_own",
                    FileState{"A\r\n", 0604},
                    std::nullopt,
                    true,
                    {"A\r\n", 0604}},
        ReplaceCase{"missing_new_file_fails", std::nullopt, FileState{"old", 0644}, false, {"old", 0644}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(HostFilesTest, RenameFaultLeavesBothFiles) {
  FailingFileLayer files(dir_.path());
  files.faults().add({FileFault::Operation::rename, "doc.txt", 1});
  dir_.write("doc.new", "new");
  dir_.write("doc.txt", "old");
  EXPECT_FALSE(files.replace("doc.new", "doc.txt"));
  EXPECT_EQ(dir_.read("doc.new"), "new");
  EXPECT_EQ(dir_.read("doc.txt"), "old");
  EXPECT_TRUE(files.replace("doc.new", "doc.txt"));
}

TEST(FaultPlanRules, FailTheNthMatchingOperation) {
  using Op = FileFault::Operation;
  struct Case {
    const char* label;
    FileFault fault;
    std::vector<bool> expected;  // for opening a, b, a, b, b
  };
  for (const Case& c : {Case{"second_b", {Op::open, "b.txt", 2}, {false, false, false, true, false}},
                        Case{"every_b", {Op::open, "b.txt", 0}, {false, true, false, true, true}},
                        Case{"third_of_any", {Op::open, "", 3}, {false, false, true, false, false}},
                        Case{"other_operation", {Op::write, "", 0}, {false, false, false, false, false}},
                        Case{"suffix_of_path", {Op::open, ".txt", 1}, {true, false, false, false, false}}}) {
    TempDir dir;
    FailingFileLayer files(dir.path());
    files.faults().add(c.fault);
    std::vector<bool> failed;
    for (const char* name : {"a.txt", "b.txt", "a.txt", "b.txt", "b.txt"}) {
      failed.push_back(!files.open(name, OpenMode::create).has_value());
    }
    EXPECT_EQ(failed, c.expected) << c.label;
  }
}

// An action stands in for another program: it runs once, just before the
// operation it names, and the operation then goes ahead on what it left.
TEST(FaultPlanRules, ActionRunsBeforeTheNthMatchingOperationWhichGoesAhead) {
  TempDir dir;
  FailingFileLayer files(dir.path());
  std::vector<bool> doc_existed;
  files.faults().add({FileFault::Operation::open, "doc.txt", 2, EIO, [&] {
                        doc_existed.push_back(dir.exists("doc.txt"));
                        dir.write("doc.txt", "written by another program");
                      }});
  EXPECT_FALSE(files.open("doc.txt", OpenMode::read).has_value());
  std::optional<TextStream> second = files.open("doc.txt", OpenMode::read);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->read_line(100), "written by another program");
  EXPECT_TRUE(files.open("doc.txt", OpenMode::read).has_value());
  EXPECT_EQ(doc_existed, std::vector<bool>{false});
  EXPECT_EQ(files.faults().failed_paths(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rizevevi
