#pragma once
// What the fuzz targets share: a broken invariant ends the run as a crash, so
// that libFuzzer keeps the input and reports it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace rizevevi::fuzz {

inline void require(bool holds, std::string_view invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(invariant.size()), invariant.data());
  std::abort();
}

}  // namespace rizevevi::fuzz
