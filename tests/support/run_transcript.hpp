#pragma once
// What a whole run asked and was answered, read back from the screens at its
// key waits and the key taken at each: the words the prompts named, in order,
// each with its answer and the text that took its place.
#include <string>
#include <vector>

#include "platform/terminal.hpp"
#include "platform/video_memory.hpp"

namespace rizevevi::testing {

struct AnsweredPrompt {
  std::string word;         // as the prompt showed it
  char answer = 0;          // A, I, C, M, S or Q (Escape is Q)
  std::string replacement;  // what took the word's place; the word itself when nothing did
  bool refused = false;     // A or I answered by the no-memory notice
};

struct RunTranscript {
  std::vector<AnsweredPrompt> prompts;
  // Every candidate the search for alternatives offered, as shown.
  std::vector<std::string> offered;
  // Screens that no step of the dialogue explains, described.
  std::vector<std::string> problems;
};

// `keys` are the keys the script handed out, in order; the nth was taken at
// the nth screen.
RunTranscript read_transcript(const std::vector<Screen>& screens_at_key_waits,
                              const std::vector<KeyPress>& keys);

}  // namespace rizevevi::testing
