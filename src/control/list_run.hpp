#pragma once
// `rizevevi --list [FILE...]`: the unknown words of each file, a line each,
// on standard output, with the dictionaries a run would use. No terminal,
// no file written.
#include <span>
#include <string>

#include "control/run.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// `store` holds its two blocks. Returns the exit status: 0, or 1 when a
// file or a dictionary could not be read (each said on standard error).
int list_run(WordStore& store, std::span<const std::string> files, Platform& platform);

}  // namespace rizevevi
