#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/run.hpp"
#include "platform/emulated_xms.hpp"
#include "platform/escaped_text.hpp"
#include "platform/host_file_layer.hpp"
#include "platform/memory_reserve.hpp"
#include "platform/ncurses/ncurses_terminal.hpp"
#include "platform/standard_descriptors.hpp"

namespace {

constexpr const char* help_text =
    "Usage: rizevevi document\n"
    "       rizevevi --keep-line-ends document\n"
    "       rizevevi --list [FILE...]\n"
    "Checks the spelling of one plain-text document on an 80x25 colour screen.\n"
    "\n"
    "  --keep-line-ends  write each line back with the line end it had (LF,\n"
    "                    CR LF or a lone CR), so that only the corrections\n"
    "                    change; a run that changes nothing leaves the\n"
    "                    document untouched. Without it every line ends in\n"
    "                    CR LF, as DOS text files have them.\n"
    "  --list            print the unknown words of each FILE (standard input\n"
    "                    when none, or for -), one a line, as they stand;\n"
    "                    no terminal, no file written. Status 1 when a file\n"
    "                    or the dictionary cannot be read.\n"
    "\n"
    "Keys at an unknown word:\n"
    "  A         add the word to your own words, in user.dic\n"
    "  I         ignore the word for the rest of this run\n"
    "  C         offer similar dictionary words: Y takes one, N shows the next,\n"
    "            C gives up\n"
    "  M         type a correction; Enter alone keeps the word\n"
    "  S         skip this word\n"
    "  Q, Esc    stop checking; the rest of the document is kept as it is\n"
    "  Ctrl-C    interrupt the run; the document stays as it was\n"
    "  Ctrl-Z    suspend the run; fg brings back the same screen\n"
    "\n"
    "Files it writes:\n"
    "  NAME.!S!  the document's bytes as they were, beside it (NAME: the\n"
    "            document's name cut at its first '.'); undo a run with\n"
    "            mv 'NAME.!S!' document\n"
    "  vocra.$$$ the checked text while checking, in the current directory;\n"
    "            it replaces the document at the end, lines ending in CR LF\n"
    "  user.dic  your own words, beside vocra.dic (found in the current\n"
    "            directory, then along PATH); both are rewritten at the end\n"
    "            when user.dic has words or a word was added\n"
    "\n"
    "Exit status: 0 after a completed run, 1 when it refuses to start, 2 after\n"
    "a fatal error.\n"
    "\n"
    "A document named like an option is reached as ./--help.\n";

// Room for malloc to grow its heap for the exception of a failed allocation
// (by its top pad of 128 KB past the request) and for the fatal banner. It is
// also more than libstdc++'s emergency pool needed from a fresh heap.
constexpr std::size_t memory_reserve_bytes = 256 * 1024;

int run_on_host(int argc, char** argv) {
  using namespace rizevevi;
  std::vector<std::string> arguments(argv, argv + argc);
  // The two options a user tries first; any other argument is a document.
  if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
    std::cout << help_text << std::flush;
    return std::cout ? 0 : 1;
  }
  if (arguments.size() == 2 && arguments[1] == "--version") {
    std::cout << "rizevevi " RIZEVEVI_VERSION "\n" << std::flush;
    return std::cout ? 0 : 1;
  }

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
  const char* path = std::getenv("PATH");
  HostFileLayer files(cwd.get());
  const HostDosView dos(cwd.get(), path ? std::optional<std::string>(path) : std::nullopt);
  EmulatedXms xms;
  Platform platform{xms, files, dos, open_ncurses_terminal, open_standard_input, std::cout, std::cerr};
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
