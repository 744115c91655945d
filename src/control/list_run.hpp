#pragma once
// `rizevevi --list [FILE...]`: the unknown words of each file, a line each,
// on standard output, with the dictionaries a run would use. No terminal,
// no file written.
#include <span>
#include <string>

#include "check/checking_options.hpp"
#include "control/run.hpp"
#include "store/word_store.hpp"

namespace rizevevi {

// `store` holds its two blocks; `options` give the rules of checking. Returns the exit status: 0, or 1 when a
// file or a dictionary could not be read, or standard output could not be
// written (each said on standard error; nothing more is listed after a
// failed write).
int list_run(WordStore& store, std::span<const std::string> files, const CheckingOptions& options,
             Platform& platform);

}  // namespace rizevevi
