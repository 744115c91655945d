#pragma once
// Ending the program from anywhere after the start-up checks. DOS ended the
// process; here the failure unwinds to the driver, which shows the fatal-error
// banner, gives back the cursor and the extended memory, and returns the exit
// status. Every open file is closed by its owner on the way out.
#include <string>
#include <string_view>

namespace rizevevi {

// The fatal error of every write, flush, sync or close that fails.
inline constexpr std::string_view disk_write_error = "Disk write error";

struct FatalError {
  std::string message;
};

[[noreturn]] inline void fatal_error(std::string_view message) { throw FatalError{std::string(message)}; }

// The message grows with the name: nothing is ever cut.
[[noreturn]] inline void fatal_access_error(std::string_view name) {
  fatal_error(std::string("Unable To Access: ").append(name));
}

}  // namespace rizevevi
