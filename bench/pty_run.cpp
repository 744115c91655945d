// Runs one command in an 80x25 pseudo-terminal, as a user at a real terminal
// would see it, and times it from the spawn:
//
//   pty_run [--timeout SECONDS] [--wait TEXT] [--send KEYS] ... [--kill] -- COMMAND [ARGUMENT...]
//
// The steps run in the order given. --wait blocks until TEXT shows in the
// command's output (several texts may be given as A|B; the first to show
// ends the wait); --send types KEYS, where \r, \n, \e and \\ stand for Enter,
// line feed, Escape and a backslash. After the last step the command is
// either left to end by itself or, with --kill, killed. Output is always read
// while waiting, so the command never blocks on a full terminal.
//
// Texts are looked for in the output with every escape sequence and control
// code taken out, so a text is found wherever it was written in one piece,
// even across colour changes. A text written with cursor moves between its
// characters (a terminal library skipping unchanged cells) is not: choose
// texts without blanks.
//
// One line goes to standard output, in milliseconds since the spawn:
//   wait1=12.345 match1=0 sent2=12.400 ... end=20.100 status=0 maxrss_kb=7000
// match is the index of the text that ended the wait; status is the exit
// status, or 128 plus the signal that ended the command; end is when it was
// reaped. A wait that runs out of time, or a command that ends before its
// text has shown, makes pty_run exit with status 1 and the reason and the
// last output on standard error.
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "pty_session.hpp"

namespace {

struct Wait {
  std::vector<std::string> texts;
};
struct Send {
  std::string keys;
};
using Step = std::variant<Wait, Send>;

struct Options {
  double timeout_seconds = 120;
  std::vector<Step> steps;
  bool kill_at_end = false;
  std::vector<std::string> command;
};

using rizevevi::bench::UsageError;

std::string unescape(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      keys += text[i];
      continue;
    }
    switch (text[++i]) {
      case 'r':
        keys += '\r';
        break;
      case 'n':
        keys += '\n';
        break;
      case 'e':
        keys += '\x1b';
        break;
      case '\\':
        keys += '\\';
        break;
      default:
        throw UsageError("unknown escape \\" + std::string(1, text[i]));
    }
  }
  return keys;
}

std::vector<std::string> split_alternatives(const std::string& text) {
  std::vector<std::string> texts;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, '|');) {
    if (piece.empty()) throw UsageError("empty text in --wait " + text);
    texts.push_back(piece);
  }
  if (texts.empty()) throw UsageError("--wait needs a text");
  return texts;
}

Options parse(int argc, char** argv) {
  Options options;
  options.command = rizevevi::bench::command_after_options(
      argc, argv, [&](std::string_view argument, const std::function<std::string()>& value) {
        if (argument == "--timeout") {
          options.timeout_seconds = std::stod(value());
        } else if (argument == "--wait") {
          options.steps.emplace_back(Wait{split_alternatives(value())});
        } else if (argument == "--send") {
          options.steps.emplace_back(Send{unescape(value())});
        } else if (argument == "--kill") {
          options.kill_at_end = true;
        } else {
          throw UsageError("unknown option " + std::string(argument));
        }
      });
  if (options.command.empty()) throw UsageError("no command given");
  return options;
}

// The command's output with escape sequences and control codes taken out.
class VisibleText {
 public:
  void feed(std::string_view bytes) {
    for (const char c : bytes) take(static_cast<unsigned char>(c));
  }
  std::string& text() { return text_; }

 private:
  enum class State { text, escape, intermediate, control_sequence, string, string_escape };

  void take(unsigned char c) {
    switch (state_) {
      case State::text:
        if (c == 0x1b)
          state_ = State::escape;
        else if (c >= 0x20 && c != 0x7f)
          text_ += static_cast<char>(c);
        break;
      case State::escape:
        if (c == '[')
          state_ = State::control_sequence;
        else if (c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_')
          state_ = State::string;
        else if (c >= 0x20 && c <= 0x2f)
          state_ = State::intermediate;
        else
          state_ = State::text;
        break;
      case State::intermediate:
        if (c < 0x20 || c > 0x2f) state_ = State::text;
        break;
      case State::control_sequence:
        if (c >= 0x40 && c <= 0x7e) state_ = State::text;
        break;
      case State::string:
        if (c == 0x07)
          state_ = State::text;
        else if (c == 0x1b)
          state_ = State::string_escape;
        break;
      case State::string_escape:
        state_ = c == '\\' ? State::text : State::string;
        break;
    }
  }

  State state_ = State::text;
  std::string text_;
};

// The command in its terminal, with what it has shown so far as text.
class Session {
 public:
  Session(const std::vector<std::string>& command, double timeout_seconds) : pty_(command, timeout_seconds) {}

  double elapsed_ms() const { return pty_.elapsed_ms(); }

  // The index of the text that showed first, or nothing when the command
  // ended or the time ran out before any did.
  std::optional<std::size_t> wait_for(const std::vector<std::string>& texts) {
    for (;;) {
      std::string& seen = visible_.text();
      for (std::size_t t = 0; t < texts.size(); ++t) {
        if (const auto at = seen.find(texts[t]); at != std::string::npos) {
          seen.erase(0, at + texts[t].size());
          return t;
        }
      }
      // Keep only what a later read could still complete into a text.
      constexpr std::size_t kept = 4096;
      if (seen.size() > kept) seen.erase(0, seen.size() - kept);
      if (!read_some()) return std::nullopt;
    }
  }

  void send(const std::string& keys) { pty_.send(keys); }

  // Drains the output until the command closes the terminal, then reaps it.
  // Nothing when the time ran out first.
  std::optional<rizevevi::bench::Ending> wait_for_exit() {
    while (read_some()) visible_.text().clear();
    if (timed_out_) return std::nullopt;
    return pty_.reap();
  }

  rizevevi::bench::Ending kill_now() { return pty_.kill_now(); }

  bool timed_out() const { return timed_out_; }
  std::string last_output() { return visible_.text().substr(0, 2000); }

 private:
  // Reads what the command wrote; false once it closed the terminal or the
  // time ran out.
  bool read_some() {
    using Read = rizevevi::bench::PtySession::Read;
    const Read read = pty_.read_some([this](std::string_view bytes) { visible_.feed(bytes); });
    timed_out_ = read == Read::timed_out;
    return read == Read::output || read == Read::quiet;
  }

  rizevevi::bench::PtySession pty_;
  VisibleText visible_;
  bool timed_out_ = false;
};

std::string milliseconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

int run(const Options& options) {
  Session session(options.command, options.timeout_seconds);
  std::ostringstream line;
  const char* separator = "";
  auto report = [&](const std::string& name, std::size_t step, const std::string& value) {
    line << separator << name << step << '=' << value;
    separator = " ";
  };
  for (std::size_t i = 0; i < options.steps.size(); ++i) {
    const std::size_t step = i + 1;
    if (const auto* wait = std::get_if<Wait>(&options.steps[i])) {
      const auto match = session.wait_for(wait->texts);
      if (!match) {
        std::cerr << "pty_run: " << (session.timed_out() ? "timed out" : "the command ended")
                  << " before showing " << wait->texts.front() << "\nlast output: " << session.last_output()
                  << '\n';
        return 1;
      }
      report("wait", step, milliseconds(session.elapsed_ms()));
      report("match", step, std::to_string(*match));
    } else {
      session.send(std::get<Send>(options.steps[i]).keys);
      report("sent", step, milliseconds(session.elapsed_ms()));
    }
  }
  std::optional<rizevevi::bench::Ending> result;
  if (options.kill_at_end) {
    result = session.kill_now();
  } else {
    result = session.wait_for_exit();
    if (!result) {
      std::cerr << "pty_run: timed out waiting for the command to end\n";
      return 1;
    }
  }
  line << separator << "end=" << milliseconds(session.elapsed_ms()) << " status=" << result->status
       << " maxrss_kb=" << result->maxrss_kb;
  std::cout << line.str() << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(parse(argc, argv));
  } catch (const UsageError& error) {
    std::cerr << "pty_run: " << error.what()
              << "\nusage: pty_run [--timeout SECONDS] [--wait TEXT] [--send KEYS] ... [--kill] -- COMMAND "
                 "[ARGUMENT...]\n";
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "pty_run: " << error.what() << '\n';
    return 1;
  }
}
