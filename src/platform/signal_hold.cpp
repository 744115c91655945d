/*
 * Swaps the calling thread's signal mask and back, the saved mask doubling as the mark that a hold
 * is on.
 */
#include "platform/signal_hold.hpp"

#include <pthread.h>

#include "platform/ending_signals.hpp"

namespace rizevevi {

void SignalHold::hold() {
  if (mask_before_) return;
  const sigset_t ending = ending_signals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  mask_before_ = before;
}

void SignalHold::release() {
  if (!mask_before_) return;
  // Setting the whole mask, rather than unblocking, keeps an ending signal blocked that already
  // was before hold().
  pthread_sigmask(SIG_SETMASK, &*mask_before_, nullptr);
  mask_before_.reset();
}

}  // namespace rizevevi
