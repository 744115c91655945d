#pragma once
// One run of the checker, from the start-up checks to the exit screen.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"
#include "platform/terminal.hpp"
#include "platform/xms_driver.hpp"

namespace rizevevi {

inline constexpr int exit_completed = 0;
inline constexpr int exit_refused = 1;
inline constexpr int exit_fatal = 2;

// What the host gives a run. open_terminal is asked only after the start-up
// checks; it gives nothing, with a reason, when there is no terminal.
struct Platform {
  XmsDriver& xms;
  FileLayer& files;
  const DosView& dos;
  std::function<std::unique_ptr<Terminal>(std::string& why_not)> open_terminal;
  // Standard input as a file to read; nothing when it cannot be had.
  std::function<std::unique_ptr<FileHandle>()> open_standard_input;
  std::ostream& standard_output;
  std::ostream& standard_error;
  // The host directory user.dic is kept in when vocra.dic cannot be
  // written; nothing when the environment names none.
  std::optional<std::string> user_data_directory = std::nullopt;
  // Where the user's file of defaults stands (see defaults_file_path);
  // nothing: the run has none.
  std::optional<std::string> defaults_file = std::nullopt;
};

// `arguments` holds the program name and the command-line arguments.
// Returns the exit status.
int run(std::span<const std::string> arguments, Platform& platform);

// The refusal of a run that found no room before its terminal was open,
// written to `out`; returns its exit status.
int refuse_for_memory(std::ostream& out);

}  // namespace rizevevi
