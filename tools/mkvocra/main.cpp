// mkvocra: turns a word list into a vocra.dic the checker can use.
//
//   mkvocra [--utf8] [--commonness FILE] [INPUT [OUTPUT]]
//
// INPUT and OUTPUT default to standard input and standard output; "-" names
// them too. With --utf8 the list is read as UTF-8 and its words of Unicode
// letters are kept, for the checker's --utf8; without it only the words the
// DOS scan can give are, each of which the checker finds either way. With
// --commonness each line may end in a tab and the word's level, and FILE
// receives the commonness file, vocra.frq, that --ranked reads beside
// vocra.dic. What was dropped, and why, goes to standard error.
// The exit status is 0 unless the input could not be read, held more than a
// dictionary can or an output could not be written (1), or the command line
// was wrong (2).
#include <getopt.h>
#include <sys/stat.h>

#include <array>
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

constexpr const char* usage = "usage: mkvocra [--utf8] [--commonness FILE] [INPUT [OUTPUT]]\n";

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

// The mode a new file takes under the process's umask, as a plain creat would
// give it: the new file beside the output is made 0600.
mode_t mode_under_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A named output is written to a new file beside it, made exclusively under
// a name no other file has (".NAME.XXXXXX"), and renamed into place once it
// is on the disk, so that a failed run never leaves a partial file under its
// name nor touches a file of the user's; a file it replaces keeps its mode,
// a new one takes the mode the umask gives.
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
  const bool moded = old ? created->file->match_permissions(*old) != rizevevi::PermissionsMatch::failed
                         : created->file->set_mode(mode_under_umask());
  const bool written = moded && created->file->write(text) && created->file->sync() &&
                       created->file->close() && files.replace(created->host_path, name);
  if (!written) files.remove(created->host_path);
  return written;
}

// Examples are cut so that a long one does not flood the report.
std::string shortened(const std::string& example) {
  constexpr std::size_t shown = 30;
  return example.size() <= shown ? example : example.substr(0, shown) + "...";
}

void report(const rizevevi::BuiltDictionary& built, rizevevi::TextEncoding encoding) {
  std::cerr << "mkvocra: " << built.lines_read << " lines read, " << built.words.size() << " words written ("
            << built.text_bytes << " bytes with terminators)\n";
  for (std::size_t reason = 0; reason < rizevevi::drop_reason_count; ++reason) {
    const rizevevi::DroppedWords& dropped = built.dropped[reason];
    if (dropped.count == 0) continue;
    std::cerr << "mkvocra: dropped " << dropped.count << ", "
              << rizevevi::describe(static_cast<rizevevi::DropReason>(reason), encoding) << ":";
    for (const std::string& example : dropped.examples) std::cerr << " \"" << shortened(example) << '"';
    if (dropped.count > dropped.examples.size()) std::cerr << " ...";
    std::cerr << '\n';
  }
}

struct Arguments {
  bool help = false;
  rizevevi::TextEncoding encoding = rizevevi::TextEncoding::code_page_437;
  std::string input = "-";
  std::string output = "-";
  std::optional<std::string> commonness;
};

// Options as Linux programs take them: anywhere before "--", joined to their
// value by "=" or not. Nothing when the command line is wrong; the reason is
// already on standard error.
std::optional<Arguments> parse_arguments(int argc, char** argv) {
  static constexpr std::array<option, 4> options{{
      {"commonness", required_argument, nullptr, 'c'},
      {"help", no_argument, nullptr, 'h'},
      {"utf8", no_argument, nullptr, 'u'},
      {nullptr, 0, nullptr, 0},
  }};
  Arguments arguments;
  opterr = 0;
  for (int choice; (choice = ::getopt_long(argc, argv, ":h", options.data(), nullptr)) != -1;) {
    if (choice == 'h') {
      arguments.help = true;
    } else if (choice == 'c') {
      arguments.commonness = optarg;
    } else if (choice == 'u') {
      arguments.encoding = rizevevi::TextEncoding::utf8;
    } else {
      std::cerr << "mkvocra: " << (choice == ':' ? "option needs a value: '" : "unknown option '")
                << argv[optind - 1] << "'\n";
      return std::nullopt;
    }
  }
  const std::vector<std::string> names(argv + optind, argv + argc);
  if (names.size() > 2) return std::nullopt;
  if (names.size() > 0) arguments.input = names[0];
  if (names.size() > 1) arguments.output = names[1];
  // Two files run together on one stream would make neither.
  if (arguments.commonness == "-" && arguments.output == "-") {
    std::cerr << "mkvocra: the dictionary and the commonness file cannot both go to standard output\n";
    return std::nullopt;
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Arguments> arguments = parse_arguments(argc, argv);
  if (!arguments) {
    std::cerr << usage;
    return exit_usage;
  }
  if (arguments->help) {
    std::cout << usage;
    return 0;
  }
  const std::string& input = arguments->input;
  const std::string& output = arguments->output;

  const std::optional<std::string> word_list = read_input(input);
  if (!word_list) {
    std::cerr << "mkvocra: cannot read " << shown_name(input, "standard input") << '\n';
    return exit_failed;
  }
  const rizevevi::BuiltDictionary built = rizevevi::build_dictionary(
      *word_list, arguments->commonness ? rizevevi::Levels::read : rizevevi::Levels::none,
      arguments->encoding);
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
  // After the dictionary: a commonness file may list words a dictionary
  // lacks, so one left behind by a failure here misleads nobody.
  if (arguments->commonness && !write_output(*arguments->commonness, rizevevi::commonness_file_text(built))) {
    std::cerr << "mkvocra: cannot write " << shown_name(*arguments->commonness, "standard output") << '\n';
    return exit_failed;
  }
  report(built, arguments->encoding);
  return 0;
}
