#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/ncurses/ncurses_terminal.hpp"

int main(int argc, char** argv) {
  using namespace rizevevi;
  std::vector<std::string> arguments(argv, argv + argc);

  std::string working_directory = "/";
  if (char* cwd = getcwd(nullptr, 0)) {
    working_directory = cwd;
    free(cwd);
  }
  const char* path = std::getenv("PATH");
  HostFiles files(working_directory, path ? std::optional<std::string>(path) : std::nullopt);
  EmulatedXms xms;
  Platform platform{xms, files, open_ncurses_terminal, std::cout, std::cerr};
  try {
    return run(arguments, platform);
  } catch (const Interrupted& interrupted) {
    // The terminal is restored by now; end the way the signal would have.
    std::signal(interrupted.signal_number, SIG_DFL);
    std::raise(interrupted.signal_number);
    return 128 + interrupted.signal_number;
  }
}
