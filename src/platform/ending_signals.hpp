#pragma once
// The signals that end a run, for whatever must catch or hold them.
#include <signal.h>

namespace rizevevi {

// Every signal whose default action ends the process without a core dump,
// the real-time ones included, and SIGQUIT: the quit key asks to end the run,
// which gives the terminal back first, whereas a fault could not. A set
// rather than a list: the real-time range is only known at run time.
sigset_t ending_signals();

}  // namespace rizevevi
