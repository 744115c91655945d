// mkvocra: turns a word list into a vocra.dic the checker can use.
//
//   mkvocra [INPUT [OUTPUT]]
//
// INPUT and OUTPUT default to standard input and standard output; "-" names
// them too. What was dropped, and why, goes to standard error. The exit
// status is 0 unless the input could not be read, held more than a
// dictionary can or the output could not be written (1), or the command line
// was wrong (2).
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "dictionary/dictionary_builder.hpp"
#include "platform/host_file_layer.hpp"

namespace {

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

constexpr const char* usage = "usage: mkvocra [INPUT [OUTPUT]]\n";

std::string shown_name(const std::string& name, const char* standard_stream) {
  return name == "-" ? standard_stream : name;
}

// A stream that cannot be read (a directory, an I/O error) may throw from
// inside the buffer; either way the input counts as unreadable.
std::optional<std::string> read_input(const std::string& name) try {
  if (name == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    if (std::cin.bad()) return std::nullopt;
    return std::move(text).str();
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
} catch (const std::ios_base::failure&) {
  return std::nullopt;
}

// A named output is written to a new file beside it, made exclusively under
// a name no other file has (".NAME.XXXXXX"), and renamed into place once it
// is on the disk, so that a failed run never leaves a partial dictionary
// under its name nor touches a file of the user's; a dictionary it replaces
// keeps its mode, and a new one gets the mode the umask gives any new file.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_output(const std::string& name, const std::string& text) {
  if (name == "-") {
    std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  rizevevi::HostFileLayer files(std::filesystem::current_path().string());
  std::optional<rizevevi::CreatedFile> created = files.create_beside(name);
  if (!created) return false;
  const std::optional<rizevevi::FileStatus> old = files.status(name);
  const bool written = (old ? created->file->match_permissions(*old) != rizevevi::PermissionsMatch::failed
                            : created->file->set_mode(new_file_mode())) &&
                       created->file->write(text) && created->file->sync() && created->file->close() &&
                       files.replace(created->host_path, name);
  if (!written) files.remove(created->host_path);
  return written;
}

// Examples are cut so that a long one does not flood the report.
std::string shortened(const std::string& example) {
  constexpr std::size_t shown = 30;
  return example.size() <= shown ? example : example.substr(0, shown) + "...";
}

void report(const rizevevi::BuiltDictionary& built) {
  std::cerr << "mkvocra: " << built.lines_read << " lines read, " << built.words.size() << " words written ("
            << built.text_bytes << " bytes with terminators)\n";
  for (std::size_t reason = 0; reason < rizevevi::drop_reason_count; ++reason) {
    const rizevevi::DroppedWords& dropped = built.dropped[reason];
    if (dropped.count == 0) continue;
    std::cerr << "mkvocra: dropped " << dropped.count << ", "
              << rizevevi::describe(static_cast<rizevevi::DropReason>(reason)) << ":";
    for (const std::string& example : dropped.examples) std::cerr << " \"" << shortened(example) << '"';
    if (dropped.count > dropped.examples.size()) std::cerr << " ...";
    std::cerr << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && (arguments[0] == "-h" || arguments[0] == "--help")) {
    std::cout << usage;
    return 0;
  }
  if (arguments.size() > 2) {
    std::cerr << usage;
    return exit_usage;
  }
  const std::string input = arguments.size() > 0 ? arguments[0] : "-";
  const std::string output = arguments.size() > 1 ? arguments[1] : "-";

  const std::optional<std::string> word_list = read_input(input);
  if (!word_list) {
    std::cerr << "mkvocra: cannot read " << shown_name(input, "standard input") << '\n';
    return exit_failed;
  }
  const rizevevi::BuiltDictionary built = rizevevi::build_dictionary(*word_list);
  // Nothing is written, so a dictionary already there stays whole.
  if (const auto& passed = built.passed_limit) {
    std::cerr << "mkvocra: " << shown_name(input, "standard input") << " is over "
              << rizevevi::describe(passed->limit) << "; the first word left out is \"" << passed->word
              << "\", on line " << passed->line << "; no dictionary written\n";
    return exit_failed;
  }
  if (!write_output(output, rizevevi::dictionary_file_text(built.words))) {
    std::cerr << "mkvocra: cannot write " << shown_name(output, "standard output") << '\n';
    return exit_failed;
  }
  report(built);
  return 0;
}
