#pragma once
// Golden screens: whole 80x25 screens kept as files in fixtures/screens/,
// their characters and attributes written out readably (the README there
// gives the format and the attribute letters).
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/video_memory.hpp"

namespace rizevevi::testing {

// Fails the current test unless every cell of the screen, character and
// attribute, is that of the golden screen `name`; the failure shows both
// screens side by side. With RIZEVEVI_UPDATE_SCREENS=1 in the environment
// it writes the screen as the golden screen instead, and fails all the same
// so that such a run never passes. Failures are reported at the caller.
void expect_screen(const Screen& screen, std::string_view name,
                   std::source_location caller = std::source_location::current());

// The screen as its file holds it; nothing, with the reason in `why_not`,
// when the text is no well-formed golden screen.
std::optional<Screen> parse_golden_screen(std::string_view text, std::string& why_not);
// The file text of a screen; nothing, with the reason in `why_not`, when a
// cell has an attribute without a letter.
std::optional<std::string> golden_screen_text(const Screen& screen, std::string& why_not);

}  // namespace rizevevi::testing
