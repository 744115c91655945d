// Walks key C's offers for a list of misspellings through the real program
// in an 80x25 pseudo-terminal, reading the screen as a terminal shows it:
//
//   offer_walk [--timeout SECONDS] [--offers N] MISSPELLINGS -- COMMAND [ARGUMENT...]
//
// MISSPELLINGS holds "misspelling correction" lines; COMMAND checks a
// document holding those misspellings in that order, each of them unknown.
// At each one's prompt the walk types C, reads the offer, answers N until the
// correction shows or N offers (5) have passed, then C; after "NO
// ALTERNATIVES FOUND!" it types a blank. Offers are compared with the
// correction ignoring case. One line a misspelling goes to standard output:
//   MISSPELLING CORRECTION RANK MS
// RANK is the correction's place among the offers (1 for the first), 0 when
// it was not among the first N; MS the milliseconds from typing C to the
// first offer on the screen, or "-" when there was none.
//
// The screen is read once the output has been quiet for a few milliseconds,
// so that a line half redrawn is never read as an offer; the time of an
// offer is that of the last byte before the quiet.
//
// Exit status: 0 after the walk, once the command has ended by itself; 3 when
// the command ended before its first prompt (it refused to start: its last
// screen goes to standard error); 1 when anything else went wrong; 2 for a
// wrong command line.
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pty_session.hpp"

namespace {

using rizevevi::bench::Clock;
using rizevevi::bench::PtySession;

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;
constexpr int exit_refused = 3;

// Long enough for a burst of screen output to be whole, short against the
// 1,000 words of a walk.
constexpr std::chrono::milliseconds quiet_time{3};

struct Misspelling {
  std::string wrong;
  std::string right;
};

struct Options {
  double timeout_seconds = 600;
  std::size_t offers = 5;
  std::string misspellings;
  std::vector<std::string> command;
};

using rizevevi::bench::UsageError;

class Failure : public std::runtime_error {
 public:
  Failure(int status, const std::string& what) : std::runtime_error(what), status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

Options parse(int argc, char** argv) {
  Options options;
  options.command = rizevevi::bench::command_after_options(
      argc, argv, [&](std::string_view argument, const std::function<std::string()>& value) {
        if (argument == "--timeout") {
          options.timeout_seconds = std::stod(value());
        } else if (argument == "--offers") {
          options.offers = std::stoul(value());
        } else if (!argument.starts_with("--") && options.misspellings.empty()) {
          options.misspellings = argument;
        } else {
          throw UsageError("unknown argument " + std::string(argument));
        }
      });
  if (options.misspellings.empty()) throw UsageError("no list of misspellings given");
  if (options.command.empty()) throw UsageError("no command given");
  if (options.offers == 0) throw UsageError("--offers needs at least 1");
  return options;
}

std::vector<Misspelling> read_misspellings(const std::string& name) {
  std::ifstream in(name);
  if (!in) throw Failure(exit_failed, "cannot read " + name);
  std::vector<Misspelling> list;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    Misspelling misspelling;
    if (!(fields >> misspelling.wrong >> misspelling.right))
      throw Failure(exit_failed, name + ": no pair: " + line);
    list.push_back(std::move(misspelling));
  }
  return list;
}

std::string lower_cased(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The terminal's screen, kept by a terminal emulator from the command's
// output.
class Screen {
 public:
  Screen() : terminal_(vterm_new(PtySession::rows, PtySession::columns), vterm_free) {
    if (!terminal_) throw std::runtime_error("vterm_new failed");
    vterm_set_utf8(terminal_.get(), 1);
    screen_ = vterm_obtain_screen(terminal_.get());
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }

  void feed(std::string_view bytes) { vterm_input_write(terminal_.get(), bytes.data(), bytes.size()); }

  // Rows `first` to `last` (from 1) run together, each its 80 cells; a cell
  // outside ASCII reads as '?'.
  std::string rows(int first, int last) const {
    std::string text;
    for (int row = first - 1; row < last; ++row) {
      for (int column = 0; column < PtySession::columns; ++column) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
        const std::uint32_t c = cell.chars[0];
        text += c == 0 ? ' ' : c < 128 ? static_cast<char>(c) : '?';
      }
    }
    return text;
  }

  // The whole screen's lines that hold anything, for a report.
  std::string shown() const {
    std::string text;
    for (int row = 1; row <= PtySession::rows; ++row) {
      std::string line = rows(row, row);
      line.erase(line.find_last_not_of(' ') + 1);
      if (!line.empty()) text += line + '\n';
    }
    return text;
  }

 private:
  std::unique_ptr<VTerm, decltype(&vterm_free)> terminal_;
  VTermScreen* screen_ = nullptr;
};

// The status window's three rows as one text, trailing blanks taken off.
std::string status_text(const Screen& screen) {
  std::string text = screen.rows(22, 24);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class Walk {
 public:
  Walk(const Options& options) : options_(options), pty_(options.command, options.timeout_seconds) {}

  // Reads until the output has been quiet and the status rows satisfy
  // `done`; the time is that of the last output read.
  template <typename Done>
  std::string settle(Done done, const std::string& awaited) {
    for (;;) {
      const PtySession::Read read = pty_.read_some(
          [this](std::string_view bytes) {
            screen_.feed(bytes);
            last_output_ = Clock::now();
          },
          quiet_time);
      if (read == PtySession::Read::quiet) {
        std::string text = status_text(screen_);
        if (done(text)) return text;
        continue;
      }
      if (read == PtySession::Read::output) continue;
      const bool closed = read == PtySession::Read::closed;
      const int status = closed && !prompted_ ? exit_refused : exit_failed;
      throw Failure(status, std::string(closed ? "the command ended" : "timed out") + " before showing " +
                                awaited + "\nits screen:\n" + screen_.shown());
    }
  }

  void run(const std::vector<Misspelling>& list) {
    for (const Misspelling& misspelling : list) walk_one(misspelling);
    // The document is written back and the program ends by itself.
    for (;;) {
      const PtySession::Read read = pty_.read_some([this](std::string_view bytes) { screen_.feed(bytes); });
      if (read == PtySession::Read::closed) break;
      if (read == PtySession::Read::timed_out)
        throw Failure(exit_failed, "timed out waiting for the command to end");
    }
    const rizevevi::bench::Ending ending = pty_.reap();
    if (ending.status != 0) {
      throw Failure(exit_failed, "the command ended with status " + std::to_string(ending.status) +
                                     "\nits screen:\n" + screen_.shown());
    }
  }

 private:
  void walk_one(const Misspelling& misspelling) {
    const std::string prompt = "Unknown word " + misspelling.wrong + " [A]dd";
    settle([&](const std::string& text) { return text.starts_with(prompt); },
           "the prompt for " + misspelling.wrong);
    prompted_ = true;

    const std::string offer_start = "Replace " + misspelling.wrong + " With ";
    const std::string offer_end = " Yes No Continue";
    const std::string none = "NO ALTERNATIVES FOUND!";
    // The offer on the screen, or nothing when the search has ended.
    auto offer_in = [&](const std::string& text) -> std::optional<std::string> {
      if (!text.starts_with(offer_start) || !text.ends_with(offer_end)) return std::nullopt;
      return text.substr(offer_start.size(), text.size() - offer_start.size() - offer_end.size());
    };

    const Clock::time_point typed = Clock::now();
    pty_.send("C");
    std::string previous;
    std::size_t rank = 0;
    std::string first_ms = "-";
    for (std::size_t place = 1;; ++place) {
      const std::string text = settle(
          [&](const std::string& shown) {
            if (shown.find(none) != std::string::npos) return true;
            const std::optional<std::string> offer = offer_in(shown);
            return offer && *offer != previous;
          },
          "an offer for " + misspelling.wrong);
      const std::optional<std::string> offer = offer_in(text);
      if (!offer) {
        pty_.send(" ");
        break;
      }
      if (place == 1) {
        const double ms = std::chrono::duration<double, std::milli>(last_output_ - typed).count();
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.3f", ms);
        first_ms = shown;
      }
      if (lower_cased(*offer) == lower_cased(misspelling.right)) {
        rank = place;
        pty_.send("C");
        break;
      }
      if (place == options_.offers) {
        pty_.send("C");
        break;
      }
      previous = *offer;
      pty_.send("N");
    }
    std::cout << misspelling.wrong << ' ' << misspelling.right << ' ' << rank << ' ' << first_ms << '\n';
  }

  const Options& options_;
  PtySession pty_;
  Screen screen_;
  Clock::time_point last_output_ = Clock::now();
  bool prompted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = parse(argc, argv);
    const std::vector<Misspelling> list = read_misspellings(options.misspellings);
    Walk walk(options);
    walk.run(list);
    return 0;
  } catch (const UsageError& error) {
    std::cerr
        << "offer_walk: " << error.what()
        << "\nusage: offer_walk [--timeout SECONDS] [--offers N] MISSPELLINGS -- COMMAND [ARGUMENT...]\n";
    return exit_usage;
  } catch (const Failure& failure) {
    std::cerr << "offer_walk: " << failure.what() << '\n';
    return failure.status();
  } catch (const std::exception& error) {
    std::cerr << "offer_walk: " << error.what() << '\n';
    return exit_failed;
  }
}
