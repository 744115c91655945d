/*
 * Runs the program inside the test process by building a Platform from test doubles and handing it
 * to rizevevi::run. ProgramRun::run sets up the extended-memory driver, the file layer with its
 * faults and the output stream before the call; two callbacks supply the terminal and standard
 * input when the program asks for them. The file layer and the Platform end with the call, so
 * whatever a test reads afterwards is kept in ProgramRun's members.
 */
#include "support/program_run.hpp"

#include <algorithm>
#include <cerrno>

#include "control/run.hpp"
#include "support/screen_text.hpp"

namespace rizevevi::testing {

namespace {
class BorrowedTerminal final : public Terminal {
 public:
  BorrowedTerminal(ScriptedTerminal& terminal, bool& given_back)
      : terminal_(terminal), given_back_(given_back) {}
  BorrowedTerminal(const BorrowedTerminal&) = delete;
  BorrowedTerminal& operator=(const BorrowedTerminal&) = delete;
  ~BorrowedTerminal() override { given_back_ = true; }
  void show(const Screen& screen) override { terminal_.show(screen); }
  KeyPress read_key() override { return terminal_.read_key(); }
  bool key_waiting() override { return terminal_.key_waiting(); }
  void beep() override { terminal_.beep(); }

 private:
  ScriptedTerminal& terminal_;
  bool& given_back_;
};
// Takes nothing: each write out fails with the errno it was given.
class FailingOutput final : public std::streambuf {
 public:
  explicit FailingOutput(int error_number) : error_number_(error_number) {}

 protected:
  int_type overflow(int_type) override { return fail(); }
  std::streamsize xsputn(const char*, std::streamsize) override {
    fail();
    return 0;
  }
  int sync() override {
    fail();
    return -1;
  }

 private:
  int_type fail() {
    // Set anew at each failure, as other calls may have changed errno since the last one.
    errno = error_number_;
    return traits_type::eof();
  }
  int error_number_;
};
}  // namespace

bool ProgramRun::showed(int column, int row, std::string_view text) const {
  const auto& screens = terminal.screens_shown();
  return std::any_of(screens.begin(), screens.end(), [&](const Screen& screen) {
    return text_at(screen, column, row, cells_of(text)) == text;
  });
}

int ProgramRun::run(const std::vector<std::string>& arguments) {
  // A fresh driver for each run; it stays after the run so that blocks_left() can count what was
  // not freed.
  xms_.emplace(xms_options);
  const std::string directory = working_directory.value_or(dir.path());
  FailingFileLayer files(directory);
  const HostDosView dos(directory, path_variable);
  for (const auto& fault : faults) files.faults().add(fault);
  for (const std::string& fixed : fixed_directories) files.take_no_new_files_in(fixed);
  std::vector<std::string> command_line{"RIZEVEVI"};
  command_line.insert(command_line.end(), arguments.begin(), arguments.end());
  std::ostream* output = &out_;
  if (standard_output_error) {
    failing_output_ = std::make_unique<FailingOutput>(*standard_output_error);
    failing_out_.emplace(failing_output_.get());
    output = &*failing_out_;
  }
  Platform platform{*xms_,
                    files,
                    dos,
                    [this](std::string& why_not) -> std::unique_ptr<Terminal> {
                      if (!has_terminal) {
                        why_not = "standard input is not a terminal";
                        return nullptr;
                      }
                      terminal_opened_ = true;
                      terminal_given_back_ = false;
                      return std::make_unique<BorrowedTerminal>(terminal, terminal_given_back_);
                    },
                    [this, &files]() -> std::unique_ptr<FileHandle> {
                      if (!standard_input) return nullptr;
                      // Kept outside `dir`, so that the file does not turn up among those of the
                      // working directory.
                      input_dir_.write("input", *standard_input);
                      return files.open_handle(input_dir_.file("input"), OpenMode::read);
                    },
                    *output,
                    err_,
                    user_data_directory,
                    defaults_file};
  const int status = rizevevi::run(command_line, platform);
  // `files` is local, so its counts are copied out before it goes.
  faults_met_ = files.faults();
  return status;
}

}  // namespace rizevevi::testing
