#pragma once
#include "check/checking_options.hpp"
#include "check/document_write_back.hpp"
#include "check/open_document.hpp"
#include "dictionary/dictionaries.hpp"
#include "platform/file_layer.hpp"
#include "platform/signal_hold.hpp"
#include "screen/console.hpp"

namespace rizevevi {

// Checks the document page by page and rewrites it through "vocra.$$$";
// the backup, still open, goes to the disk before the document changes.
// The ending signals are held from the write-back on; whoever saves the
// dictionaries after it releases them. `options` are the run's rules of
// checking and writing back.
void check_document(Console& console, FileLayer& files, Dictionaries& dictionaries, OpenDocument document,
                    Backup backup, SignalHold& signals, const CheckingOptions& options);

}  // namespace rizevevi
