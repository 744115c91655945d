#include "platform/ending_signals.hpp"

#include <array>

namespace rizevevi {

sigset_t ending_signals() {
  static constexpr std::array fixed{SIGINT,    SIGQUIT, SIGTERM, SIGHUP,  SIGUSR1, SIGUSR2,  SIGALRM,
                                    SIGVTALRM, SIGPROF, SIGIO,   SIGPIPE, SIGPWR,  SIGSTKFLT};
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal_number : fixed) sigaddset(&signals, signal_number);
  // SIGRTMIN leaves out those the C library keeps for its threads.
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number)
    sigaddset(&signals, signal_number);
  return signals;
}

}  // namespace rizevevi
