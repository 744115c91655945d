#pragma once
#include <string>

#include "platform/video_memory.hpp"

namespace rizevevi::testing {

// The fatal-error screen: the banner with this message from the top-left cell
// of a screen cleared light grey on black, and the underline cursor back.
void expect_fatal_banner(const Screen& screen, const std::string& message);

}  // namespace rizevevi::testing
