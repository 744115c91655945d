#pragma once
// Ending the program from anywhere after the start-up checks. DOS ended the
// process; here the failure unwinds to the driver, which shows the fatal-error
// banner, gives back the cursor and the extended memory, and returns the exit
// status. Every open file is closed by its owner on the way out.
//
// The banner says only what failed; a failure that concerns a file also
// carries the file's name and why, for the one line on standard error that
// follows the banner. Why is the system's own text for errno as the failing
// call left it, so fatal_access_error and fatal_write_error are called right
// after that call, before anything else can change errno.
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace rizevevi {

// The fatal error of every write, flush, sync or close that fails.
inline constexpr std::string_view disk_write_error = "Disk write error";

// errno as the program's own refusals leave it: the system has no text for
// these. Beyond the range of the system's numbers.
namespace refusal {
inline constexpr int not_regular_file = 0x10000;
}  // namespace refusal

// Why a file could not be used: the system's text for `error_number`, or the
// program's own for its refusals.
inline std::string failure_reason(int error_number) {
  switch (error_number) {
    case 0:
      return "failed without a reason given";
    case refusal::not_regular_file:
      return "not a regular file";
    default:
      return std::strerror(error_number);
  }
}

struct FatalError {
  std::string message;
  // The file it concerns and why; empty when it concerns none.
  std::string name;
  std::string reason;
};

[[noreturn]] inline void fatal_error(std::string_view message) {
  throw FatalError{std::string(message), {}, {}};
}

// The message grows with the name: nothing is ever cut.
[[noreturn]] inline void fatal_access_error(std::string_view name, std::string_view reason) {
  throw FatalError{std::string("Unable To Access: ").append(name), std::string(name), std::string(reason)};
}

[[noreturn]] inline void fatal_access_error(std::string_view name) {
  fatal_access_error(name, failure_reason(errno));
}

[[noreturn]] inline void fatal_write_error(std::string_view name) {
  throw FatalError{std::string(disk_write_error), std::string(name), failure_reason(errno)};
}

}  // namespace rizevevi
