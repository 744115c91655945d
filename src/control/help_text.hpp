#pragma once
// What --help and --version print.
#include <string_view>

namespace rizevevi {

extern const std::string_view help_text;
extern const std::string_view version_text;

}  // namespace rizevevi
