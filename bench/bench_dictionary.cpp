/*
 * Makes a word list of fixed size and loads it from a real file: the constructor writes that file
 * and readies the store, after which load() may be called repeatedly.
 */
#include "bench_dictionary.hpp"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <unordered_set>

#include "dictionary/dictionary_builder.hpp"

namespace rizevevi::bench {

std::vector<std::string> dictionary_words() {
  std::string list;
  if (std::ifstream debian("/usr/share/dict/american-english", std::ios::binary); debian) {
    list.assign(std::istreambuf_iterator<char>(debian), {});
  }
  BuiltDictionary built = build_dictionary(list);
  std::unordered_set<std::string> known(built.words.begin(), built.words.end());
  // The fixed seed repeats the same made-up words on each run.
  std::mt19937 random(3);
  std::string made_up;
  while (known.size() < max_dictionary_words) {
    made_up.clear();
    const std::size_t length = 6 + random() % 5;
    for (std::size_t i = 0; i < length; ++i) made_up += static_cast<char>('A' + random() % 13);
    // Only words new to the set join the list, so duplicates never count towards the limit.
    if (known.insert(made_up).second) list += made_up + "\n";
  }
  built = build_dictionary(list);
  return built.words;
}

std::vector<std::string> sample(const std::vector<std::string>& words, std::size_t count) {
  std::vector<std::string> picked;
  // The stride wraps round the list, which must not be empty: with 150,000 words, i = 19 gives
  // 150,461, so index 461.
  for (std::size_t i = 0; i < count; ++i) picked.push_back(words[(i * 7'919) % words.size()]);
  return picked;
}

LoadedRun::LoadedRun(const std::vector<std::string>& words) {
  directory.write("vocra.dic", dictionary_file_text(words));
  if (store.xms_init() != XmsStatus::ready || !store.xms_alloc_text_block(text_block_bytes) ||
      !store.xms_alloc_index_block(index_block_bytes)) {
    throw std::runtime_error("no extended memory");
  }
}

void LoadedRun::load() {
  // Replaces what an earlier load left.
  dictionaries = Dictionaries(store);
  static_cast<void>(load_dictionaries(files, dos, dictionaries));
}

}  // namespace rizevevi::bench
