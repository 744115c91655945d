// The extended-memory word store over the emulated driver.
#include "store/word_store.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/refusing_xms.hpp"

namespace rizevevi {
namespace {

// Checks the word store against an emulated memory driver that can be told to refuse requests. The
// fixture initialises the store, then allocates the text block and the index block, so its tests
// begin with both in place; tests of initialising, rounding and freeing build their own driver and
// store instead. Words and index entries go in through the store, and the results are read back
// through it or straight from the driver's blocks, which shows bytes the store should have left
// alone.
class WordStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store.xms_init(), XmsStatus::ready);
    ASSERT_TRUE(store.xms_alloc_text_block(text_block_bytes));
    ASSERT_TRUE(store.xms_alloc_index_block(index_block_bytes));
  }
  // Block 1 is the text because SetUp allocates it first; the index block is block 2.
  std::span<const std::uint8_t> text_block() const { return xms.block(1); }

  // Declared before the store, which is constructed from it and must be destroyed first.
  RefusingXms xms;
  WordStore store{xms};
};

TEST(XmsInit, ReportsNoDriverAndAllocatesNothing) {
  RefusingXms xms(XmsOptions{.driver_installed = false});
  WordStore store(xms);
  EXPECT_EQ(store.xms_init(), XmsStatus::no_driver);
  EXPECT_EQ(xms.allocated_blocks(), 0u);
}

// Zero buffers fails the first request and one fails the second; both must give the same status.
TEST(XmsInit, ReportsNoMemoryForEitherTransferBuffer) {
  for (int buffers : {0, 1}) {
    RefusingXms xms(XmsOptions{.conventional_allocations = buffers});
    WordStore store(xms);
    EXPECT_EQ(store.xms_init(), XmsStatus::no_transfer_buffers) << buffers << " buffers available";
  }
}

TEST(XmsAlloc, RoundsRequestsUpToWholeKilobytes) {
  RefusingXms xms;
  WordStore store(xms);
  ASSERT_EQ(store.xms_init(), XmsStatus::ready);
  ASSERT_TRUE(store.xms_alloc_text_block(text_block_bytes));
  ASSERT_TRUE(store.xms_alloc_index_block(index_block_bytes));
  EXPECT_EQ(xms.block(1).size(), 1758u * 1024);
  EXPECT_EQ(xms.block(2).size(), 586u * 1024);
}

// The second allocation is refused, so only the text block is there to free. The repeated call
// must leave the count at 1, as a freed block may not be freed again.
TEST(XmsFree, SkipsABlockNeverAllocated) {
  RefusingXms xms(XmsOptions{.refuse_allocation = 2});
  WordStore store(xms);
  ASSERT_EQ(store.xms_init(), XmsStatus::ready);
  ASSERT_TRUE(store.xms_alloc_text_block(text_block_bytes));
  ASSERT_FALSE(store.xms_alloc_index_block(index_block_bytes));
  store.xms_free_blocks();
  EXPECT_EQ(xms.allocated_blocks(), 0u);
  EXPECT_EQ(xms.counters().frees, 1);
  store.xms_free_blocks();
  EXPECT_EQ(xms.counters().frees, 1);
}

TEST_F(WordStoreTest, StoreWordChangesOnlyTheWordAndItsTerminator) {
  std::string window;
  for (int i = 0; i < 80; ++i) window.push_back(static_cast<char>('a' + i % 26));
  // All 80 bytes are letters with no terminator, so any byte the shorter word disturbs later will
  // show.
  store.store_word(1001, window, 80);
  // The size counts the terminator: five letters and a zero fill 1001 to 1006, and the old letters
  // must survive from 1007 to 1080.
  store.store_word(1001, "HOUSE", 6);
  const auto block = text_block();
  EXPECT_EQ(std::string(block.begin() + 1001, block.begin() + 1006), "HOUSE");
  EXPECT_EQ(block[1006], 0);
  EXPECT_EQ(std::string(block.begin() + 1007, block.begin() + 1081), window.substr(6));
  EXPECT_EQ(block[1000], 0);
  EXPECT_EQ(block[1081], 0);
}

TEST_F(WordStoreTest, WordsStoredBackToBackAreFetchedUnchanged) {
  store.store_word(0, "APPLE", 6);
  store.store_word(6, "PEAR", 5);
  auto window = store.fetch_word(0);
  EXPECT_EQ(WordStore::word_in(window), "APPLE");
  EXPECT_EQ(window[5], 0);
  EXPECT_EQ(std::string(window.begin() + 6, window.begin() + 10), "PEAR");
  EXPECT_EQ(WordStore::word_in(store.fetch_word(6)), "PEAR");
}

TEST_F(WordStoreTest, IndexEntriesAreLittleEndianAtFourTimesTheIndex) {
  // Entry 149,999 starts at byte 599,996, so its low byte 0x04 lies there and its high byte 0x01
  // at 599,999.
  store.store_index_entry(149'999, 0x01020304);
  store.store_index_entry(0, 1'799'990);
  EXPECT_EQ(store.fetch_index_entry(149'999), 0x01020304u);
  EXPECT_EQ(store.fetch_index_entry(0), 1'799'990u);
  const auto index = xms.block(2);
  EXPECT_EQ(index[599'996], 0x04);
  EXPECT_EQ(index[599'999], 0x01);
}

TEST_F(WordStoreTest, AWindowReachingPastTheBlockWritesNothing) {
  const std::uint32_t size = 1758u * 1024;
  store.store_word(size - 80, "LAST", 5);
  EXPECT_EQ(WordStore::word_in(store.fetch_word(size - 80)), "LAST");
  const long failed = xms.counters().failed_moves;
  // The five bytes would fit, but the 80-byte window starting here runs 70 past the end, so the
  // whole move is refused.
  store.store_word(size - 10, "OVER", 5);
  EXPECT_GT(xms.counters().failed_moves, failed);
  const auto block = text_block();
  EXPECT_EQ(std::string(block.end() - 10, block.end()), std::string(10, '\0'));
  EXPECT_EQ(xms.allocated_blocks(), 2u);
}

TEST_F(WordStoreTest, AFailedFetchLeavesTheTransferBufferAsItWas) {
  store.store_word(0, "KEPT", 5);
  store.fetch_word(0);
  // Adding 80 to this offset in 32 bits would wrap to 0x40, yet the fetch must still fail.
  EXPECT_EQ(WordStore::word_in(store.fetch_word(0xFFFF'FFF0)), "KEPT");
}

// The batched moves of a whole dictionary's readers and loader: an odd
// count still moves an even length, and only the bytes given change.
TEST_F(WordStoreTest, BatchedTextChangesOnlyItsBytes) {
  const std::string before(16, '#');
  for (const std::string& text :
       {std::string("CAT\0DOG\0", 8), std::string("EMU\0", 4), std::string("OX\0", 3)}) {
    // Refills the 16 marks each round, so the previous text cannot hide a stray write.
    store.store_word(1000, before, 17);
    store.store_text(1001, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const auto block = text_block();
    EXPECT_EQ(std::string(block.begin() + 1000, block.begin() + 1016),
              "#" + text + before.substr(text.size() + 1))
        << text.size();
    const auto fetched = store.fetch_text(1001, static_cast<std::uint32_t>(text.size()));
    EXPECT_EQ(std::string(fetched.begin(), fetched.end()), text);
  }
  // Three bytes would fit exactly, but the move is rounded up to four and passes the end by one.
  EXPECT_TRUE(store.fetch_text(1758u * 1024 - 3, 3).empty());
}

TEST_F(WordStoreTest, BatchedIndexEntriesAreTheEntriesOneByOne) {
  const std::vector<std::uint32_t> entries{7, 0x01020304, 1'799'990};
  store.store_index_entries(149'997, entries);
  for (std::uint32_t k = 0; k < entries.size(); ++k)
    EXPECT_EQ(store.fetch_index_entry(149'997 + k), entries[k]);
  std::vector<std::uint32_t> fetched(3);
  ASSERT_TRUE(store.fetch_index_entries(149'997, fetched));
  EXPECT_EQ(fetched, entries);
  // Entry 150,015 is the last that fits, at byte 600,060 of 600,064; the other two do not, so the
  // whole fetch fails.
  EXPECT_FALSE(store.fetch_index_entries(150'015, fetched));  // past the 586 KB block
}

TEST(XmsMove, RefusesOddLengths) {
  RefusingXms xms;
  auto handle = xms.allocate(1);
  ASSERT_TRUE(handle);
  // Both moves stay within one block and their ranges do not overlap, leaving the odd length as
  // the only difference.
  EXPECT_FALSE(xms.move(MoveRequest{3, *handle, 0, *handle, 10}));
  EXPECT_TRUE(xms.move(MoveRequest{4, *handle, 0, *handle, 10}));
}

}  // namespace
}  // namespace rizevevi
