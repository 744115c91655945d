#pragma once
// The file of defaults a user keeps under their config directory, read
// through the run's file layer.
#include <optional>
#include <string>
#include <string_view>

#include "control/command_line.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

// Adds the options of the file at `path` to `line` (see add_defaults). A
// missing file is no error: most users have none. A file that is there but
// cannot be read is refused, "PATH: cannot be read": a run without the
// defaults its user wrote could rewrite every line end that keep-line-ends
// was there to keep. Returns the refusal, or nothing.
std::optional<std::string> read_defaults(FileLayer& files, std::string_view path, CommandLine& line);

}  // namespace rizevevi
