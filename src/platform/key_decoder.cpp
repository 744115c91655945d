#include "platform/key_decoder.hpp"

#include <algorithm>

#include "platform/code_page_437.hpp"

namespace rizevevi {
namespace {

using key_code::backspace;
using key_code::enter;
using key_code::escape;
// Keys without a name in the seam's table, as the PC keyboard reports them.
constexpr std::uint8_t ctrl_at_scan = 3, back_tab_scan = 15, alt_backspace_scan = 14,
                       alt_enter_scan = 28, alt_tab_scan = 165, alt_bracket_scan = 26,
                       alt_o_scan = 24;
// A key the PC keyboard has no code for: an extended key that every prompt
// ignores and that ends a wait for any key, as the PC's own unknown keys did.
constexpr std::uint8_t unknown_scan = 0;

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }

// The keys that terminals send as sequences, and what the PC's enhanced
// keyboard gave for each alone and with Shift, Ctrl or Alt.
enum Key : std::uint8_t { up, down, left, right, home, end, page_up, page_down, insert, del, f1 };
struct PcCodes {
  std::uint8_t plain, shift, ctrl, alt;
};
// The PC gave Shift with the grey cursor and editing keys the plain key's
// code and left the Shift to its status byte, which this program never
// reads; here they are keys of their own, so a shifted key never acts as
// the plain one.
constexpr std::array<PcCodes, f1 + 12> pc_codes{{
    {72, unknown_scan, 141, 152}, {80, unknown_scan, 145, 160}, {75, unknown_scan, 115, 155},
    {77, unknown_scan, 116, 157}, {71, unknown_scan, 119, 151}, {79, unknown_scan, 117, 159},
    {73, unknown_scan, 132, 153}, {81, unknown_scan, 118, 161}, {82, unknown_scan, 146, 162},
    {83, unknown_scan, 147, 163},
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
}};

// Modifiers as xterm numbers them in a sequence: 1 + Shift 1 + Alt 2 +
// Ctrl 4 + Meta 8. The PC keyboard gave Alt precedence, then Ctrl.
constexpr int shift_modifier = 2, ctrl_modifier = 5, ctrl_shift_modifier = 6;

std::uint8_t pc_code(Key key, int modifier) {
  const PcCodes& codes = pc_codes[key];
  if (modifier <= 1) return codes.plain;
  const int held = modifier - 1;
  if ((held & (2 | 8)) != 0) return codes.alt;
  if ((held & 4) != 0) return codes.ctrl;
  if ((held & 1) != 0) return codes.shift;
  return unknown_scan;
}

// The key of a sequence that ends in a letter: the xterm and VT cursor and
// function keys, the same under SS3.
std::optional<Key> letter_key(std::uint8_t final) {
  switch (final) {
    case 'A': return up;
    case 'B': return down;
    case 'C': return right;
    case 'D': return left;
    case 'H': return home;
    case 'F': return end;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<Key>(f1 + (final - 'P'));
    default: return std::nullopt;
  }
}

// rxvt's arrows with Shift (CSI) or Ctrl (SS3): the letter in lower case.
std::optional<Key> rxvt_arrow(std::uint8_t final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return letter_key(static_cast<std::uint8_t>(final - 'a' + 'A'));
}

// The key of a "CSI number ~" sequence (VT220, xterm, rxvt, the linux console).
std::optional<Key> numbered_key(int number) {
  switch (number) {
    case 1: case 7: return home;
    case 2: return insert;
    case 3: return del;
    case 4: case 8: return end;
    case 5: return page_up;
    case 6: return page_down;
    case 11: case 12: case 13: case 14: case 15: return static_cast<Key>(f1 + number - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<Key>(f1 + 5 + number - 17);
    case 23: case 24: return static_cast<Key>(f1 + 10 + number - 23);
    default: return std::nullopt;
  }
}

// Alt with a character key: the scan code of the key on the US layout,
// shifted or not. Each row of keys runs on in scan-code order.
std::optional<std::uint8_t> alt_scan(std::uint8_t character) {
  struct Row {
    std::string_view keys;
    std::uint8_t first_scan;
  };
  static constexpr std::array<Row, 10> rows{{
      {"qwertyuiop[]", 16}, {"QWERTYUIOP{}", 16}, {"asdfghjkl;'`", 30}, {"ASDFGHJKL:\"~", 30},
      {"\\", 43}, {"|", 43}, {"zxcvbnm,./", 44}, {"ZXCVBNM<>?", 44},
      {"1234567890-=", 120}, {"!@#$%^&*()_+", 120},
  }};
  for (const Row& row : rows) {
    if (const auto at = row.keys.find(static_cast<char>(character)); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.first_scan + at);
    }
  }
  return std::nullopt;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (const char c : bytes) byte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::idle() {
  if (state_ == State::escape) emit(KeyPress{escape, 0});
  // Alt with '[' or 'O' opens a sequence that never came.
  if (state_ == State::csi && sequence_empty_) emit_scan(alt_bracket_scan);
  if (state_ == State::ss3 && sequence_empty_) emit_scan(alt_o_scan);
  state_ = State::ground;
}

std::optional<KeyPress> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  const KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::byte(std::uint8_t b) {
  switch (state_) {
    case State::ground:
      ground(b);
      break;
    case State::escape:
      after_escape(b);
      break;
    case State::csi:
      csi(b);
      break;
    case State::csi_bracket:
      // The linux console's F1 to F5: ESC [ [ A to E.
      state_ = State::ground;
      if (b >= 'A' && b <= 'E') {
        emit_scan(pc_codes[f1 + (b - 'A')].plain);
      } else if (b < 0x20 || b > 0x7E) {
        ground(b);
      } else {
        emit_scan(unknown_scan);
      }
      break;
    case State::ss3:
      ss3(b);
      break;
    case State::utf8:
      utf8(b);
      break;
  }
}

void KeyDecoder::ground(std::uint8_t b) {
  if (b == escape) {
    state_ = State::escape;
  } else if (b == '\r' || b == '\n') {
    emit(KeyPress{enter, 0});
  } else if (b == 0x7F || b == 0x08) {
    emit(KeyPress{backspace, 0});
  } else if (b == 0) {
    emit_scan(ctrl_at_scan);
  } else if (b < 0x80) {
    emit(KeyPress{b, 0});
  } else {
    alt_character_ = false;
    start_utf8(b);
  }
}

// The byte after an escape in the same burst: a sequence, or the key that
// was pressed with Alt (the terminal sends Alt as an escape before the key).
void KeyDecoder::after_escape(std::uint8_t b) {
  state_ = State::ground;
  if (b == '[') {
    start_sequence(State::csi);
  } else if (b == 'O') {
    start_sequence(State::ss3);
  } else if (b == escape) {
    // The first escape stood alone: the Escape key, pressed just before.
    emit(KeyPress{escape, 0});
    state_ = State::escape;
  } else if (b == ' ') {
    emit(KeyPress{b, 0});  // the PC gave Alt+Space as a space
  } else if (b == '\r' || b == '\n') {
    emit_scan(alt_enter_scan);
  } else if (b == 0x7F || b == 0x08) {
    emit_scan(alt_backspace_scan);
  } else if (b == '\t') {
    emit_scan(alt_tab_scan);
  } else if (b >= 0x80) {
    start_utf8(b);
    alt_character_ = true;
  } else {
    emit_scan(alt_scan(b).value_or(unknown_scan));
  }
}

void KeyDecoder::start_sequence(State state) {
  state_ = state;
  parameters_ = {};
  parameter_index_ = 0;
  private_marker_ = false;
  intermediate_ = false;
  sequence_empty_ = true;
}

void KeyDecoder::csi(std::uint8_t b) {
  const bool first_byte = sequence_empty_;
  sequence_empty_ = false;
  if (b == '[' && first_byte) {
    state_ = State::csi_bracket;
  } else if (is_parameter(b)) {
    // A parameter after an intermediate byte is malformed; the intermediate
    // flag already drops the sequence at its end.
    if (b >= '0' && b <= '9') {
      if (parameter_index_ < 2) {
        int& parameter = parameters_[static_cast<std::size_t>(parameter_index_)];
        parameter = std::min(parameter * 10 + (b - '0'), 9999);
      }
    } else if (b == ';' || b == ':') {
      ++parameter_index_;
    } else {
      private_marker_ = true;
    }
  } else if (b == '$' && !intermediate_) {
    csi_final(b);  // rxvt ends shifted editing keys with '$'
  } else if (is_intermediate(b)) {
    intermediate_ = true;
  } else if (is_final(b)) {
    csi_final(b);
  } else {
    // Cut short by a byte that cannot belong to it: what came so far is
    // dropped and the byte counts on its own.
    state_ = State::ground;
    ground(b);
  }
}

void KeyDecoder::csi_final(std::uint8_t b) {
  state_ = State::ground;
  // Private and intermediate sequences are the terminal's reports, not keys.
  if (private_marker_ || intermediate_) return;
  if (b == 'Z') {
    emit_scan(back_tab_scan);
    return;
  }
  int modifier = parameters_[1];
  std::optional<Key> key;
  switch (b) {
    case '~': key = numbered_key(parameters_[0]); break;
    // rxvt's editing and function keys with Shift, Ctrl, or both.
    case '$': key = numbered_key(parameters_[0]); modifier = shift_modifier; break;
    case '^': key = numbered_key(parameters_[0]); modifier = ctrl_modifier; break;
    case '@': key = numbered_key(parameters_[0]); modifier = ctrl_shift_modifier; break;
    default:
      if ((key = rxvt_arrow(b))) {
        modifier = shift_modifier;
      } else {
        key = letter_key(b);
      }
  }
  emit_scan(key ? pc_code(*key, modifier) : unknown_scan);
}

void KeyDecoder::ss3(std::uint8_t b) {
  sequence_empty_ = false;
  // Old xterms put the modifier before the final: ESC O 5 P.
  if (b >= '0' && b <= '9') {
    if (parameter_index_ < 2) {
      int& parameter = parameters_[static_cast<std::size_t>(parameter_index_)];
      parameter = std::min(parameter * 10 + (b - '0'), 9999);
    }
    return;
  }
  if (b == ';') {
    ++parameter_index_;
    return;
  }
  if (is_parameter(b) || is_intermediate(b)) return;
  state_ = State::ground;
  if (!is_final(b)) {
    ground(b);
    return;
  }
  const int modifier = parameter_index_ == 0 ? parameters_[0] : parameters_[1];
  if (b == 'M') {
    emit(KeyPress{enter, 0});  // the keypad's Enter in application mode
  } else if (const auto arrow = rxvt_arrow(b)) {
    emit_scan(pc_code(*arrow, ctrl_modifier));  // rxvt's Ctrl with the arrows
  } else if (const auto key = letter_key(b)) {
    emit_scan(pc_code(*key, modifier));
  } else {
    emit_scan(unknown_scan);
  }
}

void KeyDecoder::start_utf8(std::uint8_t lead) {
  // The ranges of the second byte exclude overlong forms, surrogates and
  // code points past U+10FFFF.
  lowest_next_ = 0x80;
  highest_next_ = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations_left_ = 1;
    code_point_ = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations_left_ = 2;
    code_point_ = lead & 0x0Fu;
    if (lead == 0xE0) lowest_next_ = 0xA0;
    if (lead == 0xED) highest_next_ = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations_left_ = 3;
    code_point_ = lead & 0x07u;
    if (lead == 0xF0) lowest_next_ = 0x90;
    if (lead == 0xF4) highest_next_ = 0x8F;
  } else {
    return;  // not a lead byte: dropped
  }
  state_ = State::utf8;
}

void KeyDecoder::utf8(std::uint8_t b) {
  if (b < lowest_next_ || b > highest_next_) {
    state_ = State::ground;
    ground(b);
    return;
  }
  code_point_ = (code_point_ << 6) | (b & 0x3Fu);
  lowest_next_ = 0x80;
  highest_next_ = 0xBF;
  if (--continuations_left_ > 0) return;
  state_ = State::ground;
  if (alt_character_) {
    emit_scan(unknown_scan);  // Alt with a character the PC keyboard has no key for
  } else if (const auto code = code_page_437_code(code_point_)) {
    emit(KeyPress{*code, 0});
  }
}

}  // namespace rizevevi
