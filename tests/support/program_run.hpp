#pragma once
// A whole run of the program in this process: real files in a temporary
// working directory, scripted keys, the in-memory screen.
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/failing_file_layer.hpp"
#include "support/refusing_xms.hpp"
#include "support/scripted_terminal.hpp"
#include "support/temp_dir.hpp"

namespace rizevevi::testing {

class ProgramRun {
 public:
  // The working directory of the run; put the document and dictionaries here.
  TempDir dir;
  XmsOptions xms_options;
  ScriptedTerminal terminal;
  // The host PATH the run sees; none by default, so only the working
  // directory is searched for vocra.dic.
  std::optional<std::string> path_variable;
  std::vector<FileFault> faults;
  // Where user.dic is kept when vocra.dic cannot be written; none by default.
  std::optional<std::string> user_data_directory;
  // Directories (absolute paths) that take no new files during the run.
  std::vector<std::string> fixed_directories;
  // Where the run works when not in `dir`: an absolute path.
  std::optional<std::string> working_directory;
  bool has_terminal = true;
  // What standard input holds; nothing: it is closed.
  std::optional<std::string> standard_input;
  // The path of the file of defaults the run is given; nothing: it has none.
  std::optional<std::string> defaults_file;
  // Where set, every write to standard output fails with this errno, as
  // on a full disk or a closed descriptor.
  std::optional<int> standard_output_error;

  // Runs the program with these command-line arguments (without the program
  // name) and returns its exit status.
  int run(const std::vector<std::string>& arguments);

  std::string standard_output() const { return out_.str(); }
  std::string standard_error() const { return err_.str(); }
  // The screen as the terminal last showed it.
  const Screen& screen() const { return terminal.last_shown(); }
  const std::vector<Screen>& screens_at_key_waits() const { return terminal.screens_at_key_waits(); }
  // Whether some screen shown during the run held the text at that place.
  bool showed(int column, int row, std::string_view text) const;
  // Extended-memory blocks still allocated after the run.
  std::size_t blocks_left() const { return xms_ ? xms_->allocated_blocks() : 0; }
  bool terminal_opened() const { return terminal_opened_; }
  // Whether the run let go of the terminal it opened before it returned, as
  // the real terminal is restored when its session ends.
  bool terminal_given_back() const { return terminal_opened_ && terminal_given_back_; }
  // The faults as the last run met them: its operations counted by kind,
  // and where the failures hit.
  const FaultPlan& faults_met() const { return faults_met_; }

 private:
  std::ostringstream out_, err_;
  std::unique_ptr<std::streambuf> failing_output_;
  std::optional<std::ostream> failing_out_;
  TempDir input_dir_;
  std::optional<RefusingXms> xms_;
  bool terminal_opened_ = false;
  bool terminal_given_back_ = false;
  FaultPlan faults_met_;
};

}  // namespace rizevevi::testing
