#include "control/run.hpp"

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "check/check_document.hpp"
#include "control/backup_copy.hpp"
#include "control/command_line.hpp"
#include "control/defaults_file.hpp"
#include "control/dictionary_phases.hpp"
#include "control/document_guard.hpp"
#include "control/fatal_banner.hpp"
#include "control/help_text.hpp"
#include "control/list_run.hpp"
#include "dictionary/dictionaries.hpp"
#include "platform/fatal_exit.hpp"
#include "platform/signal_hold.hpp"
#include "screen/console.hpp"
#include "screen/status_messages.hpp"
#include "screen/title_bar.hpp"
#include "store/word_store.hpp"
#include "text/escaped_text.hpp"

namespace rizevevi {

namespace {

// Gives the extended memory back on every way out of a run.
class ExtendedMemory {
 public:
  explicit ExtendedMemory(WordStore& store) : store_(store) {}
  // A copy would give the same blocks back a second time.
  ExtendedMemory(const ExtendedMemory&) = delete;
  ExtendedMemory& operator=(const ExtendedMemory&) = delete;
  ~ExtendedMemory() { store_.xms_free_blocks(); }

 private:
  WordStore& store_;
};

void show_start_of_checking(Console& console) {
  console.window(full_screen);
  console.text_colour(colour::white);
  console.background(colour::black);
  console.clear();
  write_status_message(console, status_message::checking_spelling);
  console.present();
}

void show_exit_screen(Console& console) {
  console.window(full_screen);
  console.text_colour(colour::light_grey);
  console.background(colour::black);
  console.clear();
  // Brings back the cursor that the run hid when the console was set up.
  console.set_cursor_shape(cursor_shape::underline);
  console.present();
}

constexpr std::string_view not_enough_memory = "Not enough memory";
constexpr std::string_view try_help = "Try 'rizevevi --help' for more information.\n";

// --help and --version need no memory, no dictionary and no terminal: they
// are answered before the start-up checks.
std::optional<int> answer_at_once(const CommandLine& command_line, std::ostream& out) {
  if (command_line.unknown_option || !command_line.files_fit()) return std::nullopt;
  if (command_line.mode == CommandLine::Mode::help) {
    out << help_text << std::flush;
  } else if (command_line.mode == CommandLine::Mode::version) {
    out << version_text << std::flush;
  } else {
    return std::nullopt;
  }
  return out ? exit_completed : exit_refused;
}

// The refusals of the arguments, after the extended-memory check as the DOS
// program made them: the file of defaults, read first, then an unknown
// option, then the count of documents, whose message on standard output
// stays the DOS one, the pointer to --help going to standard error.
std::optional<int> refuse_arguments(CommandLine& command_line, Platform& platform) {
  std::ostream& error = platform.standard_error;
  if (command_line.read_defaults && platform.defaults_file) {
    if (const auto refusal = read_defaults(platform.files, *platform.defaults_file, command_line)) {
      error << "rizevevi: " << *refusal << "\n" << try_help << std::flush;
      return exit_refused;
    }
  }
  if (command_line.unknown_option) {
    error << "rizevevi: unknown option '" << escape_control_bytes(*command_line.unknown_option) << "'\n"
          << try_help << std::flush;
    return exit_refused;
  }
  if (!command_line.files_fit()) {
    platform.standard_output << "\nERROR: Usage is RIZEVEVI document\n" << std::flush;
    error << try_help << std::flush;
    return exit_refused;
  }
  return std::nullopt;
}

// How a run on the terminal ended: its status, and for a failure that
// concerns a file, the file and why.
struct Checked {
  int status = exit_completed;
  std::string failure_name;
  std::string failure_reason;
};

Checked check_on_terminal(Terminal& terminal, WordStore& store, const CommandLine& command_line,
                          Platform& platform) {
  const std::string& document_name = command_line.files.front();
  Screen screen;
  Console console(screen, terminal);
  console.set_encoding(command_line.checking.encoding);
  try {
    console.set_cursor_shape(cursor_shape::hidden);
    show_startup_screen(console);
    Dictionaries dictionaries(store);
    dictionaries.user_data_directory = platform.user_data_directory.value_or("");
    read_dictionaries(console, platform.files, platform.dos, dictionaries);

    show_status_message(console, status_message::making_backup);
    refuse_unsafe_document(platform.files, platform.dos, dictionaries, document_name);
    OpenDocument document = open_document(platform.files, document_name);
    Backup backup = copy_text_file(platform.files, document, backup_name(document_name));

    show_start_of_checking(console);
    // A signal that ends the run waits from the write-back until both the
    // document and the dictionaries are saved, then ends it.
    SignalHold signals;
    check_document(console, platform.files, dictionaries, std::move(document), std::move(backup), signals,
                   command_line.checking);
    update_dictionaries(console, platform.files, platform.dos, dictionaries);
    signals.release();
    show_exit_screen(console);
    return {};
  } catch (const FatalError& failure) {
    show_fatal_banner(console, failure.message);
    return {exit_fatal, failure.name, failure.reason};
  } catch (const std::bad_alloc&) {
    show_fatal_banner(console, not_enough_memory);
    return {exit_fatal, {}, {}};
  }
}

int run_program(std::span<const std::string> arguments, Platform& platform) {
  std::ostream& out = platform.standard_output;
  CommandLine command_line = parse_command_line(arguments);
  if (const std::optional<int> status = answer_at_once(command_line, out)) return *status;
  WordStore store(platform.xms);
  switch (store.xms_init()) {
    case XmsStatus::no_driver:
      out << "\nXMS Not Available\n" << std::flush;
      return exit_refused;
    case XmsStatus::no_transfer_buffers:
      return refuse_for_memory(out);
    case XmsStatus::ready:
      break;
  }
  if (const std::optional<int> status = refuse_arguments(command_line, platform)) return *status;

  ExtendedMemory memory(store);
  if (!store.xms_alloc_text_block(text_block_bytes) || !store.xms_alloc_index_block(index_block_bytes)) {
    out << "\nUnable to allocate XMS\n" << std::flush;
    return exit_refused;
  }
  if (command_line.mode == CommandLine::Mode::list)
    return list_run(store, command_line.files, command_line.checking, platform);

  std::string why_not;
  auto terminal = platform.open_terminal(why_not);
  if (!terminal) {
    // The reason may name TERM's value, which comes from outside.
    platform.standard_error << "rizevevi: " << escape_control_bytes(why_not) << "\n" << std::flush;
    return exit_refused;
  }
  const Checked checked = check_on_terminal(*terminal, store, command_line, platform);
  // After the terminal is given back, so that the line stands below the
  // banner the terminal keeps, and not inside the screen.
  terminal.reset();
  if (!checked.failure_name.empty()) {
    platform.standard_error << "rizevevi: " << escape_control_bytes(checked.failure_name) << ": "
                            << checked.failure_reason << "\n"
                            << std::flush;
  }
  return checked.status;
}

}  // namespace

// A failed allocation before the terminal is open is refused like the other
// start-up failures; the terminal, once open, has been given back by then.
int run(std::span<const std::string> arguments, Platform& platform) {
  try {
    return run_program(arguments, platform);
  } catch (const std::bad_alloc&) {
    // A listing run that runs out of memory also ends here, since list_run catches only
    // FatalError.
    return refuse_for_memory(platform.standard_output);
  }
}

int refuse_for_memory(std::ostream& out) {
  out << '\n' << not_enough_memory << '\n' << std::flush;
  return exit_refused;
}

}  // namespace rizevevi
