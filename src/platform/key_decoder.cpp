#include "platform/key_decoder.hpp"

#include <algorithm>

#include "text/code_page_437.hpp"

namespace rizevevi {
namespace {

using key_code::backspace;
using key_code::enter;
using key_code::escape;
// Keys without a name in the seam's table, as the PC keyboard reports them.
constexpr std::uint8_t ctrl_at_scan = 3, back_tab_scan = 15, alt_backspace_scan = 14, alt_enter_scan = 28,
                       alt_tab_scan = 165, alt_bracket_scan = 26, alt_o_scan = 24;
// A key the PC keyboard has no code for: an extended key that every prompt
// ignores and that ends a wait for any key, as the PC's own unknown keys did.
constexpr std::uint8_t unknown_scan = 0;
// The grey cursor and editing keys the seam leaves unnamed, and each of
// them with Ctrl and with Alt.
constexpr std::uint8_t down_scan = 80, end_scan = 79, page_up_scan = 73, page_down_scan = 81,
                       insert_scan = 82;
constexpr std::uint8_t ctrl_up_scan = 141, ctrl_down_scan = 145, ctrl_left_scan = 115, ctrl_right_scan = 116,
                       ctrl_home_scan = 119, ctrl_end_scan = 117, ctrl_page_up_scan = 132,
                       ctrl_page_down_scan = 118, ctrl_insert_scan = 146, ctrl_del_scan = 147;
constexpr std::uint8_t alt_up_scan = 152, alt_down_scan = 160, alt_left_scan = 155, alt_right_scan = 157,
                       alt_home_scan = 151, alt_end_scan = 159, alt_page_up_scan = 153,
                       alt_page_down_scan = 161, alt_insert_scan = 162, alt_del_scan = 163;
// The first of each run of function-key codes: F1 to F10 alone and with
// Shift, Ctrl and Alt run on ten at a time; F11 and F12, which the keyboard
// gained later, two at a time.
constexpr std::uint8_t shift_f1_scan = 84, ctrl_f1_scan = 94, alt_f1_scan = 104;
constexpr std::uint8_t f11_scan = 133, shift_f11_scan = 135, ctrl_f11_scan = 137, alt_f11_scan = 139;
// The first scan code of each row of character keys on the US layout, and
// of the row of digits, whose codes with Alt run on from their own.
constexpr std::uint8_t q_scan = 16, a_scan = 30, backslash_scan = 43, z_scan = 44, alt_1_scan = 120;

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }

// The keys that terminals send as sequences, and what the PC's enhanced
// keyboard gave for each alone and with Shift, Ctrl or Alt.
enum Key : std::uint8_t { up, down, left, right, home, end, page_up, page_down, insert, del, f1 };
struct PcCodes {
  std::uint8_t plain, shift, ctrl, alt;
};
// Function key 1 to 12 alone and with each modifier.
constexpr PcCodes function_key_codes(int number) {
  const bool added_later = number > 10;
  const int after_first = added_later ? number - 11 : number - 1;
  const auto on_from = [after_first](std::uint8_t first) {
    return static_cast<std::uint8_t>(first + after_first);
  };
  if (added_later) {
    return {on_from(f11_scan), on_from(shift_f11_scan), on_from(ctrl_f11_scan), on_from(alt_f11_scan)};
  }
  return {on_from(scan_code::f1), on_from(shift_f1_scan), on_from(ctrl_f1_scan), on_from(alt_f1_scan)};
}

// The PC gave Shift with the grey cursor and editing keys the plain key's
// code and left the Shift to its status byte, which this program never
// reads; here they are keys of their own, so a shifted key never acts as
// the plain one.
constexpr std::array<PcCodes, f1 + 12> pc_codes{{
    {scan_code::up, unknown_scan, ctrl_up_scan, alt_up_scan},
    {down_scan, unknown_scan, ctrl_down_scan, alt_down_scan},
    {scan_code::left, unknown_scan, ctrl_left_scan, alt_left_scan},
    {scan_code::right, unknown_scan, ctrl_right_scan, alt_right_scan},
    {scan_code::home, unknown_scan, ctrl_home_scan, alt_home_scan},
    {end_scan, unknown_scan, ctrl_end_scan, alt_end_scan},
    {page_up_scan, unknown_scan, ctrl_page_up_scan, alt_page_up_scan},
    {page_down_scan, unknown_scan, ctrl_page_down_scan, alt_page_down_scan},
    {insert_scan, unknown_scan, ctrl_insert_scan, alt_insert_scan},
    {scan_code::del, unknown_scan, ctrl_del_scan, alt_del_scan},
    function_key_codes(1),
    function_key_codes(2),
    function_key_codes(3),
    function_key_codes(4),
    function_key_codes(5),
    function_key_codes(6),
    function_key_codes(7),
    function_key_codes(8),
    function_key_codes(9),
    function_key_codes(10),
    function_key_codes(11),
    function_key_codes(12),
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
    case 'A':
      return up;
    case 'B':
      return down;
    case 'C':
      return right;
    case 'D':
      return left;
    case 'H':
      return home;
    case 'F':
      return end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<Key>(f1 + (final - 'P'));
    default:
      return std::nullopt;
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
    case 1:
    case 7:
      return home;
    case 2:
      return insert;
    case 3:
      return del;
    case 4:
    case 8:
      return end;
    case 5:
      return page_up;
    case 6:
      return page_down;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<Key>(f1 + number - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<Key>(f1 + 5 + number - 17);
    case 23:
    case 24:
      return static_cast<Key>(f1 + 10 + number - 23);
    default:
      return std::nullopt;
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
      {"qwertyuiop[]", q_scan},
      {"QWERTYUIOP{}", q_scan},
      {"asdfghjkl;'`", a_scan},
      {"ASDFGHJKL:\"~", a_scan},
      {"\\", backslash_scan},
      {"|", backslash_scan},
      {"zxcvbnm,./", z_scan},
      {"ZXCVBNM<>?", z_scan},
      {"1234567890-=", alt_1_scan},
      {"!@#$%^&*()_+", alt_1_scan},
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
  } else if ((b == '$' && !intermediate_) || is_final(b)) {
    // rxvt ends shifted editing keys with '$', which is an intermediate
    // byte elsewhere; no final byte is one.
    csi_final(b);
  } else if (is_intermediate(b)) {
    intermediate_ = true;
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
    case '~':
      key = numbered_key(parameters_[0]);
      break;
    // rxvt's editing and function keys with Shift, Ctrl, or both.
    case '$':
      key = numbered_key(parameters_[0]);
      modifier = shift_modifier;
      break;
    case '^':
      key = numbered_key(parameters_[0]);
      modifier = ctrl_modifier;
      break;
    case '@':
      key = numbered_key(parameters_[0]);
      modifier = ctrl_shift_modifier;
      break;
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
  } else {
    emit(typed_character(code_point_));
  }
}

}  // namespace rizevevi
