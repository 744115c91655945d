#pragma once
// The progress messages of a run, each with the column it starts at on row 2
// of its window: the status window, or the full screen for the start of
// checking.
#include <string_view>

#include "screen/console.hpp"

namespace rizevevi {

struct StatusMessage {
  int column;
  std::string_view text;
};

namespace status_message {
inline constexpr StatusMessage reading_dictionary{28, "Reading Dictionary...."};
inline constexpr StatusMessage making_backup{28, "Making Backup File...."};
inline constexpr StatusMessage checking_spelling{29, "Checking Spelling...."};
inline constexpr StatusMessage searching_alternatives{25, "Searching For Alternatives...."};
inline constexpr StatusMessage no_alternatives{23, "NO ALTERNATIVES FOUND! (Press a key)"};
inline constexpr StatusMessage writing_updated_file{27, "Writing Updated File...."};
inline constexpr StatusMessage updating_dictionary{27, "Updating Dictionary...."};
}  // namespace status_message

// Writes the message on row 2 of the active window.
void write_status_message(Console& console, const StatusMessage& message);

// Clears the status window and writes the message on its row 2, then shows
// the screen at once.
void show_status_message(Console& console, const StatusMessage& message);

}  // namespace rizevevi
