#include "correct/manual_correction.hpp"

#include <utility>

#include "correct/case_transfer.hpp"
#include "screen/regions.hpp"

namespace rizevevi {

namespace {
// One place of the line input is its terminator: 29 characters at most.
constexpr int correction_capacity = 30;
}  // namespace

void manual_correction(Console& console, std::string& current_word) {
  console.window(status_window);
  console.clear();
  console.go_to(1, 2);
  console.print("Enter correction: ");
  // The cursor stays hidden: the echo alone shows where the typing goes.
  std::string correction = console.read_line(correction_capacity);
  if (correction.empty()) return;
  // Taken as typed, blanks and punctuation included; it is not looked up.
  transfer_case(correction, current_word, console.encoding());
  current_word = std::move(correction);
}

}  // namespace rizevevi
