#pragma once
// Reading a dictionary file: the words of its lines as the text-mode reader
// gives them, a piece of at most 78 characters at a time
// (dictionary_line_limit), each made a word by word_of. A line of a word
// and LF or CR LF, the way dictionaries are written, is cut straight out of
// a large read buffer. From the first line that needs more of the text-mode
// rules (a lone carriage return, a Ctrl-Z, a zero byte, a line longer than
// one piece, a last line without its end) the rest of the file goes through
// a TextStream, which gives the same pieces by the same rules.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "platform/file_handle.hpp"
#include "platform/text_stream.hpp"
#include "text/byte_runs.hpp"

namespace rizevevi {

class DictionaryReader {
 public:
  DictionaryReader(std::unique_ptr<FileHandle> file, std::string host_path);

  // Hands visit(std::string_view word) each word in turn while it answers
  // true, to the end of the file or a read error. A word is valid during
  // its call only.
  template <typename Visit>
  void read_words(Visit&& visit) {
    while (!stream_) {
      const std::optional<std::string_view> word = next_plain_word();
      if (!word) break;
      if (!visit(*word)) return;
    }
    if (!stream_) return;
    while (const std::optional<std::string> piece = stream_->read_line(dictionary_line_limit)) {
      if (!visit(word_of(*piece))) return;
    }
  }
  // True once a read has failed (as opposed to reaching the end).
  bool read_failed() const { return read_failed_ || (stream_ && stream_->read_failed()); }
  // Whether the file, read to its end, held nothing but lines of a word and
  // CR LF: exactly the text a save writes of the words it gave.
  bool in_saved_form() const { return at_end_ && saved_form_ && pos_ == end_; }
  // Whether nothing stands behind the words given so far; reads on to tell.
  bool at_end() { return !stream_ && pos_ == end_ && !fill() && !read_failed_; }
  // The rest of the file, behind the words given so far, as a text stream.
  TextStream rest() &&;

 private:
  // The most characters of a piece.
  static constexpr std::size_t piece_room = dictionary_line_limit - 1;
  // The least byte that needs no look of its own: line feed, carriage
  // return, Ctrl-Z and the zero byte all lie below it.
  static constexpr unsigned char plain_least = 0x1a + 1;

  // The next word of a plain line; nothing at the end of the file, after a
  // read error, or when the line needs the text stream, which then reads on.
  // Inline, as nearly every word comes through it.
  std::optional<std::string_view> next_plain_word() {
    for (;;) {
      const char* const start = buffer_.data() + pos_;
      const std::size_t ahead = end_ - pos_;
      const std::size_t span = std::min(ahead, piece_room);
      const std::size_t plain = run_from(std::string_view(start, span), plain_least);
      if (plain < span) {
        if (start[plain] == '\n') {
          saved_form_ = false;
          pos_ += plain + 1;
          return std::string_view(start, plain);
        }
        if (start[plain] != '\r') break;
        if (plain + 1 < ahead) {
          if (start[plain + 1] != '\n') break;
          pos_ += plain + 2;
          return std::string_view(start, plain);
        }
        // A carriage return last of the bytes read: the next byte decides.
      } else if (span == piece_room) {
        break;  // no line end within one piece
      }
      if (!fill()) {
        if (read_failed_ || pos_ == end_) return std::nullopt;
        break;  // a last line without its end
      }
    }
    hand_over();
    return std::nullopt;
  }
  // Reads on behind the bytes not yet taken, which move to the buffer's start.
  bool fill();
  // The bytes not yet taken and the rest of the file go to the text stream.
  void hand_over();

  std::unique_ptr<FileHandle> file_;
  std::string host_path_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;  // buffer_[pos_, end_) is read but not yet taken
  bool at_end_ = false;
  bool read_failed_ = false;
  bool saved_form_ = true;
  std::optional<TextStream> stream_;
};

}  // namespace rizevevi
