#pragma once
// The status window's rows as the program shows them, trailing blanks left
// off, and the colours of the row that offers a word.
#include <optional>
#include <string>
#include <string_view>

#include "platform/video_memory.hpp"

namespace rizevevi::testing {

inline constexpr std::string_view prompt_choices = "[A]dd  [I]gnore  [C]orrect  [M]anual  [S]kip";
inline constexpr std::string_view prompt_start = "Unknown word ";

std::string prompt_row(std::string_view word);
std::string offer_row(std::string_view word, std::string_view candidate);
std::string searching_row();
std::string none_found_row();

// The word the unknown-word prompt asks about, read across rows 22 to 24 as
// a long word runs on; nothing when the status window holds no prompt.
std::optional<std::string> prompted_word(const Screen& screen);

// Row 22 offers `candidate` for `word`: both words in blue, each as long as
// it is, the rest black on light grey to the row's end.
void expect_offer_colours(const Screen& screen, std::string_view word, std::string_view candidate);

}  // namespace rizevevi::testing
