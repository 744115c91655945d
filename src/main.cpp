#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/command_line.hpp"
#include "control/run.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/host_file_layer.hpp"
#include "platform/memory_reserve.hpp"
#include "platform/ncurses/ncurses_terminal.hpp"
#include "platform/standard_descriptors.hpp"
#include "text/escaped_text.hpp"

namespace {

// Room for malloc to grow its heap for the exception of a failed allocation
// (by its top pad of 128 KB past the request) and for the fatal banner. It is
// also more than libstdc++'s emergency pool needed from a fresh heap.
constexpr std::size_t memory_reserve_bytes = 256 * 1024;

// Where the user's own files are kept, as the XDG base directories have it:
// XDG_DATA_HOME when it names an absolute directory, else ~/.local/share.
std::optional<std::string> user_data_directory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && data_home[0] == '/') return std::string(data_home) + "/rizevevi";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/rizevevi";
  return std::nullopt;
}

// The search for vocra.dic goes on, after the PATH, in the directory the
// install put the bundled dictionary in. It is found from where the program
// stands, so that the package's /usr/bin/rizevevi and the program of any
// `cmake --install --prefix` each lead to their own share/rizevevi.
std::optional<std::string> dictionary_search_path() {
  const char* path = std::getenv("PATH");
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return path ? std::optional<std::string>(path) : std::nullopt;
  const std::string installed =
      (program.parent_path() / RIZEVEVI_DATA_FROM_PROGRAM).lexically_normal().string();
  return path ? std::string(path) + ":" + installed : installed;
}

int run_on_host(int argc, char** argv) {
  using namespace rizevevi;
  const std::vector<std::string> arguments(argv, argv + argc);

  // Relative names, vocra.$$$ and the dictionary search all start from the
  // working directory; without it the run would quietly use another one.
  const std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  if (!cwd) {
    if (errno == ENOMEM) return refuse_for_memory(std::cout);
    std::cerr << "rizevevi: the current directory cannot be read\n";
    return exit_refused;
  }
  // Every file is reached by its path from the working directory: one whose
  // own path is longer than PATH_MAX can reach none, which would show as
  // the first file missed (vocra.dic). The directory is named instead.
  if (std::string_view(cwd.get()).size() >= PATH_MAX) {
    std::cerr << "rizevevi: " << escape_control_bytes(cwd.get()) << ": " << std::strerror(ENAMETOOLONG)
              << "\n";
    return exit_refused;
  }
  HostFileLayer files(cwd.get());
  const HostDosView dos(cwd.get(), dictionary_search_path());
  EmulatedXms xms;
  // NO_COLOR, set and not empty, asks every program for a screen without
  // colours (no-color.org).
  const char* no_colour = std::getenv("NO_COLOR");
  const bool monochrome = no_colour && no_colour[0] != '\0';
  const auto open_terminal = [monochrome](std::string& why_not) {
    return open_ncurses_terminal(why_not, monochrome);
  };
  Platform platform{xms,
                    files,
                    dos,
                    open_terminal,
                    open_standard_input,
                    std::cout,
                    std::cerr,
                    user_data_directory(),
                    defaults_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))};
  try {
    return run(arguments, platform);
  } catch (const Interrupted& interrupted) {
    // The terminal is restored by now; end the way the signal would have.
    std::signal(interrupted.signal_number, SIG_DFL);
    std::raise(interrupted.signal_number);
    return 128 + interrupted.signal_number;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace rizevevi;
  take_closed_standard_descriptors();
  // Taken first: without it a failed allocation might not even be reported
  // (see memory_reserve.hpp).
  const MemoryReserve reserve(memory_reserve_bytes);
  if (!reserve.held()) return refuse_for_memory(std::cout);
  // A file-size limit makes the write fail, which the run reports as a disk
  // write error, rather than end the process with the terminal still taken.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return run_on_host(argc, argv);
  } catch (const std::bad_alloc&) {
    // The arguments or the platform found no room; run() reports its own.
    return refuse_for_memory(std::cout);
  }
}
