#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"
#include "platform/ncurses/ncurses_terminal.hpp"

int main(int argc, char** argv) {
  using namespace rizevevi;
  // A file-size limit makes the write fail, which the run reports as a disk
  // write error, rather than end the process with the terminal still taken.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> arguments(argv, argv + argc);

  // Relative names, vocra.$$$ and the dictionary search all start from the
  // working directory; without it the run would quietly use another one.
  const std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) {
    std::cerr << "rizevevi: the current directory cannot be read\n";
    return exit_refused;
  }
  const char* path = std::getenv("PATH");
  HostFileLayer files(cwd.get());
  const HostDosView dos(cwd.get(), path ? std::optional<std::string>(path) : std::nullopt);
  EmulatedXms xms;
  Platform platform{xms, files, dos, open_ncurses_terminal, std::cout, std::cerr};
  try {
    return run(arguments, platform);
  } catch (const Interrupted& interrupted) {
    // The terminal is restored by now; end the way the signal would have.
    std::signal(interrupted.signal_number, SIG_DFL);
    std::raise(interrupted.signal_number);
    return 128 + interrupted.signal_number;
  }
}
