// Invisible rests for a staff that holds only part of a cross-staff group.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scene/emptied_rests.hpp"

namespace tolvarine::score_reader {
namespace {

using RK = RestKind;

TEST(NoteValues, GapsSplitIntoPlainValuesLargestFirst) {
  struct Case {
    Frac gap;
    std::optional<std::vector<RK>> kinds;
  };
  const Case cases[] = {
      {{0, 1}, std::vector<RK>{}},
      {{1, 4}, std::vector<RK>{RK::Quarter}},
      {{3, 8}, std::vector<RK>{RK::Quarter, RK::Eighth}},
      {{7, 8}, std::vector<RK>{RK::Half, RK::Quarter, RK::Eighth}},
      {{2, 1}, std::vector<RK>{RK::Whole, RK::Whole}},
      {{6, 8}, std::vector<RK>{RK::Half, RK::Quarter}},  // unreduced in, reduced on the way
      {{1, 32}, std::vector<RK>{RK::ThirtySecond}},
      {{1, 3}, std::nullopt},
      {{1, 64}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(note_values_of(c.gap), c.kinds) << c.gap.num << "/" << c.gap.den;
  EXPECT_EQ(rest_kind_of({1, 8}), RK::Eighth);
  EXPECT_EQ(rest_kind_of({1, 1}), RK::Whole);
  EXPECT_EQ(rest_kind_of({3, 8}), std::nullopt);
  EXPECT_EQ(rest_kind_of({2, 8}), std::nullopt);  // compared as stored
}

// A beamed run of two eighths on the lower staff (key 1) and two on the upper (key 0).
std::vector<GroupNote> run() {
  return {{1, {1, 8}, 100, 6, 220, 8},
          {0, {1, 8}, 120, 6, 180, 8},
          {0, {1, 8}, 140, 6, 184, 8},
          {1, {1, 8}, 160, 6, 224, 8}};
}

TEST(RestsAroundRun, LeadingAndTrailingRestsFillTheBar) {
  struct Case {
    const char* name;
    Frac onset;
    Frac length;
    std::optional<std::vector<RK>> kinds;
  };
  const Case cases[] = {
      {"a quarter before, a quarter after", {1, 4}, {1, 1}, std::vector<RK>{RK::Quarter, RK::Quarter}},
      {"three eighths before", {3, 8}, {1, 1}, std::vector<RK>{RK::Quarter, RK::Eighth, RK::Eighth}},
      {"a triplet position", {1, 3}, {1, 1}, std::nullopt},
      {"the run overruns the bar", {1, 2}, {3, 4}, std::nullopt},
  };
  const auto items = run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rests = rests_around_run(items, 1, c.onset, c.length, 50, 250);
    ASSERT_EQ(rests.has_value(), c.kinds.has_value());
    if (!rests) continue;
    std::vector<RK> kinds;
    for (const StaffSymbol& s : *rests) {
      EXPECT_EQ(s.symbol.kind, SymbolKind::Rest);
      EXPECT_FLOAT_EQ(s.y, 222);  // the mean height of the lower staff's notes
      EXPECT_FLOAT_EQ(s.height, 8);
      EXPECT_FLOAT_EQ(s.width, 6);
      kinds.push_back(s.symbol.rest);
    }
    EXPECT_EQ(kinds, *c.kinds);
  }
  // Spread evenly: one leading rest halfway from the bar start to the run,
  // one trailing rest halfway from the run's end to the bar's end.
  const auto quarter = rests_around_run(items, 1, {1, 4}, {1, 1}, 50, 250);
  ASSERT_TRUE(quarter && quarter->size() == 2);
  EXPECT_FLOAT_EQ((*quarter)[0].x, 50 + (94 - 50) / 2.0f);
  EXPECT_FLOAT_EQ((*quarter)[1].x, 166 + (244 - 166) / 2.0f);
  EXPECT_FALSE(rests_around_run(items, 5, {0, 1}, {1, 1}, 50, 250));
  EXPECT_FALSE(rests_around_run({}, 1, {0, 1}, {1, 1}, 50, 250));
}

TEST(ValueItemsForOtherStaves, ARestStandsAtEveryNoteOfTheOtherStaff) {
  auto items = run();
  items[2].dur = {3, 8};
  const auto rests = value_items_for_other_staves(items, 1);
  ASSERT_EQ(rests.size(), 2u);
  EXPECT_FLOAT_EQ(rests[0].x, 120);
  EXPECT_EQ(rests[0].symbol, GlyphSymbol::rest_of(RK::Eighth));
  EXPECT_FLOAT_EQ(rests[1].x, 140);
  EXPECT_EQ(rests[1].symbol, GlyphSymbol::rest_of(RK::Eighth));  // a dotted value: an eighth
  EXPECT_FLOAT_EQ(rests[1].y, 222);
  EXPECT_TRUE(value_items_for_other_staves(items, 3).empty());
}

}  // namespace
}  // namespace tolvarine::score_reader
