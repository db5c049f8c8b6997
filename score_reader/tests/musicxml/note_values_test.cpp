/*
 * Checks that a length gets the one note value that writes it, and that the value gives the same
 * length back. Lengths are fractions of a whole note. Lengths that no single value writes must
 * come back as nullopt, not as the nearest value.
 */
#include "tolvarine/score_reader/musicxml/values.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader::musicxml {
namespace {

TEST(NoteValues, TheValueThatWritesALengthTable) {
  struct Case {
    Frac length;
    std::optional<NoteValue> value;
  };
  // Each dot adds half of what was added before, so 7/8 is 1/2 times 7/4; a 3:2 tuplet takes 2/3,
  // so 1/12 is 1/8 times 2/3.
  const Case cases[] = {
      {{2, 1}, NoteValue{0, std::nullopt, 0}},
      {{3, 4}, NoteValue{2, std::nullopt, 1}},  // dotted half
      {{7, 8}, NoteValue{2, std::nullopt, 2}},  // double-dotted half
      {{1, 4}, NoteValue{3, std::nullopt, 0}},
      {{1, 12}, NoteValue{4, TupletRatio{3, 2}, 0}},  // a triplet eighth
      {{1, 20}, NoteValue{5, TupletRatio{5, 4}, 0}},  // a quintuplet sixteenth
      {{1, 128}, NoteValue{8, std::nullopt, 0}},
      {{5, 4}, std::nullopt},
      {{0, 1}, std::nullopt},
      {{1, 256}, NoteValue{10, std::nullopt, 0}},
      {{3, 2048}, NoteValue{12, std::nullopt, 1}},  // a dotted 1024th
      {{1, 1024}, NoteValue{12, std::nullopt, 0}},
      {{1, 2048}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(value_for_length(c.length), c.value) << c.length.num << "/" << c.length.den;
    // Rows of nullopt hold no value to dereference, so they skip the way back.
    if (c.value) {
      EXPECT_EQ(value_duration(*c.value), c.length);
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
