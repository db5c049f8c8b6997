#include "tolvarine/score_reader/keys/key_alters.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

TEST(KeyAlters, SignaturesAreFoundFromTheirAlterations) {
  struct Case {
    std::array<std::int32_t, 7> alters;  // C D E F G A B
    std::optional<std::int32_t> fifths;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 0}, 0},
      {{0, 0, 0, 1, 0, 0, 0}, 1},
      {{1, 0, 0, 1, 0, 0, 0}, 2},
      {{0, 0, -1, 0, 0, 0, -1}, -2},
      {{1, 1, 1, 1, 1, 1, 1}, 7},
      {{-1, -1, -1, -1, -1, -1, -1}, -7},
      {{0, 0, 0, 1, 0, 0, -1}, std::nullopt},  // F sharp with B flat
      {{1, 0, 0, 0, 0, 0, 0}, std::nullopt},   // C sharp without F sharp
      {{0, 0, 0, 2, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fifths_from_alters(c.alters), c.fifths);
    if (c.fifths) {
      EXPECT_EQ(key_alters_from_fifths(*c.fifths), c.alters);
    }
  }
  EXPECT_EQ(key_alters_from_fifths(9), key_alters_from_fifths(7));
}

}  // namespace
}  // namespace tolvarine::score_reader
