#pragma once
// How common each main-dictionary word is, from vocra.frq beside vocra.dic:
// one line a word, the word as vocra.dic has it, one blank and a level from
// 0 (commonest) to 99, the lines in the dictionary's order. The file is
// optional and trusted only whole: one that cannot be read, has a line of
// another form or a word out of order counts as absent, and the ranking of
// offers then goes without it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/main_dictionary.hpp"
#include "platform/dos_view.hpp"
#include "platform/file_layer.hpp"

namespace rizevevi {

class CommonnessLevels {
 public:
  // The level of a word the file does not list: rarer than any listed.
  static constexpr std::uint8_t unlisted = 100;

  CommonnessLevels() = default;
  explicit CommonnessLevels(std::vector<std::uint8_t> levels) : levels_(std::move(levels)) {}

  // The level of main-dictionary word `index`; unlisted past the words read.
  std::uint8_t level(std::size_t index) const { return index < levels_.size() ? levels_[index] : unlisted; }
  bool empty() const { return levels_.empty(); }

 private:
  // One byte a word, by index: at most 150 KB, made only when asked for.
  std::vector<std::uint8_t> levels_;
};

// One line of the file, its line end taken off: the word and its level.
struct CommonnessLine {
  std::string_view word;
  std::uint8_t level;
};
// Nothing when the line is not a non-empty word, one blank and a decimal
// level of one or two digits.
std::optional<CommonnessLine> parse_commonness_line(std::string_view line);

// The host path of vocra.frq: the entry of that name beside vocra.dic
// whatever its case, else vocra.frq there.
std::string commonness_file(const DosView& dos, std::string_view dictionary_directory);

// The levels of the dictionary's words, matched to the file's lines in one
// pass over both, each in its order: a word out of the dictionary's order
// stays unlisted. Empty levels for a file missing, unreadable or not wholly
// of the form above.
CommonnessLevels read_commonness(FileLayer& files, const std::string& host_path, MainDictionary& dictionary);

}  // namespace rizevevi
