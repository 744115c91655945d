#include "platform/ncurses/terminfo.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

// term.h defines a macro for every capability; it is kept to this file.
#include <curses.h>
#include <term.h>

namespace rizevevi {

namespace {

// tigetstr gives (char*)-1 for a name that is no string capability.
bool is_string(const char* value) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the library's own mark
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<bool> terminal_places_cursor() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  const char* cup = tigetstr("cup");
  const bool places = is_string(cup);
  del_curterm(cur_term);
  return places;
}

// A terminfo string capability, to be written once curses has ended: its
// padding ("$<50>"), meant for the delays of old hardware terminals, is
// dropped rather than sent as text.
std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (!is_string(value)) return {};
  std::string text = value;
  for (auto start = text.find("$<"); start != std::string::npos; start = text.find("$<", start)) {
    const auto end = text.find('>', start);
    if (end == std::string::npos) break;
    text.erase(start, end - start + 1);
  }
  return text;
}

std::string terminal_type() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

namespace {

bool term_starts_with(std::string_view prefix) {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with(prefix);
}

}  // namespace

// DECSCUSR, where terminfo says the terminal takes it (Ss), or where it is
// one of the families known to.
std::string underline_cursor_sequence() {
  if (const std::string ss = capability("Ss"); !ss.empty()) {
    if (const char* sequence = tiparm(ss.c_str(), 3)) return sequence;
  }
  if (term_starts_with("xterm") || term_starts_with("tmux") || term_starts_with("screen")) {
    return "\x1b[3 q";
  }
  return {};
}

}  // namespace rizevevi
