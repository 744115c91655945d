// A whole run that writes everything the program ever writes (the backup,
// vocra.$$$ over two pages, the document replaced, both dictionaries saved)
// repeated with each of its file operations failed in turn, once where the
// document is replaced by a rename and once where it has a second name and
// is copied in place. Whichever fails, the run ends as that failure must:
// in the banner of its exact message, or, where nothing is lost, as a run
// without it. Every file of the user is then old or new and whole, or the
// document is cut short with its old text whole in a read-only backup; and a
// second run, from another directory, keeps the last good text.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/fatal_exit.hpp"
#include "support/dos_text.hpp"
#include "support/fatal_banner.hpp"
#include "support/program_run.hpp"
#include "support/screen_colours.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {
namespace {

using Operation = FileFault::Operation;

// Twenty-four lines: more than the sixteen pieces of a page, so the second
// page has the second unknown word.
std::string lines_with(std::string_view first_unknown, std::string_view second_unknown) {
  std::string text;
  for (int line = 1; line <= 24; ++line) {
    if (line == 3) {
      text += "The " + std::string(first_unknown) + " is here.\n";
    } else if (line == 20) {
      text += "A " + std::string(second_unknown) + " is there.\n";
    } else {
      text += "This is a line.\n";
    }
  }
  return text;
}

const std::string old_document = crlf(lines_with("wrod", "zorp"));
const std::string new_document = crlf(lines_with("word", "zorp"));
// Old files with line feeds alone, so a rewritten one (CR LF) tells apart.
const std::string old_dictionary = "A\nHERE\nIS\nLINE\nTHE\nTHERE\nTHIS\nWORD\n";
const std::string new_dictionary = crlf(old_dictionary);
const std::string old_user_dictionary = "QUUX\n";
const std::string new_user_dictionary = "QUUX\r\nZORP\r\n";

// How the files are written back: the document by a rename or in place;
// with user_dictionary_in_place, the document by a rename and the user's own
// user.dic in place, in a directory that takes no new files, beside a
// vocra.dic that is only read, in such a directory along the PATH.
enum class WriteBack { by_rename, in_place, user_dictionary_in_place };

// Where the walk keeps the dictionaries: beside the document, or vocra.dic
// in words/ and user.dic in own/.
std::string dictionary_place(WriteBack write_back, std::string_view name) {
  if (write_back != WriteBack::user_dictionary_in_place) return std::string(name);
  return (name == "vocra.dic" ? "words/" : "own/") + std::string(name);
}

// vocra.dic as a completed run leaves it: rewritten, or as it was where it
// is only read.
const std::string& saved_dictionary(WriteBack write_back) {
  return write_back == WriteBack::user_dictionary_in_place ? old_dictionary : new_dictionary;
}

struct WalkRun : ProgramRun {
  WalkRun(WriteBack write_back, std::vector<FileFault> planned) {
    faults = std::move(planned);
    dir.write("doc.txt", old_document);
    if (write_back == WriteBack::user_dictionary_in_place) {
      for (const char* place : {"words", "own"}) {
        EXPECT_EQ(::mkdir(dir.file(place).c_str(), 0755), 0);
        fixed_directories.push_back(dir.file(place));
      }
      path_variable = dir.file("words");
      user_data_directory = dir.file("own");
    }
    dir.write(dictionary_place(write_back, "vocra.dic"), old_dictionary);
    dir.write(dictionary_place(write_back, "user.dic"), old_user_dictionary);
    // A second name keeps the document from being replaced by a rename.
    if (write_back == WriteBack::in_place) {
      EXPECT_EQ(::link(dir.file("doc.txt").c_str(), dir.file("second.txt").c_str()), 0);
    }
    terminal.type("Mword\r");
    terminal.type("A");
  }
  int run() { return ProgramRun::run({"doc.txt"}); }
};

// What the banner on the screen says after "FATAL ERROR: ", or nothing.
std::string banner_message(const Screen& screen) {
  std::string shown;
  for (int row = 4; row <= Screen::rows && !row_trimmed(screen, row).empty(); ++row) {
    shown += row_text(screen, row);
  }
  shown.erase(shown.find_last_not_of(' ') + 1);
  constexpr std::string_view prefix = "FATAL ERROR: ";
  return shown.starts_with(prefix) ? shown.substr(prefix.size()) : std::string();
}

// One fault point: the kth operation of its kind on one file. The files are
// named as the faults name them: the new file beside NAME is NAME.new.
struct Point {
  Operation operation;
  std::string file;
  int kth;
  // The check reads the literal 0 inside the defaulted comparison as a null pointer.
  auto operator<=>(const Point&) const = default;  // NOLINT(modernize-use-nullptr)
};

std::string describe(const Point& point) {
  return std::string(operation_name(point.operation)) + " " + point.file + " #" + std::to_string(point.kth);
}

constexpr std::string_view completes = "";  // the run ends as a run without the fault
const std::string access_document = "Unable To Access: doc.txt";
const std::string access_backup = "Unable To Access: doc.!S!";
const std::string access_temporary = "Unable To Access: vocra.$$$";
const std::string access_dictionary = "Unable To Access: vocra.dic";
const std::string access_user = "Unable To Access: user.dic";
const std::string write_error(disk_write_error);
const std::string incomplete_dictionary = "Unable to read entire dictionary";

// How each fault point must end. A point named with kth 0 stands for every
// one of its operation on its file that no other row names. Where nothing
// of the user's is lost the run goes on: a close or a flush of a file only
// read; a probe of a leftover under the program's own names (the creation
// is exclusive all the same); a new document that cannot be made, given
// the document's mode and attributes, or renamed (the copy in place
// serves); vocra.$$$ not removed at the end (the document holds its text).
std::map<Point, std::string_view> outcomes(WriteBack write_back) {
  std::map<Point, std::string_view> table{
      // Loading the dictionaries.
      {{Operation::open, "vocra.dic", 1}, access_dictionary},
      // Whether a save in place was cut short there, and the file as it
      // was loaded, so that the save knows it again.
      {{Operation::status, "vocra.dic", 1}, access_dictionary},
      {{Operation::status, "vocra.dic", 2}, access_dictionary},
      {{Operation::read, "vocra.dic", 0}, incomplete_dictionary},
      {{Operation::close, "vocra.dic", 0}, completes},
      // A user.dic the loading cannot open holds no words there: the save
      // reads it again.
      {{Operation::status, "user.dic", 1}, completes},
      {{Operation::open, "user.dic", 1}, completes},
      // A user.dic that cannot tell whether its save was cut short could
      // hand out the old words' copy as words.
      {{Operation::status, "user.dic", 2}, access_user},
      {{Operation::read, "user.dic", 0}, access_user},
      {{Operation::close, "user.dic", 0}, completes},
      // Before the backup: the probe for a run in this directory.
      {{Operation::lock, "vocra.$$$", 1}, access_temporary},
      // The document opened once, and its backup, made whole beside its
      // name and renamed into place. The document may be written, and
      // vocra.$$$ can be made: the write-back would refuse them, so nothing
      // is written before.
      {{Operation::open, "doc.txt", 1}, access_document},
      {{Operation::close, "doc.txt", 1}, completes},
      {{Operation::status, "vocra.$$$", 1}, completes},
      {{Operation::open, "doc.txt", 2}, access_document},
      {{Operation::status, "doc.txt", 1}, access_document},
      {{Operation::status, "doc.!S!", 1}, completes},
      {{Operation::open, "doc.!S!.new", 1}, access_backup},
      {{Operation::status, "doc.!S!.new", 1}, access_backup},
      {{Operation::permissions, "doc.!S!.new", 1}, access_backup},
      {{Operation::status, "doc.!S!.new", 2}, access_backup},
      {{Operation::read, "doc.txt", 0}, access_document},
      {{Operation::write, "doc.!S!.new", 0}, write_error},
      {{Operation::seek, "doc.txt", 1}, access_document},
      {{Operation::flush, "doc.!S!.new", 1}, write_error},
      {{Operation::rename, "doc.!S!", 1}, access_backup},
      // vocra.$$$ and the checking.
      {{Operation::status, "vocra.$$$", 2}, completes},
      {{Operation::open, "vocra.$$$", 1}, access_temporary},
      {{Operation::lock, "vocra.$$$", 2}, access_temporary},
      {{Operation::status, "vocra.$$$", 3}, access_temporary},
      {{Operation::write, "vocra.$$$", 0}, write_error},
      // The write-back: the document's reader closed, vocra.$$$ out of its
      // buffers and read again, the backup on the disk.
      {{Operation::flush, "doc.txt", 1}, completes},
      {{Operation::close, "doc.txt", 2}, completes},
      {{Operation::flush, "vocra.$$$", 1}, write_error},
      {{Operation::seek, "vocra.$$$", 1}, access_temporary},
      {{Operation::sync, "doc.!S!.new", 1}, write_error},
      {{Operation::open, "doc.txt", 3}, access_document},
      {{Operation::status, "doc.txt", 2}, access_document},
      {{Operation::read, "vocra.$$$", 0}, access_temporary},
      // The end of the write-back.
      {{Operation::close, "doc.!S!.new", 1}, write_error},
      {{Operation::status, "vocra.$$$", 4}, completes},
      {{Operation::remove, "vocra.$$$", 1}, completes},
      {{Operation::flush, "vocra.$$$", 2}, completes},
      {{Operation::close, "vocra.$$$", 1}, completes},
      // The dictionaries saved: each old file checked, a new one made beside it.
      {{Operation::open, "vocra.dic", 2}, access_dictionary},
      {{Operation::status, "vocra.dic", 3}, access_dictionary},
      {{Operation::open, "vocra.dic.new", 1}, access_dictionary},
      {{Operation::status, "vocra.dic.new", 1}, access_dictionary},
      {{Operation::permissions, "vocra.dic.new", 1}, access_dictionary},
      {{Operation::write, "vocra.dic.new", 0}, write_error},
      {{Operation::sync, "vocra.dic.new", 1}, write_error},
      {{Operation::flush, "vocra.dic.new", 1}, write_error},
      {{Operation::close, "vocra.dic.new", 1}, write_error},
      // One save at a time of a user.dic runs share; what it holds now
      // read again, then the old file checked, a new one made beside it.
      {{Operation::lock, "user.dic", 1}, access_user},
      {{Operation::status, "user.dic", 3}, access_user},
      {{Operation::open, "user.dic", 2}, access_user},
      {{Operation::status, "user.dic", 4}, access_user},
      {{Operation::open, "user.dic", 3}, access_user},
      {{Operation::status, "user.dic", 5}, access_user},
      {{Operation::open, "user.dic.new", 1}, access_user},
      {{Operation::status, "user.dic.new", 1}, access_user},
      {{Operation::permissions, "user.dic.new", 1}, access_user},
      {{Operation::write, "user.dic.new", 0}, write_error},
      {{Operation::sync, "user.dic.new", 1}, write_error},
      {{Operation::flush, "user.dic.new", 1}, write_error},
      {{Operation::close, "user.dic.new", 1}, write_error},
      // vocra.dic looked at again just before the rename: still the file loaded.
      {{Operation::status, "vocra.dic", 4}, access_dictionary},
      {{Operation::rename, "vocra.dic", 1}, access_dictionary},
      {{Operation::rename, "user.dic", 1}, access_user},
      {{Operation::sync, "vocra.dic", 1}, write_error},
      {{Operation::sync, "user.dic", 1}, write_error},
  };
  if (write_back != WriteBack::in_place) {
    table.merge(std::map<Point, std::string_view>{
        {{Operation::open, "doc.txt.new", 1}, completes},
        {{Operation::status, "doc.txt.new", 1}, completes},
        {{Operation::permissions, "doc.txt.new", 1}, completes},
        {{Operation::attributes, "doc.txt", 1}, completes},
        {{Operation::attributes, "doc.txt.new", 1}, completes},
        {{Operation::write, "doc.txt.new", 0}, write_error},
        {{Operation::sync, "doc.txt.new", 1}, write_error},
        {{Operation::flush, "doc.txt.new", 1}, write_error},
        {{Operation::close, "doc.txt.new", 1}, write_error},
        // An editor's save checked for once more, just before the rename.
        {{Operation::status, "doc.txt", 3}, access_document},
        {{Operation::rename, "doc.txt", 1}, completes},
        // The directory, so that the rename is on the disk.
        {{Operation::sync, "doc.txt", 1}, write_error},
        // The descriptor that showed the document could be written.
        {{Operation::close, "doc.txt", 3}, completes},
    });
  } else {
    table.merge(std::map<Point, std::string_view>{
        {{Operation::seek, "vocra.$$$", 2}, access_temporary},
        {{Operation::sync, "vocra.$$$", 1}, write_error},
        // The backup made read-only, on the disk, before the document is emptied.
        {{Operation::permissions, "doc.!S!.new", 2}, write_error},
        {{Operation::sync, "doc.!S!.new", 2}, write_error},
        {{Operation::truncate, "doc.txt", 1}, write_error},
        {{Operation::write, "doc.txt", 0}, write_error},
        {{Operation::sync, "doc.txt", 1}, write_error},
        {{Operation::flush, "doc.txt", 2}, write_error},
        {{Operation::close, "doc.txt", 3}, write_error},
        // The backup made writable again once the document is whole.
        {{Operation::permissions, "doc.!S!.new", 3}, access_backup},
    });
  }
  if (write_back == WriteBack::user_dictionary_in_place) {
    // user.dic rewritten where it is: the room reserved, the mark written,
    // the old text copied behind the room and on the disk, the new text
    // written over the old, on the disk, and the file cut behind it. A
    // failure anywhere gives the old text back.
    for (int kth = 1; kth <= 4; ++kth) {
      table[{Operation::write, "user.dic", kth}] = write_error;
      table[{Operation::sync, "user.dic", kth}] = write_error;
    }
    table[{Operation::reserve, "user.dic", 1}] = write_error;
    table[{Operation::truncate, "user.dic", 1}] = write_error;
    // The status that gives the old text's size, the copy's read, and the
    // close once the new text is whole.
    // The loading reads the user's own user.dic, then looks for one beside
    // vocra.dic (there is none): the save's looks at user.dic come one later.
    table[{Operation::status, "user.dic", 3}] = completes;
    for (int kth = 4; kth <= 6; ++kth) table[{Operation::status, "user.dic", kth}] = access_user;
    table[{Operation::status, "user.dic", 7}] = write_error;
    table[{Operation::read, "user.dic", 5}] = write_error;
    table[{Operation::close, "user.dic", 3}] = write_error;
  }
  return table;
}

void expect_exit_screen(const Screen& screen) {
  for (int row = 1; row <= Screen::rows; ++row) {
    EXPECT_EQ(row_trimmed(screen, row), "") << dump(screen);
    EXPECT_TRUE(has_attribute(screen, 1, row, Screen::columns, light_grey_on_black)) << "row " << row;
  }
  EXPECT_TRUE(screen.cursor_visible());
  EXPECT_EQ(screen.cursor_start_line, 6);
}

void expect_one_of(const TempDir& dir, const char* name, const std::string& before,
                   const std::string& after) {
  ASSERT_TRUE(dir.exists(name)) << name;
  const std::string now = dir.read(name);
  EXPECT_TRUE(now == before || now == after) << name << " is neither old nor new, whole:\n" << now;
}

bool writable(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

// The old text survives: the document is old or new and whole, or cut short
// with the old text whole in a backup that no run may make again.
void expect_last_good_text(const TempDir& dir) {
  const std::string document = dir.read("doc.txt");
  if (document == old_document || document == new_document) return;
  EXPECT_EQ(dir.read("doc.!S!"), old_document) << "the document is cut short: " << document;
  EXPECT_FALSE(writable(dir.file("doc.!S!"))) << "a later run may make the backup again";
}

// The clean run's operations, each with its place among those of its kind
// (the fault's nth) and on its file (the table's kth).
struct Walk {
  std::vector<std::pair<int, Point>> points;
  std::map<Operation, int> counts;
};

const Walk& walk_of(WriteBack write_back) {
  static std::map<WriteBack, Walk> walks;
  auto found = walks.find(write_back);
  if (found != walks.end()) return found->second;
  WalkRun clean(write_back, {});
  EXPECT_EQ(clean.run(), exit_completed) << dump(clean.screen());
  Walk walk;
  std::map<std::pair<Operation, std::string>, int> per_file;
  for (const FaultPlan::Asked& asked : clean.faults_met().log()) {
    std::string file = asked.host_path.substr(clean.dir.path().size() + 1);
    // The dictionaries go by their names wherever they stand.
    for (const std::string_view place : {"words/", "own/"}) {
      if (file.starts_with(place)) file.erase(0, place.size());
    }
    const int nth = ++walk.counts[asked.operation];
    const int kth = ++per_file[{asked.operation, file}];
    walk.points.push_back({nth, {asked.operation, std::move(file), kth}});
  }
  return walks.emplace(write_back, std::move(walk)).first->second;
}

std::string_view expected_outcome(WriteBack write_back, const Point& point) {
  const std::map<Point, std::string_view> table = outcomes(write_back);
  if (const auto exact = table.find(point); exact != table.end()) return exact->second;
  const auto any = table.find({point.operation, point.file, 0});
  if (any != table.end()) return any->second;
  ADD_FAILURE() << "no outcome is named for " << describe(point);
  return completes;
}

std::string name_of(WriteBack write_back) {
  switch (write_back) {
    case WriteBack::by_rename:
      return "ByRename";
    case WriteBack::in_place:
      return "InPlace";
    case WriteBack::user_dictionary_in_place:
      return "UserDictionaryInPlace";
  }
  return "";
}

class FaultWalk : public ::testing::TestWithParam<WriteBack> {};

TEST_P(FaultWalk, WithoutFaultsWritesEverything) {
  WalkRun clean(GetParam(), {});
  ASSERT_EQ(clean.run(), exit_completed) << dump(clean.screen());
  expect_exit_screen(clean.screen());
  EXPECT_EQ(clean.dir.read("doc.txt"), new_document);
  EXPECT_EQ(clean.dir.read("doc.!S!"), old_document);
  EXPECT_TRUE(writable(clean.dir.file("doc.!S!")));
  EXPECT_EQ(clean.dir.read(dictionary_place(GetParam(), "vocra.dic")), saved_dictionary(GetParam()));
  EXPECT_EQ(clean.dir.read(dictionary_place(GetParam(), "user.dic")), new_user_dictionary);
  EXPECT_FALSE(clean.dir.exists("vocra.$$$"));
  EXPECT_EQ(clean.terminal.keys_left(), 0u);
  const Walk& walk = walk_of(GetParam());
  std::cout << "fault walk " << name_of(GetParam()) << ": " << walk.points.size() << " fault points\n";
  // Each row the walk meets, with how it must end.
  std::map<Point, int> rows;
  for (const auto& [nth, point] : walk.points) ++rows[point];
  for (const auto& [point, times] : rows) {
    const std::string_view outcome = expected_outcome(GetParam(), point);
    std::cout << "  " << describe(point)
              << (times > 1 ? " (" + std::to_string(times) + " times)" : std::string()) << ": "
              << (outcome.empty() ? std::string("completes") : std::string(outcome)) << "\n";
  }
  RecordProperty("fault_points", static_cast<int>(walk.points.size()));
}

TEST_P(FaultWalk, EachFailureEndsAsItMustWithTheLastGoodTextKept) {
  const WriteBack write_back = GetParam();
  for (const auto& [nth, point] : walk_of(write_back).points) {
    SCOPED_TRACE(describe(point) + " (" + std::string(operation_name(point.operation)) + " " +
                 std::to_string(nth) + ")");
    WalkRun program(write_back, {{point.operation, "", nth}});
    int status = -1;
    try {
      status = program.run();
    } catch (const ScriptExhausted& exhausted) {
      ADD_FAILURE() << "the run asked for more keys than the run without faults:\n" << dump(exhausted.screen);
      continue;
    }
    ASSERT_EQ(program.faults_met().failed_paths().size(), 1u);
    const std::string_view outcome = expected_outcome(write_back, point);
    const std::string main_place = dictionary_place(write_back, "vocra.dic");
    const std::string user_place = dictionary_place(write_back, "user.dic");
    if (outcome.empty()) {
      EXPECT_EQ(status, exit_completed) << banner_message(program.screen());
      expect_exit_screen(program.screen());
      EXPECT_EQ(program.dir.read("doc.txt"), new_document);
      EXPECT_EQ(program.dir.read(main_place), saved_dictionary(write_back));
      EXPECT_EQ(program.dir.read(user_place), new_user_dictionary);
      EXPECT_TRUE(writable(program.dir.file("doc.!S!")));
    } else {
      EXPECT_EQ(status, exit_fatal);
      expect_fatal_banner(program.screen(), std::string(outcome));
      expect_one_of(program.dir, main_place.c_str(), old_dictionary, new_dictionary);
      expect_one_of(program.dir, user_place.c_str(), old_user_dictionary, new_user_dictionary);
    }
    expect_last_good_text(program.dir);
    if (program.dir.exists("doc.!S!") && program.dir.read("doc.txt") != old_document) {
      EXPECT_EQ(program.dir.read("doc.!S!"), old_document);
    }
    EXPECT_EQ(program.dir.hidden_names(), std::vector<std::string>{});
    if (write_back == WriteBack::user_dictionary_in_place) {
      EXPECT_EQ(program.dir.hidden_names("words"), std::vector<std::string>{});
      EXPECT_EQ(program.dir.hidden_names("own"), std::vector<std::string>{});
    }
    EXPECT_EQ(program.blocks_left(), 0u);
    EXPECT_TRUE(program.terminal_given_back());

    // A second run on the document, from another directory, that keeps the
    // text it finds (Q): the last good text is still there after it.
    ASSERT_EQ(::mkdir(program.dir.file("elsewhere").c_str(), 0755), 0);
    program.dir.write("elsewhere/vocra.dic", old_dictionary);
    ProgramRun next;
    next.working_directory = program.dir.file("elsewhere");
    next.terminal.type("Q");
    next.run({"../doc.txt"});
    expect_last_good_text(program.dir);

    // A run that reads the dictionaries where the walk left them finds
    // every word, of the old text or of the new.
    ASSERT_EQ(::mkdir(program.dir.file("listing").c_str(), 0755), 0);
    ProgramRun listing;
    listing.working_directory = program.dir.file("listing");
    listing.path_variable =
        program.dir.file(write_back == WriteBack::user_dictionary_in_place ? "words" : "");
    if (write_back == WriteBack::user_dictionary_in_place) {
      // vocra.dic only read, as in the walk's run: user.dic is the user's own.
      listing.fixed_directories.push_back(program.dir.file("words"));
      listing.user_data_directory = program.dir.file("own");
    }
    listing.standard_input = "zorp quux wrod\n";
    EXPECT_EQ(listing.run({"--list"}), exit_completed) << listing.standard_error();
    const std::string main_now = program.dir.read(main_place);
    const std::string user_now = program.dir.read(user_place);
    EXPECT_TRUE(main_now == old_dictionary || main_now == new_dictionary) << main_now;
    EXPECT_EQ(std::count(main_now.begin(), main_now.end(), '\n'), 8);
    const auto user_words = std::count(user_now.begin(), user_now.end(), '\n');
    EXPECT_TRUE(user_now == old_user_dictionary || user_now == new_user_dictionary) << user_now;
    EXPECT_EQ(listing.standard_output(), user_words == 2 ? "wrod\n" : "zorp\nwrod\n");
  }
}

INSTANTIATE_TEST_SUITE_P(WriteBacks, FaultWalk,
                         ::testing::Values(WriteBack::by_rename, WriteBack::in_place,
                                           WriteBack::user_dictionary_in_place),
                         [](const auto& walk) { return name_of(walk.param); });

}  // namespace
}  // namespace rizevevi::testing
