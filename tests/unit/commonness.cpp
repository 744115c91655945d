// vocra.frq: its lines read and matched to the main dictionary's words, and
// every file that is not wholly of its form counted as absent.
#include "dictionary/commonness.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "support/dictionary_setup.hpp"
#include "support/dos_text.hpp"

namespace rizevevi {
namespace {

constexpr std::uint8_t unlisted = CommonnessLevels::unlisted;

class Commonness : public testing::DictionarySetup {
 protected:
  // Loads vocra.dic with these lines, in this order, and reads the levels.
  CommonnessLevels levels_for(const std::vector<std::string>& words) {
    dir.write("vocra.dic", testing::crlf_lines(words));
    static_cast<void>(load());
    return read_commonness(files, dictionaries.commonness_file, dictionaries.main_dictionary);
  }
  static std::vector<std::uint8_t> all(const CommonnessLevels& levels, std::size_t count) {
    std::vector<std::uint8_t> each;
    for (std::size_t i = 0; i < count; ++i) each.push_back(levels.level(i));
    return each;
  }
};

const std::vector<std::string> words = {"A", "ABLE", "CAT", "CATS", "DOG"};

// Words the file lacks are unlisted; words it lists that vocra.dic lacks are
// passed over.
TEST_F(Commonness, LevelsByDictionaryIndex) {
  dir.write("vocra.frq", "A 10\nAARDVARK 60\nCAT 35\nCATS 0\nDOG 99\nZEBRA 50\n");
  const CommonnessLevels levels = levels_for(words);
  EXPECT_FALSE(levels.empty());
  EXPECT_EQ(all(levels, words.size()), (std::vector<std::uint8_t>{10, unlisted, 35, 0, 99}));
  EXPECT_EQ(levels.level(words.size()), unlisted);
}

TEST_F(Commonness, LineEndsOfEitherKindAndNoneAtTheEnd) {
  dir.write("vocra.frq", "ABLE 20\r\nCAT 40\nDOG 7");
  EXPECT_EQ(all(levels_for(words), words.size()), (std::vector<std::uint8_t>{unlisted, 20, 40, unlisted, 7}));
}

// The name matches whatever its case, as user.dic's does.
TEST_F(Commonness, NameInAnyCase) {
  dir.write("Vocra.FRQ", "CAT 20\n");
  EXPECT_EQ(levels_for(words).level(2), 20);
}

// A word of vocra.dic that stands out of its order cannot be matched in one
// pass; it stays unlisted, and the words in order keep their levels.
TEST_F(Commonness, DictionaryOutOfOrder) {
  dir.write("vocra.frq", "A 10\nCAT 20\nDOG 30\n");
  const std::vector<std::string> unsorted = {"CAT", "A", "DOG", "DOG"};
  EXPECT_EQ(all(levels_for(unsorted), unsorted.size()), (std::vector<std::uint8_t>{20, unlisted, 30, 30}));
}

struct Refused {
  std::string name;
  std::string file;
};

void PrintTo(const Refused& c, std::ostream* out) { *out << c.name; }

class RefusedFile : public Commonness, public ::testing::WithParamInterface<Refused> {};

// One wrong line anywhere, before or after the last dictionary word, and
// the file counts as absent whole.
TEST_P(RefusedFile, CountsAsAbsent) {
  dir.write("vocra.frq", GetParam().file);
  EXPECT_TRUE(levels_for(words).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedFile,
    ::testing::Values(Refused{"no_blank", "CAT 20\nDOG30\n"}, Refused{"no_level", "CAT 20\nDOG \n"},
                      Refused{"no_word", "CAT 20\n 30\n"}, Refused{"level_100", "CAT 20\nDOG 100\n"},
                      Refused{"level_not_decimal", "CAT 2a\n"}, Refused{"negative_level", "CAT -1\n"},
                      Refused{"empty_line", "CAT 20\n\nDOG 30\n"},
                      Refused{"out_of_order", "DOG 30\nCAT 20\n"},
                      Refused{"longer_word_first", "CATS 30\nCAT 20\n"},
                      Refused{"word_twice", "CAT 20\nCAT 10\n"},
                      Refused{"wrong_line_after_the_last_word", "CAT 20\nDOG 30\nZEBRA x\n"},
                      Refused{"line_too_long", "CAT 20\n" + std::string(120, 'Z') + " 30\n"}),
    testing::NamedByCase{});

TEST_F(Commonness, MissingFileCountsAsAbsent) { EXPECT_TRUE(levels_for(words).empty()); }

// Only a regular file is read: a FIFO would wait for a writer.
TEST_F(Commonness, NoRegularFileCountsAsAbsent) {
  ASSERT_EQ(::mkfifo(dir.file("vocra.frq").c_str(), 0600), 0);
  EXPECT_TRUE(levels_for(words).empty());
}

TEST_F(Commonness, ReadErrorCountsAsAbsent) {
  dir.write("vocra.frq", "A 10\nCAT 20\nDOG 30\n");
  files.faults().add({FileFault::Operation::read, "vocra.frq", 2});
  EXPECT_TRUE(levels_for(words).empty());
}

}  // namespace
}  // namespace rizevevi
