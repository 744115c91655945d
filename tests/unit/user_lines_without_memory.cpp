// user.dic lines whose word finds no memory at the loading: they are counted
// for the no-memory notice, and the write-back keeps them in user.dic.
//
// Memory runs out here as it does when only small blocks are left: while a
// LargeAllocationsRefused is in scope on a thread, this program's
// allocations there of its size or more fail. The replaced operator new
// reads the one setting it needs from the thread, as it can be handed none.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "dictionary/dictionary_files.hpp"
#include "platform/host_file_layer.hpp"
#include "support/dictionary_setup.hpp"
#include "support/dos_text.hpp"

namespace {

// The smallest allocation refused on this thread; none while it is the largest size.
thread_local std::size_t refused_from = std::numeric_limits<std::size_t>::max();

}  // namespace

void* operator new(std::size_t size) {
  if (size >= refused_from) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Kept out of line: inlined where the pointer plainly comes from operator new,
// the call to free looks mismatched to the compiler.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { ::operator delete(memory); }

namespace rizevevi {
namespace {

class LargeAllocationsRefused {
 public:
  explicit LargeAllocationsRefused(std::size_t from) { refused_from = from; }
  ~LargeAllocationsRefused() { refused_from = std::numeric_limits<std::size_t>::max(); }
  LargeAllocationsRefused(const LargeAllocationsRefused&) = delete;
  LargeAllocationsRefused& operator=(const LargeAllocationsRefused&) = delete;
};

// Above the 64 KiB a file is read through, so both dictionaries can still be
// read; the user list's array of words asks for a block this large as it
// grows past 2,048 words.
constexpr std::size_t large = 128 * 1024;

std::vector<std::string> numbered_words(std::size_t count) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < count; ++i) words.push_back("WORD" + std::to_string(i));
  return words;
}

// The host's own file layer: the test one logs every call, which takes
// memory that the loading is not to be refused.
class UserLinesWithoutMemory : public testing::DictionarySetup {
 protected:
  HostFileLayer host_files{dir.path()};
};

TEST_F(UserLinesWithoutMemory, AreCountedAndWrittenBackInTheirPlaces) {
  const std::vector<std::string> lines = numbered_words(3'000);
  const std::string user_dic = testing::crlf_lines(lines);
  dir.write("vocra.dic", "MAIN\r\n");
  dir.write("user.dic", user_dic);
  LoadResult loaded;
  {
    const LargeAllocationsRefused refused(large);
    loaded = load_dictionaries(host_files, dos, dictionaries);
  }
  // Memory ran out for some lines, not for all.
  ASSERT_GT(loaded.words_without_room, 0u);
  ASSERT_GT(dictionaries.user_words.size(), 0u);
  EXPECT_EQ(dictionaries.user_words.size() + loaded.words_without_room, lines.size());

  ASSERT_EQ(save(), SaveResult::written);
  EXPECT_EQ(dir.read("user.dic"), user_dic);
  EXPECT_EQ(dir.read("vocra.dic"), "MAIN\r\n");

  // With memory enough, the next run has every word again.
  EXPECT_EQ(load().words_without_room, 0u);
  EXPECT_EQ(dictionaries.user_words.size(), lines.size());
  for (const std::string& word : {lines.front(), lines.back()}) EXPECT_TRUE(known(word)) << word;
}

}  // namespace
}  // namespace rizevevi
