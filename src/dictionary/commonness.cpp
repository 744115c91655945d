#include "dictionary/commonness.hpp"

#include <array>

#include "platform/host_paths.hpp"

namespace rizevevi {

namespace {

// A word of 78 characters, its blank, two digits and the line feed fit with
// room to spare; a longer line is no line of the file.
constexpr std::size_t line_limit = 100;

// The file's lines one at a time, each checked for its form and for coming
// after the line before it.
class CommonnessLines {
 public:
  explicit CommonnessLines(TextStream& in) : in_(in) {}

  // The next line; nothing at the end of the file or once a line was wrong.
  std::optional<CommonnessLine> next() {
    if (wrong_) return std::nullopt;
    // The line before stays in the other buffer, for its word to compare with.
    current_ ^= 1;
    std::string& line = lines_[current_];
    line.clear();
    if (!in_.read_line_onto(line, line_limit)) return std::nullopt;
    std::string_view text = line;
    if (text.back() == '\n') {
      text.remove_suffix(1);
    } else {
      // A piece without its line feed is the last line, or part of one too long.
      std::string rest;
      if (in_.read_line_onto(rest, line_limit)) return fail();
    }
    const std::optional<CommonnessLine> parsed = parse_commonness_line(text);
    if (!parsed) return fail();
    // Each word comes after the one before it, so that a word stands once.
    // string_view's compare orders as the dictionary does: by unsigned
    // bytes, a word before the longer words it begins.
    if (!previous_word_.empty() && previous_word_.compare(parsed->word) >= 0) return fail();
    previous_word_ = parsed->word;
    return parsed;
  }
  bool wrong() const { return wrong_ || in_.read_failed(); }

 private:
  std::optional<CommonnessLine> fail() {
    wrong_ = true;
    return std::nullopt;
  }

  TextStream& in_;
  // The line read last, which the line given out points into, and the one
  // before it, which previous_word_ points into (empty before the first).
  std::array<std::string, 2> lines_;
  int current_ = 0;
  std::string_view previous_word_;
  bool wrong_ = false;
};

}  // namespace

std::optional<CommonnessLine> parse_commonness_line(std::string_view line) {
  const std::size_t blank = line.rfind(' ');
  if (blank == std::string_view::npos || blank == 0) return std::nullopt;
  const std::string_view digits = line.substr(blank + 1);
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  unsigned level = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    level = 10 * level + static_cast<unsigned>(digit - '0');
  }
  return CommonnessLine{line.substr(0, blank), static_cast<std::uint8_t>(level)};
}

std::string commonness_file(const DosView& dos, std::string_view dictionary_directory) {
  const std::string directory(dictionary_directory);
  return join(directory, dos.entry_in(directory, "vocra.frq").value_or("vocra.frq"));
}

CommonnessLevels read_commonness(FileLayer& files, const std::string& host_path, MainDictionary& dictionary) {
  // Only a regular file is opened: a FIFO would wait for a writer.
  const std::optional<FileStatus> found = files.status(host_path);
  if (!found || !found->regular()) return {};
  std::optional<TextStream> in = files.open(host_path, OpenMode::read);
  if (!in) return {};
  CommonnessLines lines(*in);
  std::vector<std::uint8_t> levels(dictionary.size(), CommonnessLevels::unlisted);
  std::optional<CommonnessLine> line = lines.next();
  std::size_t index = 0;
  dictionary.scan([&](MainDictionary::Window window) {
    const std::string_view word = MainDictionary::word_in(window);
    int order = -1;
    while (line && (order = line->word.compare(word)) < 0) line = lines.next();
    if (line && order == 0) levels[index] = line->level;
    ++index;
    return lines.wrong() ? ScanStep::stop : ScanStep::next;
  });
  while (line) line = lines.next();
  if (lines.wrong()) return {};
  return CommonnessLevels(std::move(levels));
}

}  // namespace rizevevi
