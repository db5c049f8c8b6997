#include "tolvarine/score_reader/musicxml/slurs.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader::musicxml {
namespace {

// Reading bar m lies in staff row m / 10 at bar m % 10; note n sits at onset
// n/4; bars from 100 on are not in the export.
std::optional<LocatedEnd> locate(const SlurNote& n) {
  if (n.note.measure >= 100) return std::nullopt;
  return LocatedEnd{n.note.measure / 10, n.note.measure % 10, n.note.note,
                    reduce_frac(static_cast<std::uint32_t>(n.note.note), 4)};
}

SlurCandidate slur(std::uint64_t from_bar, std::uint64_t from_note, std::uint64_t to_bar, std::uint64_t to_note,
                   bool above = true) {
  return {{0, {from_bar, from_note}}, {0, {to_bar, to_note}}, above};
}

constexpr SlurEnd start_above(std::uint8_t n) { return {1, 1, n}; }
constexpr SlurEnd stop_above(std::uint8_t n) { return {0, 1, n}; }

using Ends = std::vector<SlurEnd>;

TEST(Slurs, OneSlurOverOneBar) {
  const SlurMarks marks = number_slurs({slur(0, 0, 0, 3)}, locate);
  ASSERT_EQ(marks.size(), 1u);
  const auto& bar = marks.at({0, 0});
  EXPECT_EQ(bar.at(0), Ends{start_above(1)});
  EXPECT_EQ(bar.at(3), Ends{stop_above(1)});
  EXPECT_EQ(bar.size(), 2u);
}

TEST(Slurs, StopBeforeStartOnASharedNote) {
  const SlurMarks marks = number_slurs({slur(0, 0, 0, 2), slur(0, 2, 1, 1, false)}, locate);
  EXPECT_EQ(marks.at({0, 0}).at(2), (Ends{stop_above(1), SlurEnd{1, 0, 1}}));
  EXPECT_EQ(marks.at({0, 1}).at(1), (Ends{SlurEnd{0, 0, 1}}));
}

TEST(Slurs, AThirdOpenSlurIsNotWritten) {
  const SlurMarks marks = number_slurs({slur(0, 0, 2, 0), slur(0, 1, 2, 1), slur(0, 2, 2, 2)}, locate);
  EXPECT_EQ(marks.at({0, 0}).at(0), Ends{start_above(1)});
  EXPECT_EQ(marks.at({0, 0}).at(1), Ends{start_above(2)});
  EXPECT_FALSE(marks.at({0, 0}).contains(2));
  EXPECT_FALSE(marks.at({0, 2}).contains(2));
  EXPECT_EQ(marks.at({0, 2}).at(1), Ends{stop_above(2)});
}

TEST(Slurs, NumbersAreFreedAndKeptAcrossBarsPerRow) {
  // Row 0: one slur open over the bar line keeps 1, so the next takes 2; row 1 starts from 1 again.
  const SlurMarks marks = number_slurs({slur(0, 3, 1, 2), slur(1, 0, 1, 1), slur(10, 0, 10, 1), slur(1, 3, 2, 0)},
                                       locate);
  EXPECT_EQ(marks.at({0, 1}).at(0), Ends{start_above(2)});
  EXPECT_EQ(marks.at({0, 1}).at(2), Ends{stop_above(1)});
  EXPECT_EQ(marks.at({0, 1}).at(3), Ends{start_above(1)});  // 1 was freed at note 2
  EXPECT_EQ(marks.at({1, 0}).at(0), Ends{start_above(1)});
}

TEST(Slurs, DroppedCandidates) {
  const std::vector<SlurCandidate> dropped = {
      slur(0, 3, 0, 1),    // stops before it starts
      slur(0, 2, 0, 2),    // stops where it starts
      slur(1, 0, 0, 3),    // an earlier bar
      slur(0, 0, 10, 1),   // another staff row
      slur(0, 0, 100, 0),  // cannot be placed
      slur(100, 0, 0, 1),
  };
  for (const SlurCandidate& c : dropped) {
    EXPECT_TRUE(place_slurs({c}, locate).empty());
    EXPECT_TRUE(number_slurs({c}, locate).empty());
  }
  const auto placed = place_slurs({dropped[0], slur(0, 0, 1, 0, false)}, locate);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].stop.bar, 1u);
  EXPECT_FALSE(placed[0].above);
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
