#pragma once
// Generated inputs for whole runs: a document of any bytes, perhaps a user.dic,
// and the keys that answer the prompts, all drawn from one random engine so
// that a case is reproduced from its seed.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal.hpp"

namespace rizevevi::testing {

struct GeneratedCase {
  std::string document;
  // The words of user.dic at the start, one a line; no file when empty.
  std::vector<std::string> user_words;
  std::vector<KeyPress> keys;
};

// The main dictionary of every generated case, upper case and sorted.
const std::vector<std::string>& generated_dictionary();

GeneratedCase generate_case(std::mt19937_64& random);

// Keys that end a run from wherever the generated keys left it: Enter ends a
// correction or a notice, Y takes an offer and is ignored at the prompt, Q
// quits at the prompt.
const std::vector<KeyPress>& closing_keys();

// The text typed as the correction of the nth answer: digits and punctuation
// only, so that no case transfer changes it, and unique within a run.
std::string correction_marker(std::size_t nth);

}  // namespace rizevevi::testing
