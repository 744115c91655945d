/*
 * Rebuilds the dialogue of a run by pairing the screen at each key wait with the key taken there.
 * Reader is a small state machine: take() recognises the screen by its status rows and passes it
 * to the step it belongs to. A prompt answered C or M stays in open_ until later screens settle
 * its replacement, while other answers are filed at once. Whatever does not fit the state is noted
 * as a problem and reading goes on, so one transcript can report several.
 */
#include "support/run_transcript.hpp"

#include <optional>
#include <string_view>

#include "support/screen_text.hpp"
#include "support/status_rows.hpp"

namespace rizevevi::testing {

namespace {

constexpr std::string_view correction_prompt = "Enter correction: ";
constexpr std::size_t correction_capacity = 29;

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The three rows of the status window as one text, as a long line runs on.
std::string status_text(const Screen& screen) {
  // The rows are joined untrimmed, so that a text broken at column 80 reads on without a gap.
  return row_text(screen, 22) + row_text(screen, 23) + row_text(screen, 24);
}

// The text between `before` and `after` at the start of `text`, if it stands so.
std::optional<std::string> between(std::string_view text, std::string_view before, std::string_view after) {
  if (!text.starts_with(before)) return std::nullopt;
  const std::size_t end = text.find(after, before.size());
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(text.substr(before.size(), end - before.size()));
}

char upper(std::uint8_t code) {
  return static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
}

// Takes the key waits strictly in order, since what a screen means depends on the answers before
// it; finish() moves the transcript out and so comes last, once.
class Reader {
 public:
  void take(const Screen& screen, KeyPress key, std::size_t nth) {
    nth_ = nth;
    const std::string status = status_text(screen);
    if (ended_) {
      problem("a key wait after Q");
    } else if (auto word = prompted_word(screen)) {
      at_prompt(*word, key);
    } else if (trimmed(row_text(screen, 22)).empty() && row_text(screen, 23).starts_with(correction_prompt)) {
      at_correction(screen, key);
    } else if (auto offer = between(status, "Replace ", " Yes No Continue")) {
      at_offer(*offer, key);
    } else if (text_at(screen, 23, 23, 36) == "NO ALTERNATIVES FOUND! (Press a key)") {
      if (!open_ || open_->answer != 'C') problem("no alternatives outside a search");
      close();
    } else if (status.starts_with("No available memory for new words!")) {
      if (transcript_.prompts.empty() || transcript_.prompts.back().answer == 'C' ||
          transcript_.prompts.back().answer == 'M') {
        problem("the no-memory notice after no addition");
      } else {
        transcript_.prompts.back().refused = true;
      }
    } else {
      problem("a screen no prompt explains: " + dump(screen));
    }
  }

  RunTranscript finish() {
    if (open_) problem("the run ended inside a correction");
    return std::move(transcript_);
  }

 private:
  void at_prompt(const std::string& word, KeyPress key) {
    if (open_) problem("a prompt inside a correction");
    const char answer = key.code == key_code::escape ? 'Q' : upper(key.code);
    // A key that is no answer changes nothing: the prompt is expected to stand at the next key
    // wait too.
    if (key.extended() || std::string_view("AICMSQ").find(answer) == std::string_view::npos) return;
    // The replacement starts as the word itself and stays so unless a correction or an accepted
    // offer changes it.
    open_ = AnsweredPrompt{word, answer, word};
    typed_.clear();
    if (answer == 'Q') ended_ = true;
    if (answer != 'C' && answer != 'M') close();
  }

  void at_correction(const Screen& screen, KeyPress key) {
    if (!open_ || open_->answer != 'M') return problem("correction input outside M");
    // The row must show what the keys so far have typed; both sides are trimmed because a typed
    // blank at the end looks like the empty cells after it.
    if (trimmed(row_text(screen, 23)) != trimmed(std::string(correction_prompt) + typed_)) {
      problem("the correction input shows " + row_text(screen, 23) + " after typing " + typed_);
    }
    if (key.code == key_code::enter) {
      // Enter on an empty input keeps the word as it was.
      if (!typed_.empty()) open_->replacement = typed_;
      close();
    } else if (key.code == key_code::backspace) {
      // Keys beyond the 29th character are dropped here, so a backspace after them removes the
      // 29th.
      if (!typed_.empty()) typed_.pop_back();
    } else if (!key.extended() && typed_.size() < correction_capacity) {
      typed_ += static_cast<char>(key.code);
    }
  }

  void at_offer(const std::string& offer, KeyPress key) {
    if (!open_ || open_->answer != 'C') return problem("an offer outside a search");
    const std::string shown_word = open_->word + " With ";
    if (!offer.starts_with(shown_word)) return problem("an offer for another word: " + offer);
    // For the row "Replace teh With the Yes No Continue", `offer` is "teh With the" and
    // `shown_word` is "teh With ", which leaves "the".
    const std::string candidate = offer.substr(shown_word.size());
    transcript_.offered.push_back(candidate);
    if (key.extended()) return;
    const char answer = upper(key.code);
    if (answer == 'Y') open_->replacement = candidate;
    // Y and C end the search, C with the word unchanged; after other keys the correction stays
    // open for the next offer.
    if (answer == 'Y' || answer == 'C') close();
  }

  void close() {
    if (open_) transcript_.prompts.push_back(*open_);
    open_.reset();
  }

  void problem(const std::string& what) {
    transcript_.problems.push_back("at key wait " + std::to_string(nth_) + ": " + what);
  }

  RunTranscript transcript_;
  std::optional<AnsweredPrompt> open_;
  std::string typed_;
  bool ended_ = false;
  std::size_t nth_ = 0;
};

}  // namespace

RunTranscript read_transcript(const std::vector<Screen>& screens_at_key_waits,
                              const std::vector<KeyPress>& keys) {
  Reader reader;
  for (std::size_t i = 0; i < screens_at_key_waits.size(); ++i) {
    // The scripted terminal records the screen before it finds its script empty, so a run that
    // asks for one key too many leaves one screen more than there are keys.
    if (i == keys.size()) {
      RunTranscript transcript = reader.finish();
      transcript.problems.push_back("the run waited for a key after the last one");
      return transcript;
    }
    reader.take(screens_at_key_waits[i], keys[i], i);
  }
  return reader.finish();
}

}  // namespace rizevevi::testing
