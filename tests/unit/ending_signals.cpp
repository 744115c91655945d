// The ending signals are exactly those whose default action ends the
// process, as the system itself shows by ending a child with each.
#include "platform/ending_signals.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

namespace rizevevi {
namespace {

// Their default ends the process with a core dump; raised here, they would
// leave core files about, so they are kept out of the trial.
constexpr std::array core_dumping{SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                                  SIGFPE,  SIGSEGV, SIGXCPU, SIGXFSZ, SIGSYS};

bool dumps_core(int signal_number) {
  return std::find(core_dumping.begin(), core_dumping.end(), signal_number) != core_dumping.end();
}

// Whether a child raising the signal under its default action is ended by
// it. One that only stops is killed.
bool default_ends_process(int signal_number) {
  const pid_t child = fork();
  if (child == 0) {
    signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal_number);
    _exit(0);
  }
  EXPECT_GT(child, 0) << "fork failed";
  int status = 0;
  waitpid(child, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

// Whether its action can be set: not so for SIGKILL and SIGSTOP, nor for
// those the C library keeps for its threads.
bool catchable(int signal_number) {
  struct sigaction current {};
  return sigaction(signal_number, nullptr, &current) == 0 && sigaction(signal_number, &current, nullptr) == 0;
}

bool is_ending(int signal_number) {
  const sigset_t ending = ending_signals();
  return sigismember(&ending, signal_number) == 1;
}

TEST(EndingSignals, AreTheSignalsWhoseDefaultEndsTheProcessWithoutACoreDump) {
  std::vector<int> wrongly_in, wrongly_out;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!catchable(signal_number) || dumps_core(signal_number)) continue;
    const bool ends = default_ends_process(signal_number);
    if (ends && !is_ending(signal_number)) wrongly_out.push_back(signal_number);
    if (!ends && is_ending(signal_number)) wrongly_in.push_back(signal_number);
  }
  EXPECT_EQ(wrongly_out, std::vector<int>{}) << "signals that end the process but are not ending signals";
  EXPECT_EQ(wrongly_in, std::vector<int>{}) << "ending signals that do not end the process";
}

// The quit key asks to end the run, like the interrupt key; the others are
// faults, after which nothing more may be done in the process. A signal that
// cannot be caught cannot be an ending one either.
TEST(EndingSignals, HoldTheQuitKeyButNoFaultAndNothingUncatchable) {
  for (const int signal_number : core_dumping) {
    EXPECT_EQ(is_ending(signal_number), signal_number == SIGQUIT) << "signal " << signal_number;
  }
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (!catchable(signal_number)) {
      EXPECT_FALSE(is_ending(signal_number)) << "signal " << signal_number;
    }
  }
}

}  // namespace
}  // namespace rizevevi
