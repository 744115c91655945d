/*
 * Checks how terminal input bytes become key presses, mostly from one table. A row gives the
 * reads, the points where input falls quiet, and the exact keys expected. One parameterized test
 * plays the reads through a fresh decoder, feeding first, then reporting idle if asked, then
 * draining, and compares the whole list. Bytes of an unfinished sequence therefore stay in the
 * decoder from one step to the next. A separate test watches the pending flag, which the table
 * cannot see.
 */
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace rizevevi {
namespace {

// One step of input: bytes as one read, or the input falling quiet.
struct Step {
  // May be empty, as in the row that reports only idle. A zero byte needs a string built with a
  // length, since conversion from a literal would stop at it.
  std::string bytes;
  // Takes effect after the bytes of the same step: an escape with it set gives code 27, while an
  // escape without it gives no key yet.
  bool idle_after = false;
};

struct Case {
  const char* name;
  // One decoder gets these in order, so three steps of one byte each can make up a single
  // three-byte character.
  std::vector<Step> steps;
  // The full output of all steps together; an empty list demands that no key comes out.
  std::vector<KeyPress> keys;
};

// An ordinary key has its code set and scan 0. The cast is needed because braces refuse to narrow
// an int that is not a constant.
KeyPress ch(int code) { return KeyPress{static_cast<std::uint8_t>(code), 0}; }
// The other way round: code 0 and the key in the scan field, as in ext(72) for the up arrow.
// ext(0) has both at zero and stands for input that counts as one key press but has no code to
// give.
KeyPress ext(int scan) { return KeyPress{0, static_cast<std::uint8_t>(scan)}; }
// Beyond ASCII the character travels beside its code. typed(0, U'€') differs from ext(0) only in
// that third field, so the comparison must include it.
KeyPress typed(int code, char32_t character) {
  return KeyPress{static_cast<std::uint8_t>(code), 0, character};
}

// The decoder lives for the whole case, so bytes held after one step meet those of the next.
// Whatever is still held after the last step is dropped unseen, which is why a lone escape without
// idle yields an empty list.
std::vector<KeyPress> decode(const std::vector<Step>& steps) {
  KeyDecoder decoder;
  std::vector<KeyPress> keys;
  for (const auto& step : steps) {
    decoder.feed(step.bytes);
    // Must stand between the feed and the drain, so that keys settled by the silence are collected
    // in this step, ahead of those of the next read.
    if (step.idle_after) decoder.idle();
    while (const auto key = decoder.next()) keys.push_back(*key);
  }
  return keys;
}

std::string describe(const std::vector<KeyPress>& keys) {
  std::string text;
  for (const auto& key : keys) {
    // Going through to_string gives the fields as numbers; appended directly, a small integer
    // would land in the text as a raw byte.
    text += key.extended() ? "{0," + std::to_string(key.scan) + "} " : std::to_string(key.code);
    if (key.character != 0) text += "/U+" + std::to_string(static_cast<std::uint32_t>(key.character));
    text += " ";
  }
  return text;
}

// A \x escape takes in every hexadecimal digit that follows, so rows where a digit or a letter
// from A to F comes next write the escape as \033 or split the literal. In modified sequences the
// number after the semicolon is one more than the sum of shift 1, alt 2, ctrl 4 and meta 8. Thus 7
// is alt with ctrl, and the row expects the alt key 155; 17 leaves 16, which none of them covers,
// and gives ext(0).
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
    {"escape then a key after the quiet", {{"\x1b", true}, {"q"}}, {ch(27), ch('q')}},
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
    {"F1 to F5 numbered",
     {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}},
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"F6 to F12 numbered",
     {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}},
     {ext(64), ext(65), ext(66), ext(67), ext(68), ext(133), ext(134)}},
    {"linux console F1 to F5",
     {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    // Alt: an escape and the key in one burst, the key's PC scan code.
    {"alt with the ends of each row of letters",
     {{"\x1bq\x1bp\033a\x1bl\x1bz\x1bm"}},
     {ext(16), ext(25), ext(30), ext(38), ext(44), ext(50)}},
    {"alt with shifted letters is the same key", {{"\033A\x1bY"}}, {ext(30), ext(21)}},
    {"alt with digits and the keys beside them",
     {{"\0331\0339\0330\x1b-\x1b="}},
     {ext(120), ext(128), ext(129), ext(130), ext(131)}},
    {"alt with shifted digits", {{"\x1b!\x1b+"}}, {ext(120), ext(131)}},
    {"alt with punctuation",
     {{"\x1b;\x1b,\x1b/\x1b\\\x1b`\x1b]\x1b'"}},
     {ext(39), ext(51), ext(53), ext(43), ext(41), ext(27), ext(40)}},
    {"alt with enter, backspace and tab", {{"\x1b\r\x1b\x7f\x1b\t"}}, {ext(28), ext(14), ext(165)}},
    {"alt with space is a space", {{"\x1b "}}, {ch(' ')}},
    {"alt with a control letter", {{"\x1b\x01x"}}, {ext(0), ch('x')}},
    {"alt with a non-ascii character", {{"\x1b\xc3\xa9x"}}, {ext(0), ch('x')}},
    {"alt with [ alone", {{"\x1b[", true}}, {ext(26)}},
    {"alt with O alone", {{"\x1bO", true}, {"k"}}, {ext(24), ch('k')}},
    {"alt key in the read after its escape", {{"\x1b"}, {"a"}}, {ext(30)}},
    // Ctrl, Alt and Shift with the cursor, editing and function keys.
    {"ctrl with cursor keys",
     {{"\x1b[1;5A\x1b[1;5B\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F"}},
     {ext(141), ext(145), ext(115), ext(116), ext(119), ext(117)}},
    {"ctrl with editing keys",
     {{"\x1b[5;5~\x1b[6;5~\x1b[2;5~\x1b[3;5~\x1b[1;5~\x1b[4;5~"}},
     {ext(132), ext(118), ext(146), ext(147), ext(119), ext(117)}},
    {"alt with cursor keys",
     {{"\x1b[1;3D\x1b[1;3C\x1b[1;3A\x1b[1;3B"}},
     {ext(155), ext(157), ext(152), ext(160)}},
    {"alt with editing keys",
     {{"\x1b[1;3H\x1b[1;3F\x1b[5;3~\x1b[6;3~\x1b[2;3~\x1b[3;3~"}},
     {ext(151), ext(159), ext(153), ext(161), ext(162), ext(163)}},
    {"meta counts as alt", {{"\x1b[1;9D"}}, {ext(155)}},
    {"shift with cursor and editing keys is never the plain key",
     {{"\x1b[1;2D\x1b[1;2H\x1b[3;2~\x1b[6;2~"}},
     {ext(0), ext(0), ext(0), ext(0)}},
    {"function keys with shift",
     {{"\x1b[1;2P\x1b[1;2S\x1b[15;2~\x1b[21;2~\x1b[23;2~\x1b[24;2~"}},
     {ext(84), ext(87), ext(88), ext(93), ext(135), ext(136)}},
    {"function keys with ctrl",
     {{"\x1b[1;5P\x1b[15;5~\x1b[21;5~\x1b[24;5~"}},
     {ext(94), ext(98), ext(103), ext(138)}},
    {"function keys with alt",
     {{"\x1b[1;3P\x1b[15;3~\x1b[21;3~\x1b[23;3~"}},
     {ext(104), ext(108), ext(113), ext(139)}},
    {"alt before ctrl before shift", {{"\x1b[1;7D\x1b[1;6D\x1b[1;8P"}}, {ext(155), ext(115), ext(104)}},
    {"ss3 forms with a modifier",
     {{"\x1bO5D\x1bO3C\x1bO2P\x1bO1;5D"}},
     {ext(115), ext(157), ext(84), ext(115)}},
    {"rxvt forms",
     {{"\x1bOd\x1bOc\x1b[5^\x1b[6^\x1b[11^\x1b[3$\x1b[a\x1b[2@"}},
     {ext(115), ext(116), ext(132), ext(118), ext(94), ext(0), ext(0), ext(146)}},
    {"a modifier the pc keyboard lacks", {{"\x1b[1;17D"}}, {ext(0)}},
    {"modified key split across reads", {{"\x1b[1"}, {";5"}, {"D"}}, {ext(115)}},
    {"shift-tab", {{"\x1b[Z"}}, {ext(15)}},
    // Several keys in one read, and one key over several.
    {"keys and sequences in one read", {{"a\x1b[Bb\r"}}, {ch('a'), ext(80), ch('b'), ch(13)}},
    {"sequence split across reads", {{"\x1b"}, {"["}, {"1"}, {"5"}, {"~x"}}, {ext(63), ch('x')}},
    {"split sequence survives no idle of its own", {{"\x1b["}, {"D"}}, {ext(75)}},
    // Unknown sequences are one ignored key; reports and malformed ones vanish whole.
    {"unknown numbered key", {{"\x1b[99~x"}}, {ext(0), ch('x')}},
    {"unknown final", {{"\x1b[5Jx"}}, {ext(0), ch('x')}},
    {"private marker", {{"\x1b[?1;2cx"}}, {ch('x')}},
    {"intermediate byte", {{"\x1b[1 qx"}}, {ch('x')}},
    {"unknown ss3 key", {{"\x1bOxy"}}, {ext(0), ch('y')}},
    {"unknown linux console key", {{"\x1b[[Zy"}}, {ext(0), ch('y')}},
    {"long parameters do not leak", {{"\x1b[" + std::string(200, '7') + "~z"}}, {ext(0), ch('z')}},
    {"sequence cut off by idle", {{"\x1b[1;", true}, {"k"}}, {ch('k')}},
    {"sequence cut off by a new one", {{"\x1b[1\x1b[B"}}, {ext(80)}},
    {"sequence cut off by a control key", {{"\x1b[2\r"}}, {ch(13)}},
    // UTF-8: the character with its code page 437 code, or code 0 where it has none.
    {"accented letters",
     {{"\xc3\xa9\xc3\x87\xc3\xbf"}},
     {typed(130, U'é'), typed(128, U'Ç'), typed(152, U'ÿ')}},
    {"three-byte character", {{"\xe2\x96\x88"}}, {typed(219, U'█')}},
    {"no-break space", {{"\xc2\xa0"}}, {typed(255, U'\u00A0')}},
    {"character split across reads", {{"\xe2"}, {"\x94"}, {"\x80"}}, {typed(196, U'─')}},
    {"character with no code is the character alone",
     {{"a\xe2\x82\xac"
       "b\xf0\x9f\x98\x80"
       "c\xcc\x81"}},
     {ch('a'), typed(0, U'€'), ch('b'), typed(0, U'\U0001F600'), ch('c'), typed(0, U'\u0301')}},
    {"stray continuation byte", {{"\x80x"}}, {ch('x')}},
    {"invalid lead bytes", {{"\xc0\xaf\xf8x"}}, {ch('x')}},
    {"overlong form", {{"\xe0\x80\xafx"}}, {ch('x')}},
    {"surrogate", {{"\xed\xa0\x80x"}}, {ch('x')}},
    {"truncated by an ascii byte", {{"\xc3x"}}, {ch('x')}},
    {"truncated by idle", {{"\xe2\x94", true}, {"\x80x"}}, {ch('x')}},
};

class KeyDecoderTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderTest, Decodes) {
  const Case& c = GetParam();
  const auto keys = decode(c.steps);
  // The lists must agree in length and order too, so a stray key leaking out of an ignored
  // sequence fails the row.
  EXPECT_EQ(keys, c.keys) << "got " << describe(keys) << "want " << describe(c.keys);
}

// Googletest wants the names of the generated tests to be unique, so a new row needs a name
// distinct from the others.
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoderTest, ::testing::ValuesIn(cases), testing::NamedByCase{});

TEST(KeyDecoder, PendingWhileASequenceIsUnfinished) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\x1b[1");
  EXPECT_TRUE(decoder.pending());
  // The final byte completes the sequence. Its key has not been taken with next, so a finished key
  // waiting to be fetched does not count as pending.
  decoder.feed("~");
  EXPECT_FALSE(decoder.pending());
  // This byte leads a three-byte UTF-8 character, so two more bytes are owed.
  decoder.feed("\xe2");
  EXPECT_TRUE(decoder.pending());
  // Quiet ends the wait by giving up the partial character; the table row for truncation by idle
  // shows that no key comes of it.
  decoder.idle();
  EXPECT_FALSE(decoder.pending());
}

}  // namespace
}  // namespace rizevevi
