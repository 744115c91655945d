// The reserve a failed allocation gives back before it throws.
#include "platform/memory_reserve.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <limits>
#include <new>

namespace rizevevi {
namespace {

constexpr std::size_t too_much = std::numeric_limits<std::size_t>::max() / 2;

// An allocation no system can give, so operator new calls its handler.
void allocate_too_much() {
  volatile std::size_t bytes = too_much;
  ::operator delete(::operator new(bytes));
}

// The address space the process has mapped, in bytes.
std::size_t mapped_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

class MemoryReserves : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator calls no new-handler: it ends the process instead";
#endif
  }
};

TEST_F(MemoryReserves, AFailedAllocationSpendsItAndThrowsBadAlloc) {
  const MemoryReserve reserve(64 * 1024);
  ASSERT_TRUE(reserve.held());
  EXPECT_THROW(allocate_too_much(), std::bad_alloc);
  EXPECT_FALSE(reserve.held());
  // Spent, it lets the next failure throw all the same.
  EXPECT_THROW(allocate_too_much(), std::bad_alloc);
}

TEST_F(MemoryReserves, ItsRoomGoesBackToTheSystem) {
  constexpr std::size_t room = 16 * 1024 * 1024;
  const std::size_t without = mapped_bytes();
  const MemoryReserve reserve(room);
  ASSERT_TRUE(reserve.held());
  const std::size_t with = mapped_bytes();
  EXPECT_GE(with, without + room);
  EXPECT_THROW(allocate_too_much(), std::bad_alloc);
  // The exception may have grown the heap a little.
  EXPECT_LE(mapped_bytes() + room - 1024 * 1024, with);
}

TEST_F(MemoryReserves, NotHeldWhenItsRoomCannotBeTaken) {
  const MemoryReserve reserve(too_much);
  EXPECT_FALSE(reserve.held());
  EXPECT_THROW(allocate_too_much(), std::bad_alloc);
}

bool own_handler_called = false;
void own_handler() {
  own_handler_called = true;
  throw std::bad_alloc();
}

// A reserve inside another is spent first, and each one's end gives back the
// handler and the reserve there were before it.
TEST_F(MemoryReserves, EndsGiveBackWhatWasInstalledBefore) {
  const std::new_handler before = std::set_new_handler(&own_handler);
  {
    const MemoryReserve outer(64 * 1024);
    {
      const MemoryReserve inner(64 * 1024);
      EXPECT_THROW(allocate_too_much(), std::bad_alloc);
      EXPECT_FALSE(inner.held());
      EXPECT_TRUE(outer.held());
    }
    EXPECT_THROW(allocate_too_much(), std::bad_alloc);
    EXPECT_FALSE(outer.held());
  }
  EXPECT_EQ(std::get_new_handler(), &own_handler);
  EXPECT_FALSE(own_handler_called);
  EXPECT_THROW(allocate_too_much(), std::bad_alloc);
  EXPECT_TRUE(own_handler_called);
  std::set_new_handler(before);
}

}  // namespace
}  // namespace rizevevi
