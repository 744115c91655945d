#pragma once
// A file rewritten in place, where no new file can take its place, keeps
// its old text whole until the new text is: the old text is copied behind
// the room the new one needs, and a mark at the very end of the file says
// where it stands. A rewrite cut short by a failure gives the file its old
// text back at once; one cut short by a kill or a power cut leaves the
// mark, and the next opening of the file (recover_old_text) gives it back
// then. While it is rewritten the file holds, from its start:
//
//   the text being written   up to `room` = the larger of both lengths
//   the old text             `old_size` bytes, from `room` on
//   the mark                 "\nRIZEVEVI OLD TEXT S RRRRRRRRRRRRRRRR OOOOOOOOOOOOOOOO\n"
//
// S is P while the old text is being copied (the file's start is still the
// old text), C once the copy is on the disk; R and O are `room` and
// `old_size` in hexadecimal. The room for all of it is reserved before the
// first byte of the old text changes, so that a full disk or a file-size
// limit refuses the rewrite while the file is as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.hpp"

namespace rizevevi {

// Whether the file ends in the mark of a rewrite cut short; nothing when
// the file cannot be read to tell.
std::optional<bool> holds_old_text(FileHandle& file);

enum class Recovery { nothing_to_do, recovered, failed };

// Gives a file whose rewrite was cut short its old text back, and nothing
// else; leaves any other file as it is. `file` is open for reading and
// writing.
Recovery recover_old_text(FileHandle& file);

class InPlaceRewrite {
 public:
  // Makes room for a new text of `new_size` bytes and puts the old text
  // behind it, on the disk. Nothing, with the file as it was, when that
  // cannot be done (no room, a file-size limit, a failed read or write).
  static std::optional<InPlaceRewrite> begin(FileHandle& file, std::uint64_t new_size);

  // The next bytes of the new text; false when they could not be written
  // or would run past `new_size`.
  bool write(std::string_view bytes);
  // Puts the whole new text on the disk and cuts the file behind it: the
  // old text and the mark go. False when the new text is not whole.
  bool finish();
  // Gives the file its old text back; false when that failed too, the
  // mark then staying for the next opening of the file.
  bool give_back();

 private:
  InPlaceRewrite(FileHandle& file, std::uint64_t room, std::uint64_t old_size, std::uint64_t new_size)
      : file_(&file), room_(room), old_size_(old_size), new_size_(new_size) {}

  FileHandle* file_;
  std::uint64_t room_;
  std::uint64_t old_size_;
  std::uint64_t new_size_;
  std::uint64_t written_ = 0;
  std::string pending_;
};

}  // namespace rizevevi
