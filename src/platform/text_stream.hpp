#pragma once
// Text mode, one reader and one writer for every file: on reading LF, and a
// run of carriage returns followed by LF, each end a line, given out as one
// line feed; so does each carriage return that no line feed follows,
// and a Ctrl-Z followed by nothing but further
// Ctrl-Z bytes ends the file (a Ctrl-Z with anything else behind it is an
// ordinary character, so no stray Ctrl-Z can cut a file short); a line is
// read with a byte limit and keeps its line feed. On writing every line feed
// becomes CR LF. NUL bytes are data like any other. Writes, flushes and
// closes are checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.hpp"
#include "text/byte_runs.hpp"

namespace rizevevi {

// The line ends a read gave out as line feeds, as they stood in the file,
// and the run of Ctrl-Z that ended it: what gives a text back its own line
// ends. Each line end is the number of carriage returns before its line
// feed, or lone_carriage_return.
struct LineEnds {
  static constexpr std::uint32_t lone_carriage_return = 0xffffffff;
  std::vector<std::uint32_t> ends;
  std::size_t final_ctrl_z = 0;
  // The bytes of the nth line end noted.
  std::string bytes_of(std::size_t n) const;
};

// An open text-mode file. Closed when it goes, when not closed before.
class TextStream {
 public:
  TextStream(std::unique_ptr<FileHandle> file, std::string host_path)
      : file_(std::move(file)), host_path_(std::move(host_path)) {}

  // One piece of a line: at most limit - 1 characters, stopping after a line
  // feed, which it keeps. Nothing at the end of the file or after a read error.
  std::optional<std::string> read_line(std::size_t limit);
  // Appends that piece to `text`, as it comes out of the read buffer; false,
  // with nothing appended, where read_line would give nothing.
  bool read_line_onto(std::string& text, std::size_t limit);
  // Hands visit(std::string_view piece, bool nul_free) each piece
  // read_line(limit) would give in turn, to the end of the file or a read
  // error; a piece is valid during its call only. Most come straight from
  // the read buffer, found by one scan that already shows them free of zero
  // bytes: nul_free says so, and is false where nothing was shown.
  template <typename Visit>
  void read_lines(std::size_t limit, Visit&& visit) {
    if (limit < 2) return;
    for (;;) {
      while (const std::optional<std::string_view> whole = take_whole_line(limit - 1)) visit(*whole, true);
      const std::optional<std::string> piece = read_line(limit);
      if (!piece) return;
      visit(std::string_view(*piece), false);
    }
  }
  // True once a read has failed (as opposed to reaching the end).
  bool read_failed() const { return read_failed_; }
  // From now on each line end read is noted as it stood in the file.
  void note_line_ends() { noting_ = true; }
  // From now on the text is UTF-8 and a piece never ends inside one of its
  // characters: a character the limit would cut goes whole into the next
  // piece, which holds no more than the limit all the same (from a limit of
  // 5 up, which has room for any character). A byte that is not part of a
  // well-formed character is one of its own.
  void keep_characters_whole() { whole_characters_ = true; }
  const LineEnds& line_ends() const { return noted_; }
  // Up to into.size() bytes as they stand, past the text-mode rules: only
  // where nothing was read since the stream was opened or rewound.
  std::optional<std::size_t> read_bytes(std::span<char> into) {
    return file_ ? file_->read(into) : std::nullopt;
  }
  // Writes the bytes as they stand; false when the write failed.
  bool write_bytes(std::string_view bytes);

  // Writes the text with every line feed as CR LF; false when the write failed.
  bool write(std::string_view text);
  // Copies the rest of the stream to `to` as read_line reads it and
  // to.write writes it: every line end as CR LF, a final run of Ctrl-Z
  // dropped. Most of it goes across a read buffer at a time. False when a
  // write failed; a read error ends the copy as the end would, and
  // read_failed() tells it.
  bool copy_text_to(TextStream& to);
  // Flushes and closes; false when either failed. The stream is closed afterwards.
  bool close();
  // Writes out everything written and waits until the disk holds it; false
  // when that failed or a write had failed before.
  bool sync();
  // Writes out everything written and lets the disk start on it without
  // waiting (see FileHandle::start_writeback); false when that failed or a
  // write had failed before. A failure here fails every later sync too.
  bool start_writeback();
  // Writes out everything written and starts reading from the start of the
  // file; false when that failed or a write had failed before.
  bool rewind();
  // Writes out everything written and cuts the file off behind it; false
  // when that failed or a write had failed before.
  bool cut_here() { return file_ && !write_failed_ && file_->cut_here(); }

  const std::string& host_path() const { return host_path_; }
  // The open file's status; nothing once closed.
  std::optional<FileStatus> status() { return file_ ? file_->status() : std::nullopt; }

 private:
  // The least byte that needs no look of its own: line feed, carriage
  // return and Ctrl-Z all lie below it.
  static constexpr unsigned char plain_least = 0x1a + 1;
  // The next line and its line feed, when it needs nothing but its end
  // looked at and lies whole in the buffer within `room` characters. Inline,
  // as read_lines takes nearly every line through it.
  std::optional<std::string_view> take_whole_line(std::size_t room) {
    if (pending_ctrl_z_ != 0 || pending_carriage_returns_ != 0 || !held_.empty() || in_pos_ >= in_end_) {
      return std::nullopt;
    }
    char* const start = in_.data() + in_pos_;
    const std::size_t ahead = in_end_ - in_pos_;
    const std::size_t span = std::min(ahead, room);
    const std::size_t plain = run_from(std::string_view(start, span), plain_least);
    if (plain == span) return std::nullopt;
    const bool crlf = start[plain] == '\r' && plain + 1 < ahead && start[plain + 1] == '\n';
    if (start[plain] != '\n' && !crlf) return std::nullopt;
    if (noting_) noted_.ends.push_back(crlf ? 1 : 0);
    // The carriage return of a CR LF becomes the line feed given out, where it was read.
    start[plain] = '\n';
    in_pos_ += plain + (crlf ? 2 : 1);
    return std::string_view(start, plain + 1);
  }
  // Reads on behind the bytes not yet taken, which move to the buffer's start.
  bool fill();
  // Copies what copy_text_to takes straight out of the buffer; false when a
  // write failed.
  bool copy_buffered_text_to(TextStream& to);
  void note(std::uint32_t end);
  // Where the piece from `start` of `text` fills its limit and ends inside a
  // character, takes that character's bytes off it into held_.
  void hold_cut_character(std::string& text, std::size_t start);
  // The bytes next in the file that may still belong to a character begun
  // before them: continuation bytes, at most three, left unread.
  std::string continuation_ahead();

  std::unique_ptr<FileHandle> file_;
  std::string host_path_;
  std::vector<char> in_;
  std::size_t in_pos_ = 0;
  std::size_t in_end_ = 0;          // in_[in_pos_, in_end_) is read but not yet taken
  std::size_t pending_ctrl_z_ = 0;  // a run of Ctrl-Z not yet known to end the file
  // A run of carriage returns not yet known to stand before a line feed.
  std::size_t pending_carriage_returns_ = 0;
  // The carriage returns dropped before the line feed about to be given out.
  std::size_t dropped_carriage_returns_ = 0;
  bool noting_ = false;
  LineEnds noted_;
  bool whole_characters_ = false;
  // The start of a character the last piece's limit would have cut: the
  // next piece begins with it.
  std::string held_;
  bool at_end_ = false;
  bool read_failed_ = false;
  bool write_failed_ = false;
  std::string out_;  // the text of one write, line feeds made CR LF
};

}  // namespace rizevevi
