#pragma once
// A model of what the program does to text, written apart from the program:
// what a text-mode read gives of a file's bytes, and whether one text is
// another with given words replaced in order.
#include <string>
#include <string_view>
#include <vector>

namespace rizevevi::testing {

// The text a DOS text-mode read gives of these bytes: CR LF is one line end,
// every other carriage return is dropped, and a final run of Ctrl-Z (nothing
// but Ctrl-Z behind it) ends the file.
std::string text_mode_read(std::string_view bytes);

struct Replacement {
  std::string word;
  std::string text;  // the word itself when it was left as it stood
  // The case of the text's letters is the program's to choose (a typed
  // correction takes the case pattern of the word).
  bool letters_in_any_case = false;
};

// Whether `result` is `original` with each word of `replacements` replaced
// by its text at places that follow one another without overlapping, in the
// order given.
bool replaced_in_order(std::string_view original, std::string_view result,
                       const std::vector<Replacement>& replacements);

// The bytes as a C string literal, for failure messages.
std::string escaped(std::string_view bytes);

}  // namespace rizevevi::testing
