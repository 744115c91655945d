#pragma once
// The test that decides whether a dictionary word is worth offering.
#include <cstdint>
#include <span>
#include <string_view>

namespace rizevevi {

// `word` is a terminated word at the start of the span (the whole span when
// no zero byte ends it, as in a full fetched window). True when more than
// half of the positions of the longer of the two hold the same byte in both,
// comparing aligned positions only and both words as if upper-cased.
bool similar_enough(std::span<const std::uint8_t> word, std::string_view key);

}  // namespace rizevevi
