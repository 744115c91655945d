#pragma once
// Turns the bytes a terminal sends into the key presses a PC keyboard gives:
// characters in code page 437 (a UTF-8 character with its Unicode character
// too), control codes, and extended keys as scan codes.
// A byte at a time, so a sequence split across reads decodes the same; the
// escape key is told apart from the start of a sequence, or from Alt with a
// key, only by time, which the caller measures and reports with idle().
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/terminal.hpp"

namespace rizevevi {

class KeyDecoder {
 public:
  void feed(std::string_view bytes);
  // The input has been quiet for the escape delay: a lone escape is the
  // Escape key, an escape with only '[' or 'O' after it is Alt with that
  // key, and any other unfinished sequence is dropped.
  void idle();
  // True while bytes are held waiting for the rest of a sequence.
  bool pending() const { return state_ != State::ground; }
  // True when a decoded key press waits to be taken.
  bool ready() const { return !keys_.empty(); }
  // The oldest decoded key press not yet taken.
  std::optional<KeyPress> next();

 private:
  enum class State { ground, escape, csi, csi_bracket, ss3, utf8 };

  void byte(std::uint8_t b);
  void ground(std::uint8_t b);
  void after_escape(std::uint8_t b);
  void start_sequence(State state);
  void csi(std::uint8_t b);
  void csi_final(std::uint8_t b);
  void ss3(std::uint8_t b);
  void utf8(std::uint8_t b);
  void start_utf8(std::uint8_t lead);
  void emit(KeyPress key) { keys_.push_back(key); }
  void emit_scan(std::uint8_t scan) { keys_.push_back(KeyPress{0, scan}); }

  State state_ = State::ground;
  // Control sequence: a key needs its first two parameters, the key's
  // number and its modifiers.
  std::array<int, 2> parameters_{};
  int parameter_index_ = 0;
  bool private_marker_ = false;
  bool intermediate_ = false;
  bool sequence_empty_ = true;
  // UTF-8 sequence under way, and whether Alt was held for it.
  char32_t code_point_ = 0;
  int continuations_left_ = 0;
  std::uint8_t lowest_next_ = 0x80, highest_next_ = 0xBF;
  bool alt_character_ = false;
  std::deque<KeyPress> keys_;
};

}  // namespace rizevevi
