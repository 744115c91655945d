// The text-mode reader and writer: carriage returns, Ctrl-Z, the line limit,
// NUL bytes, line-feed conversion, and failures of read, write and close.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host_file_layer.hpp"
#include "support/dos_text.hpp"
#include "support/failing_file_layer.hpp"
#include "support/temp_dir.hpp"
#include "text/utf8.hpp"

namespace rizevevi {
namespace {

using namespace std::string_literals;
using Pieces = std::vector<std::string>;

// A run of these at the very end of a file is dropped by the reader; anywhere else the byte is
// data.
constexpr char kCtrlZ = '\x1a';

// The loop ends at the first empty result, which a stream gives at the end of the file and after a
// failed read alike. A caller that has to tell the two apart asks read_failed() afterwards.
Pieces read_all(TextStream& stream, std::size_t limit) {
  Pieces pieces;
  while (auto piece = stream.read_line(limit)) pieces.push_back(*piece);
  return pieces;
}

class TextModeTest : public ::testing::Test {
 protected:
  // The bytes go to disk as they are, past the text-mode writer, and are then opened through the
  // failing layer. The name is the same for every call, so a second call in one test replaces the
  // first one's bytes, and faults meant for this stream are set against "file.txt".
  TextStream open_with(std::string_view bytes, OpenMode mode = OpenMode::read) {
    dir_.write("file.txt", bytes);
    auto stream = files_.open("file.txt", mode);
    EXPECT_TRUE(stream.has_value());
    return std::move(*stream);
  }
  Pieces read_file(std::string_view bytes, std::size_t limit) {
    TextStream stream = open_with(bytes);
    Pieces pieces = read_all(stream, limit);
    // Without this a read error halfway would look like a short file, and the comparison of pieces
    // would not say why.
    EXPECT_FALSE(stream.read_failed());
    return pieces;
  }
  // As read_file, through read_lines; no piece said to be free of zero
  // bytes may hold one.
  Pieces read_file_in_turn(std::string_view bytes, std::size_t limit) {
    TextStream stream = open_with(bytes);
    Pieces pieces;
    stream.read_lines(limit, [&pieces](std::string_view piece, bool nul_free) {
      if (nul_free) {
        // The promise is tested one way: a piece holding a zero byte must not be called free of
        // them, but a piece without any may still come with the flag unset.
        EXPECT_EQ(piece.find('\0'), std::string_view::npos) << "piece " << pieces.size();
      }
      // The piece is a view that may point into the stream's buffer, so its bytes are copied
      // before the call returns.
      pieces.emplace_back(piece);
    });
    EXPECT_FALSE(stream.read_failed());
    return pieces;
  }
  TextStream create(std::string_view name) {
    auto stream = files_.open(name, OpenMode::create);
    EXPECT_TRUE(stream.has_value());
    return std::move(*stream);
  }

  // Declared before files_, whose initialiser takes its path: members are built in the order they
  // are declared, and destroyed in the reverse order.
  TempDir dir_;
  FailingFileLayer files_{dir_.path()};
};

struct ReadCase {
  // The last part of the test's name, so it has to be unique within the table and made of letters,
  // digits and underscores.
  const char* label;
  std::string bytes;
  // One more than the bytes a piece may hold, the line feed counted among them. At 5, "abc" and
  // its line feed come as one piece of four bytes, while "abcd" fills a piece and its line feed
  // comes alone in the next.
  std::size_t limit;
  Pieces pieces;
};

// Lines of each length from `shortest` to `longest`, each of its own letter.
std::string lines_of_lengths(std::size_t shortest, std::size_t longest, std::string_view line_end) {
  std::string text;
  for (std::size_t length = shortest; length <= longest; ++length) {
    // Neighbouring lengths get different letters, 'b' for 1, 'c' for 2 and 'a' again for 26, so
    // bytes taken from the line before or after show up in a comparison.
    text.append(length, static_cast<char>('a' + length % 26)).append(line_end);
  }
  return text;
}

// The pieces those lines give, each with its line feed.
Pieces pieces_of_lengths(std::size_t shortest, std::size_t longest) {
  Pieces pieces;
  for (std::size_t length = shortest; length <= longest; ++length) {
    // The letter has to be worked out just as lines_of_lengths does it. The line feed stands here
    // whatever line end the file was given, since the reader turns them all into one.
    pieces.push_back(std::string(length, static_cast<char>('a' + length % 26)) + "\n");
  }
  return pieces;
}

// The parameter comes in through WithParamInterface because TextModeTest is already a GoogleTest
// fixture; TestWithParam would bring in the Test base a second time.
class ReadCases : public TextModeTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, GivesThePieces) {
  EXPECT_EQ(read_file(GetParam().bytes, GetParam().limit), GetParam().pieces);
}

// Handed over in turn, mostly straight from the buffer, the pieces are the same.
TEST_P(ReadCases, ReadLinesHandsOverThePieces) {
  EXPECT_EQ(read_file_in_turn(GetParam().bytes, GetParam().limit), GetParam().pieces);
}

// Beware: "\x1a" must end its literal, or the hex escape swallows the letters behind it.
INSTANTIATE_TEST_SUITE_P(
    TextMode, ReadCases,
    ::testing::Values(
        ReadCase{"empty", "", 200, {}}, ReadCase{"lf_lines", "ab\ncd\n", 200, {"ab\n", "cd\n"}},
        ReadCase{"crlf_lines", "ab\r\ncd\r\n", 200, {"ab\n", "cd\n"}},
        ReadCase{"last_line_without_lf", "ab\ncd", 200, {"ab\n", "cd"}},
        ReadCase{"cr_only_lines", "cat\rdog\rcat\r", 200, {"cat\n", "dog\n", "cat\n"}},
        ReadCase{"mixed_line_ends", "a\r\nb\nc\rd", 200, {"a\n", "b\n", "c\n", "d"}},
        ReadCase{"cr_anywhere", "a\rb\r\r\n\rc\r", 200, {"a\n", "b\n", "\n", "c\n"}},
        ReadCase{
            "carriage_returns_before_lf_are_one_line_end", "a\r\r\nb\r\r\r\nc", 200, {"a\n", "b\n", "c"}},
        ReadCase{
            "carriage_returns_before_text_are_lines_each", "a\r\rb\r\r", 200, {"a\n", "\n", "b\n", "\n"}},
        ReadCase{"carriage_returns_before_lf_at_the_limit", "abcd\r\r\ne", 5, {"abcd", "\n", "e"}},
        ReadCase{"ctrl_z_between_carriage_returns", "a\r\x1a\r\n", 200, {"a\n", "\x1a\n"}},
        ReadCase{"only_cr", "\r\r\r", 200, {"\n", "\n", "\n"}},
        ReadCase{"cr_before_lf_does_not_count_for_limit", "abc\r\nd\n", 5, {"abc\n", "d\n"}},
        ReadCase{"lone_cr_at_the_limit", "abcd\re", 5, {"abcd", "\n", "e"}},
        ReadCase{"empty_lines", "\n\r\n\n", 200, {"\n", "\n", "\n"}},
        ReadCase{"nul_is_data", "a\0b\n\0\n"s, 200, {"a\0b\n"s, "\0\n"s}},
        ReadCase{"ctrl_z_at_end", "ab\n\x1a", 200, {"ab\n"}},
        ReadCase{"ctrl_z_ends_last_line", "ab\x1a", 200, {"ab"}},
        ReadCase{"ctrl_z_run_at_end", "ab\n\x1a\x1a\x1a\x1a", 200, {"ab\n"}},
        ReadCase{"ctrl_z_before_lone_cr_is_data", "ab\x1a\r\x1a\r", 200, {"ab\x1a\n", "\x1a\n"}},
        ReadCase{"ctrl_z_before_crlf_is_data", "ab\n\x1a\r\n", 200, {"ab\n", "\x1a\n"}},
        ReadCase{"ctrl_z_only", "\x1a\x1a", 200, {}},
        ReadCase{"ctrl_z_then_text",
                 "ab\x1a"
                 "cd\nef\n",
                 200,
                 {"ab\x1a"
                  "cd\n",
                  "ef\n"}},
        ReadCase{"ctrl_z_run_then_text",
                 "a\x1a\x1a\x1a"
                 "b",
                 200,
                 {"a\x1a\x1a\x1a"
                  "b"}},
        ReadCase{"ctrl_z_then_lf", "a\x1a\n", 200, {"a\x1a\n"}},
        ReadCase{"ctrl_z_first_then_text",
                 "\x1a"
                 "ab\n",
                 200,
                 {"\x1a"
                  "ab\n"}},
        ReadCase{"ctrl_z_cr_then_text",
                 "a\x1a\r\x1a"
                 "b",
                 200,
                 {"a\x1a\n",
                  "\x1a"
                  "b"}},
        ReadCase{"ctrl_z_run_cut_by_limit",
                 "ab\x1a\x1a\x1a\x1a\x1a"
                 "c\n",
                 4,
                 {"ab\x1a", "\x1a\x1a\x1a",
                  "\x1a"
                  "c\n"}},
        ReadCase{
            "line_of_limit_minus_two", std::string(198, 'x') + "\n", 200, {std::string(198, 'x') + "\n"}},
        ReadCase{"line_of_limit_minus_one", std::string(199, 'x') + "\n", 200, {std::string(199, 'x'), "\n"}},
        ReadCase{"dictionary_line_of_78",
                 std::string(78, 'W') + "\r\nA\r\n",
                 79,
                 {std::string(78, 'W'), "\n", "A\n"}},
        ReadCase{"limit_two", "ab\n", 2, {"a", "b", "\n"}},
        // Bytes past the first eight of a line, and bytes from 128 up
        // before them, which the test of eight bytes at a time must pass.
        ReadCase{"controls_after_eight",
                 "abcdefghi\0j\r\nabcdefghi\x1a"
                 "j\r\nabcdefghi\rj"s,
                 200,
                 {"abcdefghi\0j\n"s,
                  "abcdefghi\x1a"
                  "j\n",
                  "abcdefghi\n", "j"}},
        ReadCase{"high_bytes_before_the_end",
                 "\xe9\xff\x80\x7f\x1b\xe9\xe9\xe9\xe9\x1b\r\n\x81\n",
                 200,
                 {"\xe9\xff\x80\x7f\x1b\xe9\xe9\xe9\xe9\x1b\n", "\x81\n"}},
        ReadCase{"line_ends_at_each_place_of_two_words", lines_of_lengths(1, 17, "\r\n"), 200,
                 pieces_of_lengths(1, 17)},
        ReadCase{
            "line_of_eight_at_the_limit", "abcdefgh\r\nabcdefg\r\n", 9, {"abcdefgh", "\n", "abcdefg\n"}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

TEST_F(TextModeTest, LongLineArrivesInPiecesOfTheLimit) {
  const std::string line = std::string(449, 'q') + "\n";
  const Pieces pieces = read_file(line, 200);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 199u);
  EXPECT_EQ(pieces[1].size(), 199u);
  // The 449 letters and the line feed make 450 bytes; two pieces of 199 take 398 and leave 52.
  EXPECT_EQ(pieces[2].size(), 52u);
  EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], line);
}

// A limit of 1 leaves room for no byte at all. Such a call must also use up nothing: the line read
// afterwards at 200 is still whole.
TEST_F(TextModeTest, LimitBelowTwoReadsNothing) {
  TextStream stream = open_with("abc\n");
  EXPECT_EQ(stream.read_line(1), std::nullopt);
  EXPECT_EQ(stream.read_line(0), std::nullopt);
  EXPECT_EQ(stream.read_line(200), "abc\n");
}

// The text rules stated as simply as possible, on the whole text at once.
Pieces expected_pieces(std::string_view bytes, std::size_t limit) {
  // Line ends and Ctrl-Z are settled here for the whole text, so the loop below has just the
  // cutting to do.
  const std::string text = rizevevi::testing::text_read_from(bytes);
  Pieces pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t line_end = text.find('\n', at);
    // One past the line feed, so that it belongs to its line; a last line without one runs to the
    // end of the text.
    const std::size_t through = line_end == std::string::npos ? text.size() : line_end + 1;
    // For "abcd" and a line feed at limit 4 this takes min(5, 3) = 3 bytes, then min(2, 3) = 2,
    // the letter d with its line feed. The limit has to be 2 or more: at 1 the length would be 0
    // and the loop would not end.
    const std::size_t length = std::min(through - at, limit - 1);
    pieces.push_back(text.substr(at, length));
    at += length;
  }
  return pieces;
}

// Runs of Ctrl-Z and carriage returns scattered through a file of several
// buffers' worth, so that they straddle every kind of boundary.
std::string scattered_text(std::size_t size, bool ending_in_ctrl_z_run) {
  // Three of the eight characters are Ctrl-Z, which makes runs of it likely. The s suffix keeps
  // the zero byte at the end, which a plain literal would lose.
  const std::string alphabet = "ab\n\r\x1a\x1a\x1a\0"s;
  std::string text;
  // A fixed start gives the same text on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  while (text.size() < size) {
    // The product is meant to wrap at 32 bits, which unsigned arithmetic defines. The draws below
    // leave out the lowest bits, which repeat after very few steps in a generator of this kind.
    state = state * 1103515245u + 12345u;
    const char c = alphabet[(state >> 16) % alphabet.size()];
    // About one draw in five becomes a run of 300, longer than a piece at any limit the tests use.
    // The text may therefore end up to 299 bytes past the size asked for.
    text.append((state >> 8) % 5 == 0 ? 300 : 1, c);
  }
  // At 100,000 bytes the run is longer than a 64 KB read, so the reader cannot tell from one full
  // buffer of Ctrl-Z whether data still follows.
  if (ending_in_ctrl_z_run) text.append(100000, kCtrlZ);
  return text;
}

// The byte behind a carriage return decides whether it is a line end of its
// own, also when that byte comes only with the next read.
TEST_F(TextModeTest, CarriageReturnEndingABufferWaitsForTheNextByte) {
  // These 65,535 letters and the carriage return put behind them fill 64 KB exactly, which makes
  // the carriage return the last byte of the buffer.
  const std::string first_buffer(64 * 1024 - 1, 'p');
  struct Case {
    const char* label;
    std::string behind;
    Pieces pieces;
  };
  for (const Case& c : {Case{"line_feed", "\nx", {first_buffer + "\n", "x"}},
                        Case{"carriage_returns_then_line_feed", "\r\r\nx", {first_buffer + "\n", "x"}},
                        Case{"carriage_returns_then_letter", "\r\rx", {first_buffer + "\n", "\n", "\n", "x"}},
                        Case{"letter", "x", {first_buffer + "\n", "x"}},
                        Case{"ctrl_z_run", "\x1a\x1a", {first_buffer + "\n"}},
                        Case{"end_of_file", "", {first_buffer + "\n"}}}) {
    SCOPED_TRACE(c.label);
    // The limit of 131,070 is well above the 65,536 bytes of the first line with its line feed, so
    // the limit cuts nothing and a wrong piece can come from the carriage return alone.
    EXPECT_EQ(read_file(first_buffer + "\r" + c.behind, 2 * first_buffer.size()), c.pieces);
    EXPECT_EQ(read_file_in_turn(first_buffer + "\r" + c.behind, 2 * first_buffer.size()), c.pieces);
  }
}

// The text given back its noted line ends, each line feed as it stood and
// the final run of Ctrl-Z after the last, is the file's bytes.
std::string with_noted_line_ends(const Pieces& pieces, const LineEnds& noted) {
  std::string bytes;
  // Counts line feeds over all pieces rather than pieces, since a long line is spread over several
  // of them.
  std::size_t line = 0;
  for (const std::string& piece : pieces) {
    for (const char c : piece) {
      if (c == '\n') {
        bytes += noted.bytes_of(line++);
      } else {
        bytes += c;
      }
    }
  }
  // A note too many would leave the rebuilt bytes unchanged, so the comparison of bytes alone
  // would miss it.
  EXPECT_EQ(line, noted.ends.size());
  // The run is missing from the pieces and known by its length alone. For "a", CR LF, "b" and
  // three Ctrl-Z the pieces end in "b", and the three are put back here.
  return bytes.append(noted.final_ctrl_z, kCtrlZ);
}

TEST_F(TextModeTest, NotedLineEndsGiveTheBytesBack) {
  const std::pair<const char*, std::string> cases[] = {
      {"each kind", "lf\ncrlf\r\ncr\rcrcrlf\r\r\nlast"},
      {"a final run of Ctrl-Z", "a\r\nb\x1a\x1a\x1a"},
      {"Ctrl-Z as data",
       "a\x1a\r\x1a"
       "b\x1a\n"},
      {"carriage returns at the end", "a\r\r"},
      {"empty", ""},
      {"scattered over several buffers", scattered_text(300000, false)},
      {"scattered, a final run of Ctrl-Z", scattered_text(300000, true)},
  };
  for (const auto& [label, bytes] : cases) {
    // At 2 every piece is a single byte, so each line feed comes alone and away from its line; the
    // notes must not depend on how the text is cut.
    for (const std::size_t limit : {2u, 79u, 200u}) {
      SCOPED_TRACE(::testing::Message() << label << ", limit " << limit);
      TextStream stream = open_with(bytes);
      // Asked for before the first read, so that the first line end is noted too.
      stream.note_line_ends();
      const Pieces pieces = read_all(stream, limit);
      EXPECT_EQ(with_noted_line_ends(pieces, stream.line_ends()), bytes);
    }
    // The streams above are at their end, so read_lines gets a fresh one; its notes have to be as
    // complete as those of read_line.
    TextStream stream = open_with(bytes);
    stream.note_line_ends();
    Pieces pieces;
    stream.read_lines(200, [&pieces](std::string_view piece, bool) { pieces.emplace_back(piece); });
    EXPECT_EQ(with_noted_line_ends(pieces, stream.line_ends()), bytes) << label << " through read_lines";
  }
}

TEST_F(TextModeTest, LargeFileWithScatteredCtrlZReadsInOrder) {
  for (const bool trailing_run : {false, true}) {
    // The trailing run adds 100,000 bytes to the file and nothing to the pieces expected of it.
    const std::string text = scattered_text(300000, trailing_run);
    for (const std::size_t limit : {2u, 79u, 200u}) {
      SCOPED_TRACE(::testing::Message() << "limit " << limit << " trailing run " << trailing_run);
      EXPECT_EQ(read_file(text, limit), expected_pieces(text, limit));
      EXPECT_EQ(read_file_in_turn(text, limit), expected_pieces(text, limit));
    }
  }
}

// Ordinary CR LF lines of every length, shifted a byte at a time, so that
// the end of a read falls at each place of a line and of its CR LF.
TEST_F(TextModeTest, LinesAcrossTheEndOfAReadArriveWhole) {
  // One round of lengths 1 to 78 is 3,081 letters and 156 bytes of line ends, 3,237 in all. It
  // takes 47 rounds to pass 150,000, which is more than two reads of 64 KB.
  std::string lines;
  while (lines.size() < 150'000) lines += lines_of_lengths(1, 78, "\r\n");
  for (std::size_t shift = 0; shift < 12; ++shift) {
    SCOPED_TRACE(::testing::Message() << "shift " << shift);
    const std::string text = std::string(shift, 'z') + lines;
    // At 79 the line of 78 letters fills its piece and its line feed comes alone, while at 200
    // every line is whole: both ways of ending a piece meet the end of a read.
    for (const std::size_t limit : {79u, 200u}) {
      EXPECT_EQ(read_file_in_turn(text, limit), expected_pieces(text, limit));
    }
  }
}

// With UTF-8 a piece never ends inside a character: one the limit would cut
// starts the next piece whole, and that piece keeps the limit too. A byte
// that is not UTF-8 is a character of its own.
struct WholeCharacterCase {
  const char* label;
  std::string bytes;
  std::size_t limit;
  Pieces pieces;
};

class WholeCharacterCases : public TextModeTest, public ::testing::WithParamInterface<WholeCharacterCase> {
 protected:
  TextStream open_keeping_characters_whole() {
    TextStream stream = open_with(GetParam().bytes);
    // Set before anything is read, so that it holds from the first piece on.
    stream.keep_characters_whole();
    return stream;
  }
};

TEST_P(WholeCharacterCases, GivesThePieces) {
  TextStream stream = open_keeping_characters_whole();
  EXPECT_EQ(read_all(stream, GetParam().limit), GetParam().pieces);
}

TEST_P(WholeCharacterCases, ReadLinesHandsOverThePieces) {
  TextStream stream = open_keeping_characters_whole();
  Pieces pieces;
  stream.read_lines(GetParam().limit,
                    [&pieces](std::string_view piece, bool) { pieces.emplace_back(piece); });
  EXPECT_EQ(pieces, GetParam().pieces);
}

// In "abcé" at limit 5 the four bytes allowed would end after the first byte of é, so the piece
// stops at "abc". A held character then uses up room: after "abc" at limit 6, the emoji's four
// bytes and "d" make the full five. Bytes that turn out not to be UTF-8 are not held: in the cut
// sequence, the x shows that \xe2\x80 is no character, and \xe2 stays in the first piece.
INSTANTIATE_TEST_SUITE_P(
    TextMode, WholeCharacterCases,
    ::testing::Values(
        WholeCharacterCase{"two_bytes_cut_after_one", "abcé", 5, {"abc", "é"}},
        WholeCharacterCase{"three_bytes_cut_after_one", "abc’d", 5, {"abc", "’d"}},
        WholeCharacterCase{"three_bytes_cut_after_two", "a’d", 4, {"a", "’", "d"}},
        WholeCharacterCase{"four_bytes_cut_after_one", "abc😀", 5, {"abc", "😀"}},
        WholeCharacterCase{"four_bytes_cut_after_two", "abc😀", 6, {"abc", "😀"}},
        WholeCharacterCase{"four_bytes_cut_after_three", "abc😀", 7, {"abc", "😀"}},
        WholeCharacterCase{"character_ending_at_the_limit", "abé’x", 8, {"abé’", "x"}},
        WholeCharacterCase{"held_character_counts_in_the_next_limit", "abc😀defgh", 6, {"abc", "😀d", "efgh"}},
        WholeCharacterCase{"every_piece_cut_before_a_character", "é😀é😀é", 6, {"é", "😀", "é", "😀", "é"}},
        WholeCharacterCase{"held_character_then_line_end", "abcé\r\nx", 5, {"abc", "é\n", "x"}},
        WholeCharacterCase{"held_character_then_lone_carriage_return", "abcé\rx", 5, {"abc", "é\n", "x"}},
        WholeCharacterCase{"held_character_then_ctrl_z_at_the_end", "abcé\x1a", 5, {"abc", "é"}},
        WholeCharacterCase{"latin_1_byte_at_the_limit_stays",
                           "abc\xe9"
                           "d",
                           5,
                           {"abc\xe9", "d"}},
        WholeCharacterCase{"cut_sequence_at_the_limit_stays", "abc\xe2\x80x", 5, {"abc\xe2", "\x80x"}},
        WholeCharacterCase{"lead_byte_before_a_carriage_return_stays", "abc\xc3\r\n", 5, {"abc\xc3", "\n"}},
        WholeCharacterCase{"lead_byte_at_the_end_of_the_file_stays", "abc\xf0\x9f", 5, {"abc\xf0", "\x9f"}},
        WholeCharacterCase{"stray_continuation_bytes_stay", "abc\x80\x80\x80", 5, {"abc\x80", "\x80\x80"}},
        WholeCharacterCase{"line_of_199_bytes_ending_in_a_character",
                           std::string(197, 'x') + "é\n",
                           200,
                           {std::string(197, 'x') + "é", "\n"}},
        WholeCharacterCase{"line_of_200_bytes_ending_in_a_character",
                           std::string(198, 'x') + "é\n",
                           200,
                           {std::string(198, 'x'), "é\n"}}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// Across the ends of the host file's reads and the failing layer's lines, a
// long line of characters of every size comes in pieces of whole characters
// of at most 199 bytes, which joined are the text.
TEST_F(TextModeTest, WholeCharactersAcrossTheEndsOfReads) {
  std::string line;
  // The five characters take 1, 3, 4, 2 and 3 bytes, 13 together. The extra x in every seventh
  // round shifts the pattern, so the cuts fall at changing places in it.
  for (std::size_t i = 0; line.size() < 200'000; ++i) line += (i % 7 == 0 ? "x" : "") + std::string("a€😀é’");
  HostFileLayer host_files(dir_.path());
  // The casts give the list one element type; the two layers are different classes and could not
  // share a list otherwise.
  for (FileLayer* files : {static_cast<FileLayer*>(&files_), static_cast<FileLayer*>(&host_files)}) {
    // The longest character has four bytes, so four shifts move a fixed place in the file through
    // each of them.
    for (const std::size_t shift : {0, 1, 2, 3}) {
      SCOPED_TRACE("shift " + std::to_string(shift));
      // The line stands twice, once ended by a line feed and once by the end of the file.
      const std::string text = std::string(shift, 's') + line + "\n" + line;
      dir_.write("file.txt", text);
      std::optional<TextStream> stream = files->open("file.txt", OpenMode::read);
      ASSERT_TRUE(stream);
      stream->keep_characters_whole();
      std::string joined;
      while (const std::optional<std::string> piece = stream->read_line(200)) {
        // A failure stops the test here, as one wrong cut would otherwise be reported again for
        // many of the pieces after it.
        ASSERT_LE(piece->size(), 199u);
        ASSERT_TRUE(is_well_formed_utf8(*piece)) << "piece at " << joined.size();
        joined += *piece;
      }
      EXPECT_EQ(joined, text);
    }
  }
}

// A limit too small for any character gives the one held in parts, each
// byte in its turn.
TEST_F(TextModeTest, HeldCharacterUnderASmallerLimitComesInParts) {
  TextStream stream = open_with("abc😀d");
  stream.keep_characters_whole();
  // The four bytes allowed are "abc" and the first byte of the emoji, which is therefore held
  // back.
  EXPECT_EQ(stream.read_line(5), "abc");
  // A limit of 2 allows one byte a piece. Holding the four-byte character back again would give
  // nothing and make no headway, so its bytes come singly, and "d" follows in order.
  EXPECT_EQ(read_all(stream, 2), (Pieces{"\xf0", "\x9f", "\x98", "\x80", "d"}));
}

// A character held back goes out with the rest of the text a copy takes.
TEST_F(TextModeTest, CopyAfterAHeldCharacterStartsWithIt) {
  TextStream from = open_with("abcé\nrest");
  from.keep_characters_whole();
  EXPECT_EQ(from.read_line(5), "abc");
  TextStream to = create("copy.txt");
  // The held é has already been taken from the text that remains, so a copy that started at the
  // next byte would lose it.
  EXPECT_TRUE(from.copy_text_to(to));
  // Closed before the file is looked at, because written text may still be in the stream's buffer.
  EXPECT_TRUE(to.close());
  EXPECT_EQ(dir_.read("copy.txt"), "é\r\nrest");
}

// A copy reads on past a Ctrl-Z in pieces as long as its buffer: a
// character such a piece cuts goes out in its place, before the bytes the
// buffer holds after it.
TEST_F(TextModeTest, CopyKeepsACharacterItsOwnPieceCuts) {
  for (std::size_t shift = 0; shift < 4; ++shift) {
    SCOPED_TRACE("shift " + std::to_string(shift));
    // The Ctrl-Z has text behind it and so is data. With the letters it makes 65,534 + shift
    // bytes: at shift 1 the two bytes of é lie on either side of the 64 KB mark, and the other
    // shifts move the mark to other places around it.
    std::string text = "\x1a" + std::string(64 * 1024 - 3 + shift, 'x');
    for (int i = 0; i < 4; ++i) text += "é’😀";
    text += "tail";
    dir_.write("file.txt", text);
    HostFileLayer host_files(dir_.path());
    for (FileLayer* files : {static_cast<FileLayer*>(&files_), static_cast<FileLayer*>(&host_files)}) {
      std::optional<TextStream> from = files->open("file.txt", OpenMode::read);
      ASSERT_TRUE(from);
      from->keep_characters_whole();
      TextStream to = create("copy.txt");
      EXPECT_TRUE(from->copy_text_to(to));
      EXPECT_TRUE(to.close());
      // The text has no line feed, so no carriage returns are added and the copy equals the source
      // byte for byte.
      EXPECT_EQ(dir_.read("copy.txt"), text);
    }
  }
}

TEST_F(TextModeTest, WriteTurnsEveryLineFeedIntoCrLf) {
  TextStream stream = create("out.txt");
  EXPECT_TRUE(stream.write("one\ntwo\n\nthree"));
  // This line feed ends the "three" of the write before, so a line may be put together from
  // several writes.
  EXPECT_TRUE(stream.write("\n"));
  // The zero byte, the carriage return and the Ctrl-Z go out unchanged; the line feed alone is
  // converted. The s suffix carries the length past the zero byte.
  EXPECT_TRUE(stream.write("a\0b\r\x1a\n"s));
  EXPECT_TRUE(stream.close());
  EXPECT_EQ(dir_.read("out.txt"), "one\r\ntwo\r\n\r\nthree\r\na\0b\r\x1a\r\n"s);
}

// The copy writes the text as a reading gives it, each line end as CR LF,
// and notes the line ends as the reading does: wherever the runs of carriage
// returns and Ctrl-Z stand, also across the end of a read of the host file.
// The host files are read 64 KB at a time, the failing layer's a line at a
// time.
TEST_F(TextModeTest, CopyWritesTheTextAsReadWithCrLfLineEnds) {
  const std::string bodies[] = {"",
                                "a\nb\r\nc\r\r\nd\re\r\r",
                                "x\x1a\x1ay\x1a\x1a",
                                "\r\x1a\r\n\x1a\x1a\r",
                                "n\0\tt\n\x1a\n"s,
                                "\n\n\r\r\r\nend\r",
                                lines_of_lengths(190, 210, "\r\n") + lines_of_lengths(1, 30, "\n")};
  HostFileLayer host_files(dir_.path());
  for (FileLayer* files : {static_cast<FileLayer*>(&files_), static_cast<FileLayer*>(&host_files)}) {
    // Behind 65,533 letters the first three bytes of a body end the first 64 KB and the rest begin
    // the next. The body starting CR, Ctrl-Z, CR, LF is thus split between the carriage return and
    // its line feed.
    for (const std::size_t lead : {0, 64 * 1024 - 3}) {
      for (const std::string& body : bodies) {
        const std::string bytes = std::string(lead, 'p') + body;
        SCOPED_TRACE(::testing::PrintToString(body) + " after " + std::to_string(lead));
        // A plain reading of the same file supplies the notes that the copy's are compared with.
        TextStream reader = open_with(bytes);
        reader.note_line_ends();
        // Read to the end although the pieces are not used: whether a run of Ctrl-Z is the final
        // one is known only there.
        read_all(reader, 200);
        std::optional<TextStream> from = files->open("file.txt", OpenMode::read);
        std::optional<TextStream> to = files->open("copy.txt", OpenMode::create);
        ASSERT_TRUE(from && to);
        from->note_line_ends();
        EXPECT_TRUE(from->copy_text_to(*to));
        EXPECT_TRUE(to->close());
        EXPECT_FALSE(from->read_failed());
        EXPECT_EQ(dir_.read("copy.txt"), testing::crlf(testing::text_read_from(bytes)));
        EXPECT_EQ(from->line_ends().ends, reader.line_ends().ends);
        EXPECT_EQ(from->line_ends().final_ctrl_z, reader.line_ends().final_ctrl_z);
      }
    }
  }
}

TEST_F(TextModeTest, CopyStopsAtAFailedWriteOrRead) {
  // The number says which write to the file fails, here the first.
  files_.faults().add({FileFault::Operation::write, "copy.txt", 1});
  TextStream from = open_with("one\ntwo\n");
  TextStream to = create("copy.txt");
  EXPECT_FALSE(from.copy_text_to(to));
  // A failed write stays with the stream, so close() reports it again.
  EXPECT_FALSE(to.close());

  files_.faults().add({FileFault::Operation::read, "file.txt", 2});
  TextStream cut = open_with("one\ntwo\nthree\n");
  TextStream rest = create("rest.txt");
  // The copy counts as done although the source broke off: its result speaks of the writing, and
  // read_failed() has to be asked about the reading. A caller that looks at the result alone would
  // take a cut copy for a whole one.
  EXPECT_TRUE(cut.copy_text_to(rest));
  EXPECT_TRUE(cut.read_failed());
  EXPECT_TRUE(rest.close());
  // The failing layer reads a line at a time, so the first line came before the second read
  // failed, and it is kept.
  EXPECT_EQ(dir_.read("rest.txt"), "one\r\n");
}

TEST_F(TextModeTest, WrittenTextReadsBackAsWritten) {
  std::string text;
  // About 290,000 bytes, several buffers' worth. Every seventh line has a zero byte before its
  // line feed, which must survive both ways.
  for (int i = 0; i < 30000; ++i) text += "LINE" + std::to_string(i) + (i % 7 == 0 ? "\0\n"s : "\n"s);
  {
    TextStream stream = create("round.txt");
    EXPECT_TRUE(stream.write(text));
    EXPECT_TRUE(stream.close());
  }
  auto stream = files_.open("round.txt", OpenMode::read);
  ASSERT_TRUE(stream);
  std::string back;
  for (const auto& piece : read_all(*stream, 200)) back += piece;
  EXPECT_EQ(back, text);
}

// Leaving the block without close() still puts the text in the file. A destructor returns nothing,
// though, so code that has to know whether the text arrived calls close().
TEST_F(TextModeTest, DestructorFlushesWhatWasWritten) {
  {
    TextStream stream = create("out.txt");
    stream.write("kept\n");
  }
  EXPECT_EQ(dir_.read("out.txt"), "kept\r\n");
}

TEST_F(TextModeTest, MovedStreamGoesOnWhereItStood) {
  TextStream first = open_with("one\ntwo\nthree\n");
  EXPECT_EQ(first.read_line(200), "one\n");
  // Position and text read ahead go over together: the next line is neither repeated nor skipped.
  TextStream second = std::move(first);
  EXPECT_EQ(second.read_line(200), "two\n");
  // The stream moved from is read on purpose: it must give nothing.
  EXPECT_EQ(first.read_line(200), std::nullopt);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(second.read_line(200), "three\n");
}

TEST_F(TextModeTest, AssigningOverAStreamClosesItWithItsText) {
  TextStream target = create("a.txt");
  target.write("first\n");
  // The old stream has to be flushed and closed before the new one takes its place. The file is
  // looked at while target is still alive, so no destructor of target can have written the text.
  target = create("b.txt");
  EXPECT_EQ(dir_.read("a.txt"), "first\r\n");
  target.write("second\n");
  EXPECT_TRUE(target.close());
  EXPECT_EQ(dir_.read("b.txt"), "second\r\n");
}

TEST_F(TextModeTest, ClosedStreamRefusesEverything) {
  TextStream stream = create("out.txt");
  EXPECT_TRUE(stream.close());
  EXPECT_FALSE(stream.write("late\n"));
  EXPECT_EQ(stream.read_line(200), std::nullopt);
  // A second close fails even when the first went well, so it is the first result that counts.
  EXPECT_FALSE(stream.close());
  EXPECT_EQ(dir_.read("out.txt"), "");
}

TEST_F(TextModeTest, ReadOfADescriptorThatCannotReadIsAReadError) {
  dir_.write("w.txt", "data\n");
  // Built straight over a descriptor opened for writing alone, on which the system refuses every
  // read. Both results are needed: the missing piece looks like the end of the file, and
  // read_failed() tells that it is not.
  TextStream stream(
      std::make_unique<HostFileHandle>(UniqueFd(::open(dir_.file("w.txt").c_str(), O_WRONLY | O_CLOEXEC))),
      dir_.file("w.txt"));
  EXPECT_EQ(stream.read_line(200), std::nullopt);
  EXPECT_TRUE(stream.read_failed());
}

TEST_F(TextModeTest, EndOfFileIsNoReadError) {
  TextStream stream = open_with("x");
  EXPECT_EQ(stream.read_line(200), "x");
  EXPECT_EQ(stream.read_line(200), std::nullopt);
  // The counterpart of the test above: the same missing piece, but with no error behind it.
  EXPECT_FALSE(stream.read_failed());
}

TEST_F(TextModeTest, ReadFaultEndsTheStreamAsAnError) {
  // With a line to each read, the second read is the one that would bring "two".
  files_.faults().add({FileFault::Operation::read, "file.txt", 2});
  TextStream stream = open_with("one\ntwo\nthree\n");
  EXPECT_EQ(stream.read_line(200), "one\n");
  // The error shows when the reading reaches it, not before, so this has to be asked after the
  // last piece.
  EXPECT_FALSE(stream.read_failed());
  EXPECT_EQ(stream.read_line(200), std::nullopt);
  EXPECT_TRUE(stream.read_failed());
  // The stream does not try again: reading on after the fault could give "three" with a line
  // silently missing before it.
  EXPECT_EQ(stream.read_line(200), std::nullopt);
}

TEST_F(TextModeTest, WriteFaultFailsThatWriteAndEveryOneAfter) {
  files_.faults().add({FileFault::Operation::write, "out.txt", 2});
  TextStream stream = create("out.txt");
  EXPECT_TRUE(stream.write("one\n"));
  EXPECT_FALSE(stream.write("two\n"));
  // The fault is set for the second write, yet the third fails too, because the stream remembers.
  // Otherwise the file could hold the first and third lines without the second.
  EXPECT_FALSE(stream.write("three\n"));
  EXPECT_FALSE(stream.close());
  // What was written before the fault stays in the file; failing does not take it back.
  EXPECT_EQ(dir_.read("out.txt"), "one\r\n");
}

TEST_F(TextModeTest, WriteFaultOnAnotherFileLeavesThisOneAlone) {
  // Faults are matched by file name, so one set for another file must not touch this stream.
  files_.faults().add({FileFault::Operation::write, "other.txt", 0});
  TextStream stream = create("out.txt");
  EXPECT_TRUE(stream.write("one\n"));
  EXPECT_TRUE(stream.close());
}

TEST_F(TextModeTest, CloseFaultFailsTheCloseButTheTextIsWritten) {
  files_.faults().add({FileFault::Operation::close, "out.txt", 1});
  TextStream stream = create("out.txt");
  EXPECT_TRUE(stream.write("one\n"));
  // A false here does not mean that the text is missing, as the file shows below; it means that
  // the system's last word on it was a failure.
  EXPECT_FALSE(stream.close());
  EXPECT_EQ(dir_.read("out.txt"), "one\r\n");
  // Closing ends the stream even when it fails, so there is no writing more and trying again.
  EXPECT_FALSE(stream.write("two\n"));
}

// On Linux, /dev/full refuses every write as if the disk were full, which brings out a real
// failure of the system rather than one set in the failing layer.
class FullDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so systems without the device report a
    // skip and not a failure.
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  }
  // A device is no file the layer opens: the stream is put over it directly.
  static TextStream full_device() {
    return TextStream(std::make_unique<HostFileHandle>(UniqueFd(::open("/dev/full", O_RDWR | O_CLOEXEC))),
                      "/dev/full");
  }
};

TEST_F(FullDeviceTest, FailedFlushIsReportedByClose) {
  auto stream = std::optional(full_device());
  // The write succeeds because its few bytes just go into the buffer. The device is first asked at
  // the close, whose result is therefore the one that tells.
  EXPECT_TRUE(stream->write("short\n"));
  EXPECT_FALSE(stream->close());
}

TEST_F(FullDeviceTest, FailedFlushFailsTheWriteAndEveryLaterOne) {
  auto stream = std::optional(full_device());
  bool failed = false;
  // Up to 1,000,000 bytes, far more than a buffer holds, so a flush has to come on the way. The
  // loop stops at the first failure, since which write meets it depends on the buffer's size.
  for (int i = 0; i < 10000 && !failed; ++i) failed = !stream->write(std::string(100, 'x'));
  EXPECT_TRUE(failed);
  // Short enough to fit a buffer, this write would pass if the stream had forgotten the failed
  // flush.
  EXPECT_FALSE(stream->write("more\n"));
  EXPECT_FALSE(stream->close());
}

}  // namespace
}  // namespace rizevevi
