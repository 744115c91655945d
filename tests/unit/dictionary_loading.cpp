// vocra.dic and user.dic: the line rules, the limits, the user words and the
// additions that find no room, the refusals at start-up, and the write-back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "dictionary/word_additions.hpp"
#include "dictionary/word_lookup.hpp"
#include "platform/fatal_exit.hpp"
#include "support/dictionary_setup.hpp"
#include "support/dos_text.hpp"
#include "support/temp_dir.hpp"
#include "support/text_lines.hpp"

namespace rizevevi {
namespace {

// Reads the fixture in binary, so line ends, Ctrl-Z and zero bytes arrive unchanged. A file that
// cannot be opened fails the test but does not stop it: the caller goes on with an empty string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(RIZEVEVI_FIXTURES) + "/dictionary/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mask drops the file type bits that st_mode also carries, leaving plain values such as 0640
// to compare with. stat follows links, so for a link this is the mode of the file it leads to.
mode_t permissions(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Base of the tests here. The failure helpers turn a FatalError into its message, so that a test
// can compare the message and then go on to examine the files the failed call left behind.
class DictionaryFiles : public testing::DictionarySetup {
 protected:
  // The message of the fatal error the call ends with; "" when it returns.
  template <typename Call>
  std::string failure_of(Call call) {
    // Only FatalError is caught. Any other exception passes through and fails the test under
    // GoogleTest.
    try {
      call();
    } catch (const FatalError& failure) {
      return failure.message;
    }
    // The empty string stands for "no fatal error", which is how a test states that a save must
    // succeed: save_failure() compared with "".
    return "";
  }
  std::string load_failure() {
    return failure_of([this] { load(); });
  }
  std::string save_failure() {
    return failure_of([this] { save(); });
  }

  // Copies the list into strings, in list order, so that it can be compared with a literal vector.
  // The order matters, because the write-back follows it.
  std::vector<std::string> user_words() const {
    return {dictionaries.user_words.words().begin(), dictionaries.user_words.words().end()};
  }
};

// A line of 100 characters, as the main dictionary of the save case
// dictionary_lines_line_100 holds one.
std::string hundred_characters() {
  std::string line;
  // Each turn adds ten characters, "LINE000XXX" to "LINE009XXX". A cut after 78 falls inside the
  // eighth piece: the first part ends in "LINE007X" and the other 22 characters begin with "XX".
  for (int i = 0; i < 10; ++i) line += "LINE00" + std::to_string(i) + "XXX";
  return line;
}

// The words of a file of CR LF lines, as a save writes them.
std::vector<std::string> crlf_words(std::string_view file) {
  std::vector<std::string> words;
  for (std::size_t end; (end = file.find("\r\n")) != std::string_view::npos; file.remove_prefix(end + 2)) {
    words.emplace_back(file.substr(0, end));
  }
  return words;
}

// Only a zero byte cuts a word short and only LF and CR end a line: every
// other control byte, 0x01 to 0x1F and Ctrl-Z among them, is part of the
// word it stands in, as the lookup and the save see it. The user.dic lines
// come in the other order, so that those of 0x1B to 0x1F are read as plain
// lines before the first that needs the text-mode rules.
TEST_F(DictionaryFiles, ControlBytesInsideMainDictionaryLinesStayInTheirWords) {
  const std::string file = fixture("control_bytes_inside_lines.dic");
  dir.write("vocra.dic", file);
  load();
  EXPECT_EQ(main_words(), crlf_words(file));
  EXPECT_FALSE(known("AB"));
  for (const std::string& word : crlf_words(file)) EXPECT_TRUE(known(word)) << ::testing::PrintToString(word);
  dictionaries.dictionary_modified = true;
  save();
  EXPECT_EQ(dir.read("vocra.dic"), file);
}

TEST_F(DictionaryFiles, ControlBytesInsideUserDictionaryLinesStayInTheirWords) {
  const std::string file = fixture("control_bytes_inside_user_lines.dic");
  dir.write("vocra.dic", "A\r\n");
  dir.write("user.dic", file);
  load();
  EXPECT_EQ(user_words(), crlf_words(file));
  EXPECT_FALSE(known("AB"));
  for (const std::string& word : crlf_words(file)) EXPECT_TRUE(known(word)) << ::testing::PrintToString(word);
  ASSERT_EQ(add_user_word(dictionaries, "NEW"), Addition::added);
  save();
  EXPECT_EQ(dir.read("user.dic"), file + "NEW\r\n");
}

// `count` distinct words of eight letters, one a line.
std::string words_file(int count) {
  return testing::numbered_lines(1'000'000, 1'000'000 + count - 1, "W", "\r\n");
}

TEST_F(DictionaryFiles, FullDictionaryLoads) {
  dir.write("vocra.dic", words_file(max_dictionary_words));
  load();
  EXPECT_EQ(dictionaries.main_dictionary.size(), 150'000u);
  const std::vector<std::string> words = main_words();
  EXPECT_EQ(words.front(), "W1000000");
  EXPECT_EQ(words.back(), "W1149999");
}

TEST_F(DictionaryFiles, OneLineMoreThanTheLimitIsRefused) {
  for (const std::string& extra : {std::string("W2000000\r\n"), std::string("\r\n"), std::string("X")}) {
    dir.write("vocra.dic", words_file(max_dictionary_words) + extra);
    EXPECT_EQ(load_failure(), "Unable to read entire dictionary") << extra.size();
  }
}

// 23,076 words of 77 characters and one of 71 need exactly the 1,800,000
// bytes of the text block, terminators included.
TEST_F(DictionaryFiles, WordsThatNeedMoreThanTheTextBlockAreRefused) {
  std::string text;
  // Each word takes 78 bytes with its terminator, so 23,076 of them use 1,799,928 and leave 72. A
  // last word of 71 needs exactly 72 and fits; one of 72 needs 73 and does not. Words repeat every
  // 26 lines, which is harmless because the loading counts lines, not distinct words.
  for (int i = 0; i < 23'076; ++i) text += std::string(77, static_cast<char>('A' + i % 26)) + "\n";
  for (const auto& [last_length, fits] : {std::pair{71, true}, std::pair{72, false}}) {
    dir.write("vocra.dic", text + std::string(static_cast<std::size_t>(last_length), 'Z') + "\n");
    if (fits) {
      load();
      EXPECT_EQ(dictionaries.main_dictionary.size(), 23'077u);
      EXPECT_EQ(main_words().back(), std::string(71, 'Z'));
    } else {
      EXPECT_EQ(load_failure(), "Unable to read entire dictionary");
    }
  }
}

TEST_F(DictionaryFiles, MainDictionaryThatCannotBeUsedIsRefused) {
  struct Case {
    const char* label;
    void (*prepare)(const TempDir&, FailingFileLayer&);
    const char* message;
  };
  const Case cases[] = {
      {"missing", [](const TempDir&, FailingFileLayer&) {}, "Unable To Access: vocra.dic"},
      {"open error",
       [](const TempDir& d, FailingFileLayer& f) {
         d.write("vocra.dic", "A\r\n");
         f.faults().add({FileFault::Operation::open, "vocra.dic", 1});
       },
       "Unable To Access: vocra.dic"},
      {"a directory", [](const TempDir& d, FailingFileLayer&) { ::mkdir(d.file("VOCRA.DIC").c_str(), 0755); },
       "Unable To Access: vocra.dic"},
      {"read error",
       [](const TempDir& d, FailingFileLayer& f) {
         d.write("vocra.dic", "A\r\nB\r\n");
         f.faults().add({FileFault::Operation::read, "vocra.dic", 2});
       },
       "Unable to read entire dictionary"},
      {"user.dic read error",
       [](const TempDir& d, FailingFileLayer& f) {
         d.write("vocra.dic", "A\r\n");
         d.write("user.dic", "B\r\nC\r\n");
         f.faults().add({FileFault::Operation::read, "user.dic", 2});
       },
       "Unable To Access: user.dic"},
  };
  for (const Case& c : cases) {
    TempDir d;
    FailingFileLayer f(d.path());
    const HostDosView dos_of_d(d.path(), std::nullopt);
    c.prepare(d, f);
    Dictionaries fresh(store);
    std::string message;
    try {
      static_cast<void>(load_dictionaries(f, dos_of_d, fresh));
    } catch (const FatalError& failure) {
      message = failure.message;
    }
    EXPECT_EQ(message, c.message) << c.label;
  }
}

TEST_F(DictionaryFiles, UserDictionaryMissingLeavesNothingToWrite) {
  dir.write("vocra.dic", "A\r\n");
  // Set beforehand to show that the loading clears the flag itself and does not merely leave it
  // alone.
  dictionaries.dictionary_modified = true;
  load();
  EXPECT_FALSE(dictionaries.dictionary_modified);
  EXPECT_EQ(dictionaries.user_words.size(), 0u);
  // The path is set even though the file is missing, so a later save knows where to create it.
  // Nine characters are the backslash and "user.dic".
  EXPECT_EQ(dictionaries.user_dictionary_path.substr(dictionaries.user_dictionary_path.size() - 9),
            "\\user.dic");
}

// Any line taken from user.dic, even a blank one, sets the modified flag, so a run that adds
// nothing still goes through the save.
TEST_F(DictionaryFiles, OneLineOfUserDictionaryAsksForTheWriteBack) {
  dir.write("vocra.dic", "A\r\n");
  dir.write("user.dic", "\r\n");
  load();
  EXPECT_TRUE(dictionaries.dictionary_modified);
  EXPECT_EQ(user_words(), std::vector<std::string>{""});
}

// A word added longer than one read comes back at the next start as two.
TEST_F(DictionaryFiles, LongUserLineLoadsAsTwoWordsAndIsWrittenBackAsTwoLines) {
  dir.write("vocra.dic", "A\r\n");
  dir.write("user.dic", hundred_characters() + "\r\nB\r\n");
  load();
  const std::string line = hundred_characters();
  EXPECT_EQ(user_words(), (std::vector<std::string>{line.substr(0, 78), line.substr(78), "B"}));
  // No word was added: the loaded user lines alone ask for this save, and it makes the split of
  // the long line permanent.
  save();
  EXPECT_EQ(dir.read("user.dic"), line.substr(0, 78) + "\r\n" + line.substr(78) + "\r\nB\r\n");
}

TEST_F(DictionaryFiles, DictionariesReachedThroughLinksAreRewrittenWhereTheLinksLead) {
  ASSERT_EQ(::mkdir(dir.file("real").c_str(), 0755), 0);
  dir.write("real/vocra.dic", "A\nB\n");
  dir.write("real/user.dic", "OLD\n");
  // A relative link target is resolved from the directory holding the link, so "real/vocra.dic"
  // leads into the directory made above.
  ASSERT_EQ(::symlink("real/vocra.dic", dir.file("vocra.dic").c_str()), 0);
  ASSERT_EQ(::symlink("real/user.dic", dir.file("user.dic").c_str()), 0);
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEW"), Addition::added);
  save();
  struct stat link {};
  for (const char* name : {"vocra.dic", "user.dic"}) {
    // lstat examines the link itself. stat would follow it and could not show that the save had
    // put a regular file in its place.
    ASSERT_EQ(::lstat(dir.file(name).c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << name << " is no longer a link";
  }
  EXPECT_EQ(dir.read("real/vocra.dic"), "A\r\nB\r\n");
  EXPECT_EQ(dir.read("real/user.dic"), "OLD\r\nNEW\r\n");
}

TEST_F(DictionaryFiles, LowerCaseUserWordsAreKeptButNeverMatch) {
  dir.write("vocra.dic", "A\r\n");
  dir.write("user.dic", fixture("lower_case_user.dic"));
  load();
  // User words keep the case they have in the file, and the lookup compares them exactly. "hello"
  // therefore does not answer for HELLO, while WORLD is found.
  EXPECT_EQ(user_words(), (std::vector<std::string>{"hello", "WORLD", "Mixed"}));
  EXPECT_FALSE(known("HELLO"));
  EXPECT_FALSE(known("MIXED"));
  EXPECT_TRUE(known("WORLD"));
  save();
  EXPECT_EQ(dir.read("user.dic"), fixture("lower_case_user.dic"));
}

// Lines the list does not take are written back after its words, whole.
TEST_F(DictionaryFiles, UserDictionaryBeyondTenThousandLinesIsKept) {
  std::string text;
  for (int i = 0; i < 10'000; ++i) text += "U" + std::to_string(i) + "\r\n";
  // The explicit length of 13 is needed because the literal contains a zero byte, which would
  // otherwise end it after "LA": 2 + 2 + 1 + 2 + 2 + 4 characters. The lines past the limit thus
  // include a long one, one with a zero byte and one without a line end.
  const std::string beyond = hundred_characters() + std::string("\r\nLA\0ST\r\nLAST", 13);
  dir.write("vocra.dic", "A\r\n");
  dir.write("user.dic", text + beyond);
  load();
  EXPECT_EQ(dictionaries.user_words.size(), 10'000u);
  EXPECT_EQ(dictionaries.user_words.words().back(), "U9999");
  EXPECT_FALSE(known("LAST"));
  save();
  // Lines beyond the list are neither split at 78 characters nor cut at the zero byte. The only
  // change is the line end added after the last one.
  EXPECT_EQ(dir.read("user.dic"), text + beyond + "\r\n");
}

TEST_F(DictionaryFiles, UserDictionaryIsTheOneBesideTheMainDictionary) {
  ASSERT_EQ(::mkdir(dir.file("tools").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(dir.file("work").c_str(), 0755), 0);
  dir.write("tools/vocra.dic", "A\r\n");
  dir.write("tools/user.dic", "BESIDE\r\n");
  dir.write("work/user.dic", "HERE\r\n");
  HostFileLayer in_work(dir.file("work"));
  // The working directory holds no vocra.dic, so it has to be found through the second directory,
  // and user.dic must then come from there too.
  const HostDosView in_work_dos(dir.file("work"), dir.file("tools"));
  EXPECT_EQ(load_dictionaries(in_work, in_work_dos, dictionaries).words_without_room, 0u);
  EXPECT_EQ(user_words(), std::vector<std::string>{"BESIDE"});
  // Appending straight to the list bypasses add_user_word, which sets the modified flag. The save
  // still writes, because loading BESIDE has already set it.
  dictionaries.user_words.append("ADDED");
  save_dictionaries(in_work, in_work_dos, dictionaries);
  EXPECT_EQ(dir.read("tools/user.dic"), "BESIDE\r\nADDED\r\n");
  EXPECT_EQ(dir.read("work/user.dic"), "HERE\r\n");
}

TEST_F(DictionaryFiles, FullUserListAddsNothingButAsksForTheWriteBack) {
  for (std::size_t i = 0; i < max_user_words; ++i) dictionaries.user_words.append("U" + std::to_string(i));
  EXPECT_EQ(add_user_word(dictionaries, "NEW"), Addition::no_room);
  // The flag is set even though the word found no room. The ignore list differs: a refused
  // addition there leaves the flag alone, as the next test shows.
  EXPECT_TRUE(dictionaries.dictionary_modified);
  EXPECT_EQ(dictionaries.user_words.size(), max_user_words);
  EXPECT_FALSE(dictionaries.user_words.contains("NEW"));
}

TEST_F(DictionaryFiles, FullIgnoreListAddsNothing) {
  for (std::size_t i = 0; i < max_ignored_words; ++i)
    dictionaries.ignored_words.append("I" + std::to_string(i));
  EXPECT_EQ(add_ignored_word(dictionaries, "NEW"), Addition::no_room);
  EXPECT_FALSE(dictionaries.dictionary_modified);
  EXPECT_FALSE(dictionaries.ignored_words.contains("NEW"));
}

TEST_F(DictionaryFiles, AdditionsWithRoomAreAdded) {
  EXPECT_EQ(add_user_word(dictionaries, "ONE"), Addition::added);
  EXPECT_EQ(add_ignored_word(dictionaries, "TWO"), Addition::added);
  EXPECT_TRUE(dictionaries.user_words.contains("ONE"));
  EXPECT_TRUE(dictionaries.ignored_words.contains("TWO"));
  EXPECT_TRUE(dictionaries.dictionary_modified);
}

TEST_F(DictionaryFiles, UnmodifiedDictionariesAreNotWritten) {
  dir.write("vocra.dic", "A\n");
  load();
  EXPECT_EQ(save(), SaveResult::unmodified);
  // The bare line feed is the evidence: any rewrite would have turned it into CR LF.
  EXPECT_EQ(dir.read("vocra.dic"), "A\n");
  EXPECT_FALSE(dir.exists("user.dic"));
}

TEST_F(DictionaryFiles, SaveWritesBothFilesAndKeepsTheirPermissions) {
  dir.write("vocra.dic", "ALPHA\nBETA\n");
  ASSERT_EQ(::chmod(dir.file("vocra.dic").c_str(), 0640), 0);
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  EXPECT_EQ(save(), SaveResult::written);
  EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\r\nBETA\r\n");
  EXPECT_EQ(dir.read("user.dic"), "NEWWORD\r\n");
  // The save writes a new file and renames it over the old one, so the old mode has to be carried
  // across. 0640 is used because a newly created file would seldom have it by default.
  EXPECT_EQ(permissions(dir.file("vocra.dic")), 0640u);
  EXPECT_FALSE(dir.exists("vocra.dic.new"));
  EXPECT_FALSE(dir.exists("user.dic.new"));
}

// Tells a file left alone from one replaced by a rename. The new file is created while the old one
// still exists, so the two cannot share an inode number.
ino_t inode_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// A file that holds the very text the save would write is left as it is:
// the same file, never replaced. The save is still asked for, and a file it
// could not rewrite is still refused.
TEST_F(DictionaryFiles, FilesThatHoldTheTextTheSaveWritesAreKept) {
  std::string user_text;
  for (int i = 0; i < 10'000; ++i) user_text += "U" + std::to_string(i) + "\r\n";
  // Run once with a short list and once with exactly 10,000 words, which fill the user list and
  // leave no lines over.
  for (const std::string& user : {std::string("OLD\r\n"), user_text}) {
    dir.write("vocra.dic", "ALPHA\r\nBETA\r\n");
    dir.write("user.dic", user);
    const ino_t main_inode = inode_of(dir.file("vocra.dic"));
    const ino_t user_inode = inode_of(dir.file("user.dic"));
    load();
    // The result is still "written" although neither file is replaced: it reports that a save was
    // asked for, not that bytes changed.
    EXPECT_EQ(save(), SaveResult::written);
    EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\r\nBETA\r\n");
    EXPECT_EQ(dir.read("user.dic"), user);
    EXPECT_EQ(inode_of(dir.file("vocra.dic")), main_inode);
    EXPECT_EQ(inode_of(dir.file("user.dic")), user_inode);
    EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
  }
  // This run's word, which another run has saved there meanwhile.
  dir.write("user.dic", "OLD\r\n");
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEW"), Addition::added);
  dir.write("user.dic", "OLD\r\nNEW\r\n");
  // Taken after the test's own write above, so that a different number later could only come from
  // the save.
  const ino_t user_inode = inode_of(dir.file("user.dic"));
  save();
  EXPECT_EQ(dir.read("user.dic"), "OLD\r\nNEW\r\n");
  EXPECT_EQ(inode_of(dir.file("user.dic")), user_inode);

  load();
  ASSERT_EQ(::chmod(dir.file("user.dic").c_str(), 0444), 0);
  EXPECT_EQ(save_failure(), "Unable To Access: user.dic");
  // user.dic is made writable again first, so that the second refusal can only be due to
  // vocra.dic.
  ASSERT_EQ(::chmod(dir.file("user.dic").c_str(), 0644), 0);
  ASSERT_EQ(::chmod(dir.file("vocra.dic").c_str(), 0444), 0);
  EXPECT_EQ(save_failure(), "Unable To Access: vocra.dic");
}

// A main dictionary loaded in the form the save writes is compared with the
// text it would write, and written again wherever it differs now or cannot
// be read.
// A vocra.dic written since it was loaded (rebuilt, edited, emptied) is
// another's text: the save leaves it as it is, where it is.
TEST_F(DictionaryFiles, MainDictionaryWrittenSinceItWasLoadedIsLeftAsItIs) {
  const std::string loaded = "ALPHA\r\nBETA\r\n";
  const std::string cases[] = {"ALPHA\r\nBETB\r\n", loaded + "GAMMA\r\n", "ALPHA\r\n", "ALPHA\nBETA\n", ""};
  for (const std::string& now : cases) {
    SCOPED_TRACE(now);
    dir.write("vocra.dic", loaded);
    dir.write("user.dic", "OLD\r\n");
    load();
    // Another size, or at least another time of change: the clock of file
    // times moves on a tick at a time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dir.write("vocra.dic", now);
    const ino_t inode = inode_of(dir.file("vocra.dic"));
    EXPECT_EQ(save_failure(), "");
    EXPECT_EQ(dir.read("vocra.dic"), now);
    EXPECT_EQ(inode_of(dir.file("vocra.dic")), inode);
    EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
  }
}

// One that is the file loaded, unchanged, but cannot be read to be compared
// is written again: its text may not be the save's.
TEST_F(DictionaryFiles, MainDictionaryThatCannotBeComparedIsWritten) {
  const std::string loaded = "ALPHA\r\nBETA\r\n";
  dir.write("vocra.dic", loaded);
  dir.write("user.dic", "OLD\r\n");
  load();
  const ino_t inode = inode_of(dir.file("vocra.dic"));
  files.faults().add(FileFault{FileFault::Operation::read, "vocra.dic", 0});
  EXPECT_EQ(save_failure(), "");
  files.faults() = FaultPlan();
  EXPECT_EQ(dir.read("vocra.dic"), loaded);
  EXPECT_NE(inode_of(dir.file("vocra.dic")), inode);
  EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
}

// One operation made to fail during a save and the message it must end with. The message names the
// dictionary, never the ".new" file that was being worked on.
struct SaveFailure {
  const char* label;
  FileFault fault;
  const char* message;
};

class FailedSave : public DictionaryFiles, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(FailedSave, LeavesBothOldFilesWhole) {
  // Both old files use bare line feeds, so even a rewrite with unchanged words would show up as CR
  // LF in the comparisons below.
  const std::string old_main = "ALPHA\nBETA\n";
  const std::string old_user = "OLD\n";
  dir.write("vocra.dic", old_main);
  dir.write("user.dic", old_user);
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  files.faults().add(GetParam().fault);
  EXPECT_EQ(save_failure(), GetParam().message);
  EXPECT_EQ(dir.read("vocra.dic"), old_main);
  EXPECT_EQ(dir.read("user.dic"), old_user);
  EXPECT_FALSE(dir.exists("vocra.dic.new"));
  EXPECT_FALSE(dir.exists("user.dic.new"));
}

using Op = FileFault::Operation;
// Failures to write, close or sync give "Disk write error"; failures to create, examine, set
// permissions or rename name the dictionary. The user.dic cases also expect the old vocra.dic, so
// both new files must be complete before the first rename. A failed rename of user.dic comes after
// that point and has its own test below.
INSTANTIATE_TEST_SUITE_P(
    DictionaryFiles, FailedSave,
    ::testing::Values(
        SaveFailure{"MainNotCreated", {Op::open, "vocra.dic.new"}, "Unable To Access: vocra.dic"},
        SaveFailure{"MainWrite", {Op::write, "vocra.dic.new"}, "Disk write error"},
        SaveFailure{"MainClose", {Op::close, "vocra.dic.new"}, "Disk write error"},
        SaveFailure{"MainSync", {Op::sync, "vocra.dic.new"}, "Disk write error"},
        SaveFailure{"UserNotCreated", {Op::open, "user.dic.new"}, "Unable To Access: user.dic"},
        SaveFailure{"UserWrite", {Op::write, "user.dic.new"}, "Disk write error"},
        SaveFailure{"UserClose", {Op::close, "user.dic.new"}, "Disk write error"},
        SaveFailure{"UserSync", {Op::sync, "user.dic.new"}, "Disk write error"},
        SaveFailure{"MainNewFileUnknown", {Op::status, "vocra.dic.new"}, "Unable To Access: vocra.dic"},
        SaveFailure{"MainPermissions", {Op::permissions, "vocra.dic.new"}, "Unable To Access: vocra.dic"},
        SaveFailure{"UserNewFileUnknown", {Op::status, "user.dic.new"}, "Unable To Access: user.dic"},
        SaveFailure{"UserPermissions", {Op::permissions, "user.dic.new"}, "Unable To Access: user.dic"},
        SaveFailure{"MainRename", {Op::rename, "vocra.dic"}, "Unable To Access: vocra.dic"}),
    [](const auto& test) { return std::string(test.param.label); });

// The main dictionary has already taken its new file's place, with the same
// words; the user's words are never half-written.
TEST_F(DictionaryFiles, UserDictionaryThatCannotBeReplacedIsReported) {
  dir.write("vocra.dic", "ALPHA\r\n");
  dir.write("user.dic", "OLD\r\n");
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  files.faults().add({FileFault::Operation::rename, "user.dic"});
  EXPECT_EQ(save_failure(), "Unable To Access: user.dic");
  EXPECT_EQ(dir.read("user.dic"), "OLD\r\n");
  EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\r\n");
  EXPECT_FALSE(dir.exists("user.dic.new"));
}

// The loading goes on without its words, as with no user.dic; the save then
// must not put this run's words alone in their place.
// The save reads user.dic again: one the loading could not open keeps its
// words and gains this run's; one that is no regular file is refused.
TEST_F(DictionaryFiles, UserDictionaryTheLoadingCouldNotReadKeepsItsWords) {
  dir.write("vocra.dic", "ALPHA\n");
  dir.write("user.dic", "OLD\n");
  // This fault meets the opening during load(). The save's later opening of the same file
  // succeeds, which is how OLD is recovered.
  files.faults().add({FileFault::Operation::open, "user.dic"});
  load();
  EXPECT_FALSE(known("OLD"));
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  EXPECT_EQ(save_failure(), "");
  EXPECT_EQ(dir.read("user.dic"), "OLD\r\nNEWWORD\r\n");
  EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
}

TEST_F(DictionaryFiles, UserDictionaryThatIsNoFileIsNoWordsAndIsNotRewritten) {
  dir.write("vocra.dic", "ALPHA\n");
  ASSERT_EQ(::mkdir(dir.file("user.dic").c_str(), 0755), 0);
  load();
  EXPECT_EQ(dictionaries.user_words.size(), 0u);
  EXPECT_FALSE(dictionaries.dictionary_modified);
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  EXPECT_EQ(save_failure(), "Unable To Access: user.dic");
  // The refusal comes before anything is replaced: vocra.dic still has its bare line feed.
  EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\n");
  EXPECT_EQ(dir.hidden_names(), std::vector<std::string>{});
}

TEST_F(DictionaryFiles, ReadOnlyUserDictionaryIsNotRewritten) {
  dir.write("vocra.dic", "ALPHA\n");
  dir.write("user.dic", "OLD\n");
  ASSERT_EQ(::chmod(dir.file("user.dic").c_str(), 0444), 0);
  // Unlike a read-only vocra.dic, a read-only user.dic loads normally. It is refused only when the
  // save needs to rewrite it.
  load();
  ASSERT_EQ(add_user_word(dictionaries, "NEWWORD"), Addition::added);
  EXPECT_EQ(save_failure(), "Unable To Access: user.dic");
  EXPECT_EQ(dir.read("user.dic"), "OLD\n");
  EXPECT_EQ(dir.read("vocra.dic"), "ALPHA\n");
  // The save must not loosen the permissions to get its text written.
  EXPECT_EQ(permissions(dir.file("user.dic")), 0444u);
}

}  // namespace
}  // namespace rizevevi
