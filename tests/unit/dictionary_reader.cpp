// The dictionary reader against the text-mode reader it stands in for: the
// same words from any bytes, however the reads cut them, whether the file
// was in the form a save writes, and the rest of a file handed on.
#include "dictionary/dictionary_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host_file_layer.hpp"
#include "support/case_names.hpp"
#include "support/dos_text.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;

// The reader reads 64 KB at a time from the host.
constexpr std::size_t read_block = 64 * 1024;

// CR LF lines of `bytes` bytes in all (at least 2).
std::string padding(std::size_t bytes) {
  // A full line takes 12 bytes and the closing CR LF needs 2, so another line goes in only while
  // 14 or more are left. For 15 bytes that is one full line, then one Q and CR LF; for 14 it is
  // one full line and an empty one.
  std::string text;
  while (bytes - text.size() >= 14) text += "PADDINGXYZ\r\n";
  // Between 2 and 13 bytes are left here, so the subtraction cannot go below zero and the last
  // line gets 0 to 11 letters.
  text.append(bytes - text.size() - 2, 'Q').append("\r\n");
  return text;
}

struct ReaderCase {
  const char* label;
  std::string bytes;
  // When true, the words written back as CR LF lines must also give exactly these bytes.
  bool in_saved_form;
};

// The padded cases put a chosen byte at the edge of a read. With 65534 bytes of padding, A is byte
// 65535 and its CR byte 65536, the last of the first read, so the LF comes only with the second.
// With 65533 bytes, ABC ends the first read and DEF opens the next. The zero_byte case needs the s
// suffix, because a plain literal turned into a string would stop at its first zero.
const ReaderCase reader_cases[] = {
    {"crlf", "ALPHA\r\nBETA\r\n", true},
    {"empty", "", true},
    {"blank_crlf_lines", "\r\n\r\nA\r\n", true},
    {"lf", "ALPHA\nBETA\n", false},
    {"lf_then_crlf", "ALPHA\nBETA\r\n", false},
    {"no_final_line_end", "ALPHA\r\nBETA", false},
    {"lone_carriage_returns", "ALPHA\rBETA\r\rGAMMA\r\n", false},
    {"carriage_returns_before_lf", "ALPHA\r\r\nBETA\r\n", false},
    {"ctrl_z_at_end", "ALPHA\r\nBETA\r\n\x1a\x1a", false},
    {"ctrl_z_inside", "AL\x1aPHA\r\nBETA\r\n", false},
    {"zero_byte", "AB\0CD\r\nEF\r\n\0\r\n"s, false},
    {"bytes_from_escape_up", "C\x1b\x7f\xe9\r\nD\r\n", true},
    {"tab", "A\tB\r\nC\r\n", false},
    {"word_of_77", std::string(77, 'W') + "\r\n" + std::string(77, 'V') + "\nX\r\n", false},
    {"word_of_77_crlf", std::string(77, 'W') + "\r\nX\r\n", true},
    {"line_of_78", std::string(78, 'W') + "\r\nX\r\n", false},
    {"line_of_78_lf", std::string(78, 'W') + "\nX\r\n", false},
    {"line_of_200", std::string(200, 'W') + "\r\nX\r\n", false},
    {"carriage_return_last_in_a_read", padding(read_block - 2) + "A\r\nB\r\n", true},
    {"line_across_reads", padding(read_block - 3) + "ABCDEF\r\nB\r\n", true},
    {"lone_carriage_return_last_in_a_read", padding(read_block - 2) + "A\rB\r\n", false},
    {"many_reads", padding(5 * read_block + 17), true},
};

// What the text-mode reader and word_of make of the bytes.
Words model_words(FileLayer& files, const std::string& name) {
  std::optional<TextStream> stream = files.open(name, OpenMode::read);
  // EXPECT and not ASSERT, because ASSERT returns without a value and so compiles only in a
  // function returning void.
  EXPECT_TRUE(stream);
  Words words;
  // The limit cuts a long line into several pieces, and each piece goes through word_of by itself.
  while (const std::optional<std::string> piece = stream->read_line(dictionary_line_limit)) {
    words.emplace_back(word_of(*piece));
  }
  return words;
}

// The handle is moved into the reader, which owns it from then on.
DictionaryReader open_reader(FileLayer& files, const std::string& name) {
  std::unique_ptr<FileHandle> file = files.open_handle(name, OpenMode::read);
  EXPECT_TRUE(file);
  return DictionaryReader(std::move(file), name);
}

// The host reads 64 KB at a time; the failing layer a line at a time.
class DictionaryReaderTest : public ::testing::TestWithParam<ReaderCase> {
 protected:
  TempDir dir;
  HostFileLayer host{dir.path()};
  FailingFileLayer by_lines{dir.path()};
};

TEST_P(DictionaryReaderTest, GivesTheWordsOfTheTextModeReader) {
  const ReaderCase& c = GetParam();
  dir.write("vocra.dic", c.bytes);
  const Words expected = model_words(host, "vocra.dic");
  // The same bytes are read through both layers, so the result may not depend on where the reads
  // are cut. The casts give the list a single element type.
  for (FileLayer* files : {static_cast<FileLayer*>(&host), static_cast<FileLayer*>(&by_lines)}) {
    DictionaryReader reader = open_reader(*files, "vocra.dic");
    Words words;
    reader.read_words([&words](std::string_view word) {
      words.emplace_back(word);
      // True asks for the next word, so the whole file is read.
      return true;
    });
    EXPECT_EQ(words, expected);
    EXPECT_FALSE(reader.read_failed());
    EXPECT_EQ(reader.in_saved_form(), c.in_saved_form);
    // This ties the flag to its meaning: a file reported as being in saved form must come out byte
    // for byte when its words are saved again.
    if (reader.in_saved_form()) {
      EXPECT_EQ(testing::crlf_lines(words), c.bytes);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DictionaryReader, DictionaryReaderTest, ::testing::ValuesIn(reader_cases),
                         [](const auto& test) { return testing::test_name(test.param.label); });

TEST_P(DictionaryReaderTest, HandsOnTheRestAsTheTextModeReaderWouldReadOn) {
  const ReaderCase& c = GetParam();
  dir.write("vocra.dic", c.bytes);
  std::optional<TextStream> model = host.open("vocra.dic", OpenMode::read);
  ASSERT_TRUE(model);
  constexpr std::size_t taken = 2;
  // The model skips two pieces as the dictionary limit cuts them, not two lines, so in a case such
  // as line_of_200 the rest can begin inside a line.
  for (std::size_t i = 0; i < taken; ++i) model->read_line(dictionary_line_limit);
  // The rest is read under another limit than the words, on both sides alike, so pieces cut at the
  // dictionary limit cannot hide a wrong starting point.
  constexpr std::size_t rest_limit = 1000;
  Words expected_rest;
  while (const std::optional<std::string> piece = model->read_line(rest_limit))
    expected_rest.push_back(*piece);
  for (FileLayer* files : {static_cast<FileLayer*>(&host), static_cast<FileLayer*>(&by_lines)}) {
    DictionaryReader reader = open_reader(*files, "vocra.dic");
    std::size_t given = 0;
    // The count goes to 1, which is below 2 and asks for more, then to 2, which stops the reader
    // after the second word. Whatever it has already fetched beyond that word must still turn up
    // in the rest.
    reader.read_words([&given](std::string_view) { return ++given < taken; });
    // The call takes the reader as an rvalue and uses it up, so it comes last.
    TextStream rest = std::move(reader).rest();
    Words pieces;
    while (const std::optional<std::string> piece = rest.read_line(rest_limit)) pieces.push_back(*piece);
    EXPECT_EQ(pieces, expected_rest);
  }
}

TEST(DictionaryReader, FailedReadIsReportedAndEndsTheWords) {
  TempDir dir;
  FailingFileLayer files{dir.path()};
  dir.write("vocra.dic", "A\r\nB\r\nC\r\nD\r\n");
  // This layer reads a line at a time, so a fault on the third read comes after A and B have been
  // given.
  files.faults().add({FileFault::Operation::read, "vocra.dic", 3});
  DictionaryReader reader = open_reader(files, "vocra.dic");
  Words words;
  reader.read_words([&words](std::string_view word) {
    words.emplace_back(word);
    return true;
  });
  EXPECT_EQ(words, (Words{"A", "B"}));
  EXPECT_TRUE(reader.read_failed());
  // The two lines read were both CR LF, but a file not read to its end cannot be reported as in
  // saved form.
  EXPECT_FALSE(reader.in_saved_form());
}

}  // namespace
}  // namespace rizevevi
