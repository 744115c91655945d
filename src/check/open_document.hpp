#pragma once
// The document as a run holds it: opened once, before its backup, and read
// through that one descriptor to its end. What it was then is what the
// write-back checks its name against, so that the checked text never goes
// into another file, nor over a save made meanwhile by another program.
#include <memory>
#include <string>

#include "platform/file_layer.hpp"

namespace rizevevi {

struct OpenDocument {
  std::string name;  // as typed: the name of its messages
  std::unique_ptr<FileHandle> file;
  FileStatus status;  // as it was when opened
};

// Every failure is the document's access error.
OpenDocument open_document(FileLayer& files, const std::string& name);

// The backup, held open until the write-back is over: while a copy in place
// has the document cut short, it is the one whole copy of the old text, and
// its mode is the record of that (see the write-back).
struct Backup {
  std::string name;  // as built from the document's name
  std::unique_ptr<FileHandle> file;
  mode_t mode = 0;  // as created
};

}  // namespace rizevevi
