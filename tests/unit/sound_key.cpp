// The key of how a word sounds: spellings of one sound meet, others part.
#include "correct/sound_key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace rizevevi {
namespace {

using Pair = std::pair<std::string, std::string>;

class SoundsAlike : public ::testing::TestWithParam<Pair> {};

TEST_P(SoundsAlike, SameKey) {
  EXPECT_EQ(sound_key(GetParam().first), sound_key(GetParam().second));
  // Equal keys have to be at distance 0 as well, so that a caller may ask for equality or for the
  // distance and get the same answer.
  EXPECT_EQ(sound_distance(sound_key(GetParam().first), sound_key(GetParam().second)), 0);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SoundsAlike,
                         ::testing::Values(Pair{"PHYSICS", "FYSIKS"}, Pair{"KNIGHT", "NITE"},
                                           Pair{"WHICH", "WICH"}, Pair{"CITY", "SITY"}, Pair{"GEM", "JEM"},
                                           Pair{"WRITE", "RITE"}, Pair{"LAMB", "LAM"}, Pair{"SIGN", "SINE"},
                                           Pair{"NATION", "NASHUN"}, Pair{"ACCOMMODATE", "AKOMODATE"},
                                           Pair{"DON'T", "DONT"}, Pair{"ZERO", "SERO"}));

class SoundsUnlike : public ::testing::TestWithParam<Pair> {};

TEST_P(SoundsUnlike, KeysApart) {
  // Being above 0 is enough here: how far apart the keys stand is left open, and a failing pair
  // prints both.
  EXPECT_GT(sound_distance(sound_key(GetParam().first), sound_key(GetParam().second)), 0)
      << sound_key(GetParam().first) << " " << sound_key(GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Spellings, SoundsUnlike,
                         ::testing::Values(Pair{"SHIP", "SIP"}, Pair{"THIN", "TIN"}, Pair{"CAT", "DOG"},
                                           Pair{"ABLE", "TABLE"}, Pair{"MAP", "NAP"}));

TEST(SoundDistance, CountsEditsOfTheKeys) {
  EXPECT_EQ(sound_distance("KT", "KT"), 0);
  EXPECT_EQ(sound_distance("KT", "KTS"), 1);
  // An empty key is as far away as the other is long: three letters put in.
  EXPECT_EQ(sound_distance("", "KTS"), 3);
  // Two letters that changed places cost two edits, not one: R and K are each replaced.
  EXPECT_EQ(sound_distance("PRK", "PKR"), 2);
}

}  // namespace
}  // namespace rizevevi
