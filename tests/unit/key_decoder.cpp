#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace rizevevi {
namespace {

// One step of input: bytes as one read, or the input falling quiet.
struct Step {
  std::string bytes;
  bool idle_after = false;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<KeyPress> keys;
};

KeyPress ch(int code) { return KeyPress{static_cast<std::uint8_t>(code), 0}; }
KeyPress ext(int scan) { return KeyPress{0, static_cast<std::uint8_t>(scan)}; }

std::vector<KeyPress> decode(const std::vector<Step>& steps) {
  KeyDecoder decoder;
  std::vector<KeyPress> keys;
  for (const auto& step : steps) {
    decoder.feed(step.bytes);
    if (step.idle_after) decoder.idle();
    while (const auto key = decoder.next()) keys.push_back(*key);
  }
  return keys;
}

std::string describe(const std::vector<KeyPress>& keys) {
  std::string text;
  for (const auto& key : keys) {
    text += key.extended() ? "{0," + std::to_string(key.scan) + "} " : std::to_string(key.code) + " ";
  }
  return text;
}

const Case cases[] = {
    // Ordinary keys.
    {"printable", {{"aZ 9~"}}, {ch('a'), ch('Z'), ch(' '), ch('9'), ch('~')}},
    {"enter as carriage return or line feed", {{"\r\n"}}, {ch(13), ch(13)}},
    {"backspace as BS or DEL", {{"\b\x7f"}}, {ch(8), ch(8)}},
    {"tab", {{"\t"}}, {ch(9)}},
    {"control letters", {{"\x01\x11\x13\x1a"}}, {ch(1), ch(17), ch(19), ch(26)}},
    {"control-@ as the PC reports it", {{std::string(1, '\0')}}, {ext(3)}},
    // The escape key and the time that tells it from a sequence.
    {"lone escape waits for the quiet", {{"\x1b"}}, {}},
    {"lone escape then idle", {{"\x1b", true}}, {ch(27)}},
    {"escape then a letter", {{"\x1bq"}}, {ch(27), ch('q')}},
    {"escape pressed just before a sequence", {{"\x1b\x1b[A"}}, {ch(27), ext(72)}},
    {"two escapes then idle", {{"\x1b\x1b", true}}, {ch(27), ch(27)}},
    {"idle with nothing held", {{"", true}}, {}},
    // xterm and VT cursor keys, plain and in application mode.
    {"csi arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, {ext(72), ext(80), ext(77), ext(75)}},
    {"ss3 arrows", {{"\x1bOA\x1bOB\x1bOC\x1bOD"}}, {ext(72), ext(80), ext(77), ext(75)}},
    {"home and end", {{"\x1b[H\x1b[F\x1bOH\x1bOF"}}, {ext(71), ext(79), ext(71), ext(79)}},
    {"numbered editing keys",
     {{"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~"}},
     {ext(71), ext(82), ext(83), ext(79), ext(73), ext(81), ext(71), ext(79)}},
    {"F1 to F4 as ss3", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, {ext(59), ext(60), ext(61), ext(62)}},
    {"F1 to F5 numbered", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}},
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"F6 to F12 numbered", {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}},
     {ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
    {"linux console F1 to F5", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    // Modifiers do not change the key.
    {"modified keys",
     {{"\x1b[1;5A\x1b[1;2H\x1b[3;5~\x1b[15;2~\x1b[1;3P\x1bO5P"}},
     {ext(72), ext(71), ext(83), ext(63), ext(59), ext(59)}},
    {"rxvt shifted and controlled keys", {{"\x1b[a\x1b[3$\x1b[5^\x1bOd"}},
     {ext(72), ext(83), ext(73), ext(75)}},
    {"shift-tab", {{"\x1b[Z"}}, {ext(15)}},
    // Several keys in one read, and one key over several.
    {"keys and sequences in one read", {{"a\x1b[Bb\r"}}, {ch('a'), ext(80), ch('b'), ch(13)}},
    {"sequence split across reads", {{"\x1b"}, {"["}, {"1"}, {"5"}, {"~x"}}, {ext(63), ch('x')}},
    {"split sequence survives no idle of its own", {{"\x1b["}, {"D"}}, {ext(75)}},
    // Unknown and malformed sequences vanish whole.
    {"unknown numbered key", {{"\x1b[99~x"}}, {ch('x')}},
    {"unknown final", {{"\x1b[5Jx"}}, {ch('x')}},
    {"private marker", {{"\x1b[?1;2cx"}}, {ch('x')}},
    {"intermediate byte", {{"\x1b[1 qx"}}, {ch('x')}},
    {"unknown ss3 key", {{"\x1bOxy"}}, {ch('y')}},
    {"unknown linux console key", {{"\x1b[[Zy"}}, {ch('y')}},
    {"long parameters do not leak", {{"\x1b[" + std::string(200, '7') + "~z"}}, {ch('z')}},
    {"sequence cut off by idle", {{"\x1b[1;", true}, {"k"}}, {ch('k')}},
    {"ss3 cut off by idle", {{"\x1bO", true}, {"k"}}, {ch('k')}},
    {"sequence cut off by a new one", {{"\x1b[1\x1b[B"}}, {ext(80)}},
    {"sequence cut off by a control key", {{"\x1b[2\r"}}, {ch(13)}},
    // UTF-8 to code page 437.
    {"accented letters", {{"\xc3\xa9\xc3\x87\xc3\xbf"}}, {ch(130), ch(128), ch(152)}},
    {"three-byte character", {{"\xe2\x96\x88"}}, {ch(219)}},
    {"no-break space", {{"\xc2\xa0"}}, {ch(255)}},
    {"character split across reads", {{"\xe2"}, {"\x94"}, {"\x80"}}, {ch(196)}},
    {"character with no code is dropped", {{"a\xe2\x82\xac" "b\xf0\x9f\x98\x80" "c"}}, {ch('a'), ch('b'), ch('c')}},
    {"stray continuation byte", {{"\x80x"}}, {ch('x')}},
    {"invalid lead bytes", {{"\xc0\xaf\xf8x"}}, {ch('x')}},
    {"overlong form", {{"\xe0\x80\xafx"}}, {ch('x')}},
    {"surrogate", {{"\xed\xa0\x80x"}}, {ch('x')}},
    {"truncated by an ascii byte", {{"\xc3x"}}, {ch('x')}},
    {"truncated by idle", {{"\xe2\x94", true}, {"\x80x"}}, {ch('x')}},
};

class KeyDecoderTest : public testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTest, Decodes) {
  const Case& c = GetParam();
  const auto keys = decode(c.steps);
  EXPECT_EQ(keys, c.keys) << "got " << describe(keys) << "want " << describe(c.keys);
}

std::string case_name(const testing::TestParamInfo<Case>& param_info) {
  std::string name;
  for (const char c : std::string(param_info.param.name)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderTest, testing::ValuesIn(cases), case_name);

TEST(KeyDecoder, PendingWhileASequenceIsUnfinished) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\x1b[1");
  EXPECT_TRUE(decoder.pending());
  decoder.feed("~");
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\xe2");
  EXPECT_TRUE(decoder.pending());
  decoder.idle();
  EXPECT_FALSE(decoder.pending());
}

}  // namespace
}  // namespace rizevevi
