#pragma once
// Turns the bytes a terminal sends into the key presses a PC keyboard gives:
// characters in code page 437, control codes, and extended keys as scan codes.
// A byte at a time, so a sequence split across reads decodes the same; the
// escape key is told apart from the start of a sequence only by time, which
// the caller measures and reports with idle().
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
  // Escape key, and any unfinished sequence is dropped.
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
  void csi(std::uint8_t b);
  void csi_final(std::uint8_t b);
  void ss3(std::uint8_t b);
  void utf8(std::uint8_t b);
  void start_utf8(std::uint8_t lead);
  void emit(KeyPress key) { keys_.push_back(key); }
  void emit_scan(std::uint8_t scan) { keys_.push_back(KeyPress{0, scan}); }

  State state_ = State::ground;
  // Control sequence: the first parameter is all a key needs.
  int first_parameter_ = 0;
  bool in_first_parameter_ = true;
  bool private_marker_ = false;
  bool intermediate_ = false;
  bool csi_empty_ = true;
  // UTF-8 sequence under way.
  char32_t code_point_ = 0;
  int continuations_left_ = 0;
  std::uint8_t lowest_next_ = 0x80, highest_next_ = 0xBF;
  std::deque<KeyPress> keys_;
};

}  // namespace rizevevi
