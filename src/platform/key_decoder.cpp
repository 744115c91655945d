#include "platform/key_decoder.hpp"

#include <algorithm>

#include "platform/code_page_437.hpp"

namespace rizevevi {
namespace {

using key_code::backspace;
using key_code::enter;
using key_code::escape;
// Keys without a name in the seam's table, as the PC keyboard reports them.
constexpr std::uint8_t ctrl_at_scan = 3, back_tab_scan = 15;

bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool is_parameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }

// The key of a sequence that ends in a letter: the xterm and VT cursor and
// function keys, the same under SS3, and rxvt's lower-case shifted arrows.
std::optional<std::uint8_t> letter_key(std::uint8_t final) {
  switch (final) {
    case 'A': case 'a': return scan_code::up;
    case 'B': case 'b': return scan_code::down;
    case 'C': case 'c': return scan_code::right;
    case 'D': case 'd': return scan_code::left;
    case 'H': return scan_code::home;
    case 'F': return scan_code::end;
    case 'P': return scan_code::f1;
    case 'Q': return scan_code::f1 + 1;
    case 'R': return scan_code::f1 + 2;
    case 'S': return scan_code::f1 + 3;
    default: return std::nullopt;
  }
}

// The key of a "CSI number ~" sequence (VT220, xterm, rxvt, the linux console).
std::optional<std::uint8_t> numbered_key(int number) {
  switch (number) {
    case 1: case 7: return scan_code::home;
    case 2: return scan_code::insert;
    case 3: return scan_code::del;
    case 4: case 8: return scan_code::end;
    case 5: return scan_code::page_up;
    case 6: return scan_code::page_down;
    case 11: case 12: case 13: case 14: case 15:
      return static_cast<std::uint8_t>(scan_code::f1 + number - 11);
    case 17: case 18: case 19: case 20: case 21:
      return static_cast<std::uint8_t>(scan_code::f1 + 5 + number - 17);
    case 23: return scan_code::f11;
    case 24: return scan_code::f12;
    default: return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (const char c : bytes) byte(static_cast<std::uint8_t>(c));
}

void KeyDecoder::idle() {
  if (state_ == State::escape) emit(KeyPress{escape, 0});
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
      if (b == '[') {
        state_ = State::csi;
        first_parameter_ = 0;
        in_first_parameter_ = true;
        private_marker_ = false;
        intermediate_ = false;
        csi_empty_ = true;
      } else if (b == 'O') {
        state_ = State::ss3;
      } else if (b == escape) {
        // The first escape stood alone: the Escape key, pressed just before.
        emit(KeyPress{escape, 0});
      } else {
        emit(KeyPress{escape, 0});
        state_ = State::ground;
        ground(b);
      }
      break;
    case State::csi:
      csi(b);
      break;
    case State::csi_bracket:
      // The linux console's F1 to F5: ESC [ [ A to E.
      state_ = State::ground;
      if (b >= 'A' && b <= 'E') {
        emit_scan(static_cast<std::uint8_t>(scan_code::f1 + (b - 'A')));
      } else if (b < 0x20 || b > 0x7E) {
        ground(b);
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
    start_utf8(b);
  }
}

void KeyDecoder::csi(std::uint8_t b) {
  const bool first_byte = csi_empty_;
  csi_empty_ = false;
  if (b == '[' && first_byte) {
    state_ = State::csi_bracket;
  } else if (is_parameter(b)) {
    // A parameter after an intermediate byte is malformed; the intermediate
    // flag already drops the sequence at its end.
    if (b >= '0' && b <= '9') {
      if (in_first_parameter_) first_parameter_ = std::min(first_parameter_ * 10 + (b - '0'), 9999);
    } else if (b == ';' || b == ':') {
      in_first_parameter_ = false;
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
  if (private_marker_ || intermediate_) return;
  std::optional<std::uint8_t> scan;
  if (b == '~' || b == '^' || b == '@' || b == '$') {
    scan = numbered_key(first_parameter_);
  } else if (b == 'Z') {
    scan = back_tab_scan;
  } else {
    scan = letter_key(b);
  }
  if (scan) emit_scan(*scan);
}

void KeyDecoder::ss3(std::uint8_t b) {
  if (is_parameter(b) || is_intermediate(b)) return;
  state_ = State::ground;
  if (is_final(b)) {
    if (b == 'M') {
      emit(KeyPress{enter, 0});  // the keypad's Enter in application mode
    } else if (const auto scan = letter_key(b)) {
      emit_scan(*scan);  // rxvt sends control-arrows as ESC O a to d
    }
  } else {
    ground(b);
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
  if (const auto code = code_page_437_code(code_point_)) emit(KeyPress{*code, 0});
}

}  // namespace rizevevi
