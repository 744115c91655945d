// A hold on the ending signals: one that comes while held waits, and is
// delivered once at release, which leaves the mask as it was before.
#include "platform/signal_hold.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <csignal>
#include <string>
#include <vector>

namespace rizevevi {
namespace {

// Each SIGUSR1 sent by CountedSignal carries the counter it is counted in,
// so that the handler reaches no state of its own.
void count_delivery(int, siginfo_t* info, void*) {
  auto* count = static_cast<volatile std::sig_atomic_t*>(info->si_value.sival_ptr);
  *count = *count + 1;
}

// The handler for SIGUSR1 and a counter of its deliveries, while it lives;
// gives back the handler and the mask it found.
class CountedSignal {
 public:
  CountedSignal() {
    pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_);
    struct sigaction action {};
    action.sa_sigaction = count_delivery;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, &old_action_);
  }
  CountedSignal(const CountedSignal&) = delete;
  CountedSignal& operator=(const CountedSignal&) = delete;
  ~CountedSignal() {
    // A signal still pending is counted here, before the handler goes.
    pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr);
    sigaction(SIGUSR1, &old_action_, nullptr);
  }

  // Raises SIGUSR1 in this thread.
  void raise() {
    sigval value{};
    value.sival_ptr = const_cast<std::sig_atomic_t*>(&count_);
    ASSERT_EQ(pthread_sigqueue(pthread_self(), SIGUSR1, value), 0);
  }
  int deliveries() const { return count_; }

 private:
  volatile std::sig_atomic_t count_ = 0;
  sigset_t old_mask_{};
  struct sigaction old_action_ {};
};

sigset_t current_mask() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return mask;
}

// The signals a mask blocks, by number, to compare and to read.
std::vector<int> blocked(const sigset_t& mask) {
  std::vector<int> numbers;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&mask, signal_number) == 1) numbers.push_back(signal_number);
  }
  return numbers;
}

bool pending(int signal_number) {
  sigset_t signals;
  sigpending(&signals);
  return sigismember(&signals, signal_number) == 1;
}

TEST(SignalHold, KeepsASignalWhileHeldAndDeliversItOnceAtRelease) {
  CountedSignal usr1;
  SignalHold hold;
  hold.hold();
  usr1.raise();
  EXPECT_EQ(usr1.deliveries(), 0);
  EXPECT_TRUE(pending(SIGUSR1));
  hold.release();
  EXPECT_EQ(usr1.deliveries(), 1);
  EXPECT_FALSE(pending(SIGUSR1));
  hold.release();
  EXPECT_EQ(usr1.deliveries(), 1);
}

TEST(SignalHold, HeldTwiceIsReleasedByOneRelease) {
  CountedSignal usr1;
  const std::vector<int> before = blocked(current_mask());
  SignalHold hold;
  hold.hold();
  hold.hold();
  usr1.raise();
  EXPECT_EQ(usr1.deliveries(), 0);
  hold.release();
  EXPECT_EQ(usr1.deliveries(), 1);
  EXPECT_EQ(blocked(current_mask()), before);
}

TEST(SignalHold, DeliversAtItsEnd) {
  CountedSignal usr1;
  {
    SignalHold hold;
    hold.hold();
    usr1.raise();
    EXPECT_EQ(usr1.deliveries(), 0);
  }
  EXPECT_EQ(usr1.deliveries(), 1);
}

// With SIGUSR1 blocked and pending, a release of a hold never held, and its
// end, must neither deliver it nor change the mask.
TEST(SignalHold, ReleaseWithoutHoldChangesNothing) {
  CountedSignal usr1;
  sigset_t mask;
  sigemptyset(&mask);
  sigaddset(&mask, SIGUSR1);
  sigaddset(&mask, SIGCHLD);
  pthread_sigmask(SIG_BLOCK, &mask, nullptr);
  const std::vector<int> before = blocked(current_mask());
  usr1.raise();
  {
    SignalHold hold;
    hold.release();
    EXPECT_EQ(blocked(current_mask()), before);
  }
  EXPECT_EQ(blocked(current_mask()), before);
  EXPECT_EQ(usr1.deliveries(), 0);
}

struct Blocking {
  const char* name;
  int signal_number;
  bool held;  // blocked by the hold
};

std::vector<Blocking> blockings() {
  return {{"TERM", SIGTERM, true},
          {"HUP", SIGHUP, true},
          {"INT", SIGINT, true},
          {"QUIT", SIGQUIT, true},
          {"PIPE", SIGPIPE, true},
          {"RTMIN", SIGRTMIN, true},
          {"RTMIDDLE", (SIGRTMIN + SIGRTMAX) / 2, true},
          {"RTMAX", SIGRTMAX, true},
          // A fault while saving must still end the process there and then.
          {"SEGV", SIGSEGV, false},
          {"ABRT", SIGABRT, false},
          // Neither ends a run: a suspend or a resize comes as ever.
          {"TSTP", SIGTSTP, false},
          {"WINCH", SIGWINCH, false}};
}

class SignalHoldBlocking : public ::testing::TestWithParam<Blocking> {};

TEST_P(SignalHoldBlocking, BlocksTheEndingSignalsAlone) {
  const sigset_t before = current_mask();
  ASSERT_EQ(sigismember(&before, GetParam().signal_number), 0);
  SignalHold hold;
  hold.hold();
  const sigset_t held = current_mask();
  EXPECT_EQ(sigismember(&held, GetParam().signal_number) == 1, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalHoldBlocking, ::testing::ValuesIn(blockings()),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Masks a release must give back as they were: empty; with an ending signal
// already blocked, which must stay so; with other signals blocked.
std::vector<std::vector<int>> masks_before() {
  return {{}, {SIGUSR2}, {SIGTERM, SIGRTMIN}, {SIGCHLD, SIGWINCH}, {SIGHUP, SIGCHLD, SIGRTMAX}};
}

class SignalHoldMasks : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(SignalHoldMasks, ReleasePutsBackTheMaskFromBefore) {
  const sigset_t found = current_mask();
  sigset_t mask;
  sigemptyset(&mask);
  for (const int signal_number : GetParam()) sigaddset(&mask, signal_number);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  {
    SignalHold hold;
    hold.hold();
    hold.release();
    EXPECT_EQ(blocked(current_mask()), GetParam());
  }
  pthread_sigmask(SIG_SETMASK, &found, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Masks, SignalHoldMasks, ::testing::ValuesIn(masks_before()));

}  // namespace
}  // namespace rizevevi
