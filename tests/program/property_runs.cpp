// Whole runs over generated documents and generated answers, each compared
// with a model of what the answers must give: the document is the text-mode
// copy of the old one with every word the prompts named, in order, replaced
// by the text its answer chose; the backup is the text-mode copy; user.dic
// holds its old words and the added ones.
//
// The seed comes from RIZEVEVI_PROPERTY_SEED when set, else from the clock;
// under CI (the CI variable set) the cases are shared between a fixed seed,
// the same in every run, and one from the clock. RIZEVEVI_PROPERTY_CASES sets
// how many cases run in all. Each seed is printed as it starts, and a failure
// prints its seed and the smallest failing case found from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/run.hpp"
#include "support/dos_text.hpp"
#include "support/generated_case.hpp"
#include "support/program_run.hpp"
#include "support/run_transcript.hpp"
#include "support/text_model.hpp"

namespace rizevevi::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Generates a document, user words and keys from a seed, runs the program on them and checks the
// outcome against a model. failures_of does one complete run, turns its screens and keys into a
// transcript, and lets check_prompts and check_files add a line for each broken rule; an empty
// list means the case passed. When a case fails, smallest_failing calls failures_of again and
// again on reduced copies, and report prints what remains. This works because the same case gives
// the same result each time it is run.
constexpr std::size_t default_cases = 300;
#else
// Ten times the count used under AddressSanitizer, which makes each run much slower.
constexpr std::size_t default_cases = 3000;
#endif

// Changes ASCII letters alone, whatever the locale; bytes above 127 pass through as they are.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::vector<std::string> entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, and check_files compares this list with one written in sorted
  // order.
  std::sort(names.begin(), names.end());
  return names;
}

// What the transcript says of the prompts themselves: each named a word the
// scan can give that no collection knew at that moment, and every offer was
// a word of the main dictionary.
void check_prompts(const GeneratedCase& generated, const RunTranscript& transcript,
                   std::vector<std::string>& failures) {
  const auto& dictionary = generated_dictionary();
  // Holds upper-case words. It starts with both dictionaries and grows as the prompts are walked
  // in order, since a word may be asked about until the moment it is added or ignored.
  std::set<std::string> known(dictionary.begin(), dictionary.end());
  for (const std::string& word : generated.user_words) known.insert(word);
  for (const AnsweredPrompt& prompt : transcript.prompts) {
    const std::string& word = prompt.word;
    // The test for an empty word comes first, because front and back need at least one character.
    if (word.empty() || word.size() > 80 || !is_letter(word.front()) || !is_letter(word.back())) {
      failures.push_back("a prompt named " + escaped(word));
    }
    if (known.contains(upper(word))) failures.push_back("a prompt named the known word " + word);
    // A refused answer leaves the word unknown, and so do the other answers, so the same word may
    // rightly be asked about again.
    if ((prompt.answer == 'A' || prompt.answer == 'I') && !prompt.refused) known.insert(upper(word));
  }
  for (const std::string& candidate : transcript.offered) {
    // A binary search, so generated_dictionary must be sorted and in upper case.
    if (!std::binary_search(dictionary.begin(), dictionary.end(), upper(candidate))) {
      failures.push_back("the offer " + candidate + " is no dictionary word");
    }
  }
}

// The files the run leaves: the backup, the rewritten document, the
// dictionaries and nothing else.
void check_files(const GeneratedCase& generated, const TempDir& dir, const RunTranscript& transcript,
                 std::vector<std::string>& failures) {
  bool added = false;
  std::vector<std::string> user_words = generated.user_words;
  std::vector<Replacement> replacements;
  for (const AnsweredPrompt& prompt : transcript.prompts) {
    if (prompt.answer == 'A') {
      // Set even when the word was refused: any A answer makes the run save user.dic, though a
      // refused word is not among its lines.
      added = true;
      if (!prompt.refused) user_words.push_back(upper(prompt.word));
    }
    // Every prompt goes in, whatever its answer, because replaced_in_order follows them through
    // the text in the order they were asked.
    replacements.push_back({prompt.word, prompt.replacement, prompt.answer == 'M'});
  }
  const bool saved = added || !generated.user_words.empty();
  std::vector<std::string> expected_files{"doc.!S!", "doc.txt", "vocra.dic"};
  // Position 2 lies between doc.txt and vocra.dic and keeps the list sorted, as the comparison
  // with entries needs.
  if (saved) expected_files.insert(expected_files.begin() + 2, "user.dic");
  if (entries(dir) != expected_files) {
    std::string names;
    for (const std::string& name : entries(dir)) names += " " + name;
    failures.push_back("the directory holds" + names);
    // With the wrong set of files, the content checks below would only repeat the same failure.
    return;
  }

  const std::string text = text_read_from(generated.document);
  // The backup must match the generated bytes exactly, while the rewritten document is compared as
  // text further down.
  if (dir.read("doc.!S!") != generated.document) failures.push_back("the backup is not the document's bytes");
  if (dir.read("vocra.dic") != dictionary_file(generated_dictionary())) {
    failures.push_back("vocra.dic changed");
  }
  if (saved && dir.read("user.dic") != crlf_lines(user_words)) {
    failures.push_back("user.dic holds " + escaped(dir.read("user.dic")));
  }
  const std::string written = dir.read("doc.txt");
  const std::string checked = text_read_from(written);
  // Reading the file as text and putting CR LF back must give the same bytes; a line that ended in
  // a lone line feed would come back one byte longer.
  if (crlf(checked) != written) failures.push_back("the document's line ends are not all CR LF");
  if (!replaced_in_order(text, checked, replacements)) {
    failures.push_back("the document " + escaped(checked) +
                       " is not the old text with the prompted words replaced");
  }
}

std::vector<std::string> failures_of(const GeneratedCase& generated) {
  ProgramRun program;
  program.dir.write("doc.txt", generated.document);
  program.dir.write("vocra.dic", dictionary_file(generated_dictionary()));
  if (!generated.user_words.empty()) program.dir.write("user.dic", crlf_lines(generated.user_words));
  std::vector<KeyPress> keys = generated.keys;
  // The closing keys, Enter, Y and Q, bring the run to its end from whatever prompt the generated
  // keys stop at. A run that still wants a key after them is a failure.
  keys.insert(keys.end(), closing_keys().begin(), closing_keys().end());
  for (const KeyPress& key : keys) program.terminal.add({key});

  std::vector<std::string> failures;
  int status = -1;
  try {
    status = program.run({"doc.txt"});
  } catch (const ScriptExhausted&) {
    failures.push_back("the run waited for a key after the closing keys");
    return failures;
  } catch (const std::exception& error) {
    failures.push_back(std::string("the run threw ") + error.what());
    return failures;
  }
  if (status != exit_completed) failures.push_back("status " + std::to_string(status));
  if (program.blocks_left() != 0) failures.push_back("extended memory not given back");

  const RunTranscript transcript = read_transcript(program.screens_at_key_waits(), keys);
  failures.insert(failures.end(), transcript.problems.begin(), transcript.problems.end());
  check_prompts(generated, transcript, failures);
  check_files(generated, program.dir, transcript, failures);
  return failures;
}

// Drops pieces of a sequence, large ones first, while the case keeps failing.
template <typename Sequence>
void shrink_sequence(Sequence& sequence, const std::function<bool(const Sequence&)>& fails, int& budget) {
  // For 8 elements the pieces are 4, then 2, then 1 long, and halving 1 gives 0, which ends the
  // loop. An empty sequence starts at 1 and tries nothing.
  for (std::size_t chunk = std::max<std::size_t>(sequence.size() / 2, 1); chunk > 0; chunk /= 2) {
    for (std::size_t at = 0; at + chunk <= sequence.size() && budget > 0; --budget) {
      Sequence smaller = sequence;
      smaller.erase(smaller.begin() + static_cast<std::ptrdiff_t>(at),
                    smaller.begin() + static_cast<std::ptrdiff_t>(at + chunk));
      if (fails(smaller)) {
        // A smaller sequence is kept only if it still fails, so what the caller holds is a failing
        // case at every moment. The position stays where it is, because the elements after the
        // removed piece have moved into its place.
        sequence = std::move(smaller);
      } else {
        at += chunk;
      }
    }
  }
}

GeneratedCase smallest_failing(GeneratedCase failing) {
  // Counts trial runs over all passes and all three parts together, which bounds the time spent on
  // shrinking.
  int budget = 3000;
  for (std::size_t before = SIZE_MAX; budget > 0;) {
    const std::size_t size = failing.document.size() + failing.keys.size() + failing.user_words.size();
    // A full pass that made nothing smaller ends the search. Until then passes repeat, since a
    // shorter document can make more keys unnecessary.
    if (size == before) break;
    before = size;
    // Builds the test for one part: copy the current case, put the trial part in, run it. The case
    // is captured by reference, so each trial includes what earlier steps removed; the small
    // setter is a temporary and is copied.
    auto with = [&](auto change) {
      return [&, change](const auto& part) {
        GeneratedCase trial = failing;
        change(trial, part);
        return !failures_of(trial).empty();
      };
    };
    // The sequence type is written out because it cannot be deduced from a lambda passed as a
    // std::function.
    shrink_sequence<std::vector<std::string>>(
        failing.user_words, with([](GeneratedCase& c, const auto& part) { c.user_words = part; }), budget);
    shrink_sequence<std::vector<KeyPress>>(
        failing.keys, with([](GeneratedCase& c, const auto& part) { c.keys = part; }), budget);
    shrink_sequence<std::string>(failing.document,
                                 with([](GeneratedCase& c, const auto& part) { c.document = part; }), budget);
  }
  return failing;
}

std::string report(std::uint64_t seed, std::size_t index, const GeneratedCase& failing) {
  std::string keys;
  for (const KeyPress& key : failing.keys) keys += static_cast<char>(key.code);
  std::string text = "RIZEVEVI_PROPERTY_SEED=" + std::to_string(seed) + ", case " + std::to_string(index) +
                     "; smallest failing case found:\n  document " + escaped(failing.document) + "\n  keys " +
                     escaped(keys) + " (then the closing keys \"\\rYQ\")\n  user.dic";
  for (const std::string& word : failing.user_words) text += " " + word;
  text += "\n";
  // Runs the reduced case once more, so the failures listed belong to the case printed and not to
  // the larger one it came from.
  for (const std::string& failure : failures_of(failing)) text += "  " + failure + "\n";
  return text;
}

std::uint64_t number_from_environment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  // An unset or empty variable gives the default. strtoull stops at the first character that is no
  // digit, so 12abc counts as 12 and plain letters as 0.
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : otherwise;
}

// The seed every CI run checks, so that a change which breaks one of its
// cases fails at once rather than on some later run.
constexpr std::uint64_t ci_seed = 20270104;

std::vector<std::uint64_t> seeds() {
  const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const char* pinned = std::getenv("RIZEVEVI_PROPERTY_SEED");
  if (pinned != nullptr && *pinned != '\0') return {std::strtoull(pinned, nullptr, 10)};
  const char* ci = std::getenv("CI");
  if (ci != nullptr && *ci != '\0') return {ci_seed, clock};
  return {clock};
}

TEST(PropertyRuns, DocumentBackupAndUserDictionaryFollowTheAnswers) {
  const std::vector<std::uint64_t> run_seeds = seeds();
  const std::uint64_t cases = number_from_environment("RIZEVEVI_PROPERTY_CASES", default_cases);
  for (const std::uint64_t seed : run_seeds) {
    const std::uint64_t cases_of_seed = std::max<std::uint64_t>(1, cases / run_seeds.size());
    std::cout << "RIZEVEVI_PROPERTY_SEED=" << seed << ", " << cases_of_seed << " cases" << std::endl;
    for (std::size_t index = 0; index < cases_of_seed; ++index) {
      std::seed_seq sequence{seed & 0xffff'ffffu, seed >> 32, static_cast<std::uint64_t>(index)};
      std::mt19937_64 random(sequence);
      const GeneratedCase generated = generate_case(random);
      if (!failures_of(generated).empty()) {
        ADD_FAILURE() << report(seed, index, smallest_failing(generated));
        return;
      }
    }
  }
}

}  // namespace
}  // namespace rizevevi::testing
