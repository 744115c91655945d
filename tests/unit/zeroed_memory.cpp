// Zero-filled memory: which pages the writes make resident, and that it
// still reads as zeros where they map pages ahead.
#include "platform/zeroed_memory.hpp"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rizevevi {
namespace {

constexpr std::size_t block_bytes = 256 * 1024;  // too small for a huge page

// Whether each page of the memory is resident.
std::vector<bool> resident_pages(ZeroedMemory& memory) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> flags((memory.size() + page - 1) / page);
  EXPECT_EQ(::mincore(memory.bytes().data(), memory.size(), flags.data()), 0);
  std::vector<bool> resident;
  resident.reserve(flags.size());
  for (const unsigned char flag : flags) resident.push_back((flag & 1) != 0);
  return resident;
}

struct Writes {
  const char* label;
  std::vector<std::pair<std::size_t, std::size_t>> writes;  // [offset, end) each
  std::size_t mapped_below;                                 // the bytes whose pages are resident afterwards
  std::size_t lone_write;  // a write elsewhere, whose page alone is resident too; 0 for none
};

// Whether the system maps pages ahead when asked; a system without it maps
// them by faults alone.
bool system_maps_ahead() {
#ifdef MADV_POPULATE_WRITE
  std::optional<ZeroedMemory> probe = ZeroedMemory::allocate(4096);
  return probe && ::madvise(probe->bytes().data(), 4096, MADV_POPULATE_WRITE) == 0;
#else
  return false;
#endif
}

class ZeroedMemoryWrites : public ::testing::TestWithParam<Writes> {
 protected:
  void SetUp() override {
    if (!system_maps_ahead()) GTEST_SKIP() << "no MADV_POPULATE_WRITE";
  }
};

TEST_P(ZeroedMemoryWrites, MapThePagesUpToTheNext64KbBoundaryAndNoFurther) {
  std::optional<ZeroedMemory> memory = ZeroedMemory::allocate(block_bytes);
  ASSERT_TRUE(memory);
  for (const auto& [offset, end] : GetParam().writes) {
    memory->will_write(offset, end);
    std::fill(memory->bytes().begin() + static_cast<std::ptrdiff_t>(offset),
              memory->bytes().begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{1});
  }
  const std::vector<bool> resident = resident_pages(*memory);
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t p = 0; p < resident.size(); ++p) {
    const bool lone = GetParam().lone_write != 0 && p == GetParam().lone_write / page;
    EXPECT_EQ(resident[p], p * page < GetParam().mapped_below || lone) << "page " << p;
  }
  // Where nothing was written, the memory reads as zeros, mapped ahead or not.
  std::size_t ones = 0;
  for (const std::uint8_t byte : memory->bytes()) ones += byte;
  std::size_t written = 0;
  for (const auto& [offset, end] : GetParam().writes) written += end - offset;
  EXPECT_EQ(ones, written);
}

INSTANTIATE_TEST_SUITE_P(
    ZeroedMemory, ZeroedMemoryWrites,
    ::testing::Values(Writes{"from_the_start", {{0, 1000}}, 64 * 1024, 0},
                      Writes{"on_from_the_end", {{0, 1000}, {1000, 70'000}}, 128 * 1024, 0},
                      Writes{"up_to_a_boundary", {{0, 64 * 1024}}, 64 * 1024, 0},
                      Writes{"to_the_end_of_the_memory", {{0, 1000}, {1000, block_bytes}}, block_bytes, 0},
                      Writes{"further_on", {{0, 1000}, {200'000, 200'100}}, 64 * 1024, 200'000},
                      Writes{"further_on_alone", {{100'000, 100'010}}, 0, 100'000}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

}  // namespace
}  // namespace rizevevi
