#pragma once
// Small pieces of host path handling shared by the file layer and the DOS view.
#include <string>
#include <string_view>

namespace rizevevi {

// `name` inside `directory`, with one slash between them.
std::string join(std::string_view directory, std::string_view name);
// The root keeps its one slash; an empty name stands for the root too.
std::string without_trailing_slash(std::string directory);
// The directory an absolute path stands in, without a trailing slash.
std::string directory_of(const std::string& path);
// Whether the path names an entry of any kind (a link counts as itself).
bool entry_present(const std::string& path);

}  // namespace rizevevi
