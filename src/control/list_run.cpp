#include "control/list_run.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

#include "check/unknown_word_list.hpp"
#include "dictionary/dictionary_files.hpp"
#include "platform/fatal_exit.hpp"
#include "text/escaped_text.hpp"

namespace rizevevi {

namespace {

// A text to list: a file by name, or standard input.
std::optional<TextStream> open_text(Platform& platform, const std::string& name) {
  if (name == "-") {
    std::unique_ptr<FileHandle> input = platform.open_standard_input();
    if (!input) return std::nullopt;
    return TextStream(std::move(input), "-");
  }
  return platform.files.open(name, OpenMode::read);
}

// Whether standard output took every word so far. A list cut short must not
// pass for a whole one: a full disk, /dev/full or a closed standard output
// is said on standard error. The reason is the failed write's, taken at
// once: only reads, which leave errno alone when they succeed, come between.
bool output_written(Platform& platform) {
  std::ostream& out = platform.standard_output;
  out.flush();
  if (out) return true;
  const int reason = errno;
  platform.standard_error << "rizevevi: write error: " << std::strerror(reason) << "\n" << std::flush;
  return false;
}

}  // namespace

// Every failure is a line on standard error in the words the fatal banner
// would use, with the names in it escaped; the files after a failed one are listed all the same.
int list_run(WordStore& store, std::span<const std::string> files, const CheckingOptions& options,
             Platform& platform) {
  std::ostream& error = platform.standard_error;
  Dictionaries dictionaries(store);
  dictionaries.user_data_directory = platform.user_data_directory.value_or("");
  try {
    // Words of user.dic without room are left out, as a run leaves them
    // out after its notices.
    static_cast<void>(load_dictionaries(platform.files, platform.dos, dictionaries));
  } catch (const FatalError& failure) {
    error << "rizevevi: " << escape_control_bytes(failure.message);
    // The one message that names no file: the dictionary over its limits.
    if (!failure.message.starts_with("Unable To Access")) {
      error << ": " << escape_control_bytes(main_dictionary_file(dictionaries));
    }
    error << "\n" << std::flush;
    return exit_refused;
  }
  const std::vector<std::string> standard_input{"-"};
  int status = exit_completed;
  for (const std::string& name : files.empty() ? std::span<const std::string>(standard_input) : files) {
    try {
      std::optional<TextStream> text = open_text(platform, name);
      if (!text) fatal_access_error(name);
      list_unknown_words(dictionaries, options, *text, name, platform.standard_output);
    } catch (const FatalError& failure) {
      if (!output_written(platform)) return exit_refused;
      error << "rizevevi: " << escape_control_bytes(failure.message) << "\n" << std::flush;
      status = exit_refused;
    }
    if (!output_written(platform)) return exit_refused;
  }
  return status;
}

}  // namespace rizevevi
