#include "control/run.hpp"

#include <string>

#include "check/check_document.hpp"
#include "control/backup_copy.hpp"
#include "control/fatal_banner.hpp"
#include "dictionary/dictionaries.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/fatal_exit.hpp"
#include "screen/console.hpp"
#include "screen/title_bar.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

namespace {

constexpr std::uint16_t hidden_cursor = 32;
constexpr std::uint16_t underline_cursor = 6;

// Gives the extended memory back on every way out of a run.
class ExtendedMemory {
 public:
  explicit ExtendedMemory(WordStore& store) : store_(store) {}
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
  console.go_to(29, 2);
  console.write("Checking Spelling....");
  console.present();
}

void show_exit_screen(Console& console) {
  console.window(full_screen);
  console.text_colour(colour::light_grey);
  console.background(colour::black);
  console.clear();
  console.set_cursor_shape(underline_cursor);
  console.present();
}

}  // namespace

int run(std::span<const std::string> arguments, Platform& platform) {
  std::ostream& out = platform.standard_output;
  WordStore store(platform.xms);
  switch (store.xms_init()) {
    case 1:
      out << "\nXMS Not Available\n" << std::flush;
      return exit_refused;
    case 2:
      out << "\nNot enough memory\n" << std::flush;
      return exit_refused;
    default:
      break;
  }
  if (arguments.size() != 2) {
    out << "\nERROR: Usage is RIZEVEVI document\n" << std::flush;
    return exit_refused;
  }
  const std::string document_name = arguments[1];

  ExtendedMemory memory(store);
  if (!store.xms_alloc_text_block(text_block_bytes) ||
      !store.xms_alloc_index_block(index_block_bytes)) {
    out << "\nUnable to allocate XMS\n" << std::flush;
    return exit_refused;
  }

  std::string why_not;
  auto terminal = platform.open_terminal(why_not);
  if (!terminal) {
    platform.standard_error << "rizevevi: " << why_not << "\n" << std::flush;
    return exit_refused;
  }

  Screen screen;
  Console console(screen, *terminal);
  try {
    console.set_cursor_shape(hidden_cursor);
    show_startup_screen(console);
    Dictionaries dictionaries;
    load_dictionaries(console, platform.files, platform.dos, store, dictionaries);

    show_status_message(console, 28, "Making Backup File....");
    copy_text_file(platform.files, document_name, backup_name(document_name));

    show_start_of_checking(console);
    check_document(console, platform.files, store, dictionaries, document_name);
    save_dictionaries(console, platform.files, platform.dos, store, dictionaries);
    show_exit_screen(console);
    return exit_completed;
  } catch (const FatalError& failure) {
    show_fatal_banner(console, failure.message);
    return exit_fatal;
  }
}

}  // namespace rizevevi
