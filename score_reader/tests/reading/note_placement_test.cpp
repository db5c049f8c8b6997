// Where a note added to a read bar goes: snapped to a note under the tap,
// put on the grid between its neighbours, never ending past the bar, in a
// bar whose length may come from the nearest bar of its staff.
#include <gtest/gtest.h>

#include "tolvarine/score_reader/reading/note_placement.hpp"

namespace tolvarine::score_reader {
namespace {

// One staff 0.04 of the page high (a space of 0.01), ratio 1: a snap
// tolerance of 0.0075.
PageNotation page_with(std::vector<Measure> measures) {
  PageNotation p;
  p.staves.push_back({0.1f, 0.14f, 0.1f, 0.9f, 0, std::nullopt});
  p.measures = std::move(measures);
  return p;
}

Measure bar(float x0, float x1, std::optional<Frac> expected, std::vector<std::pair<float, Frac>> notes = {}) {
  Measure m;
  m.x0 = x0;
  m.x1 = x1;
  m.expected = expected;
  MeasureMusic music;
  music.length = expected.value_or(Frac{1, 1});
  for (auto [x, onset] : notes) {
    music.notes.push_back({60, onset, {1, 4}, 0});
    music.heads.push_back({x, 0.12f});
  }
  if (!notes.empty()) m.music = music;
  else m.music = tl::unexpected(Culprit{});
  return m;
}

constexpr Frac kQuarter{1, 4}, kEighth{1, 8}, kWhole{1, 1};

TEST(LayoutMeasureNotes, SnapGridAndFit) {
  const struct {
    const char* name;
    std::vector<Measure> measures;
    float tap;
    Frac grid, duration;
    std::optional<PlacedNote> want;
  } cases[] = {
      {"on a note", {bar(0.1f, 0.5f, kWhole, {{0.2f, {1, 4}}})}, 0.205f, kQuarter, kQuarter, PlacedNote{0.2f, {1, 4}}},
      {"a third across an empty bar", {bar(0.1f, 0.4f, kWhole)}, 0.2f, kQuarter, kQuarter, PlacedNote{0.2f, {1, 4}}},
      {"at its right end", {bar(0.1f, 0.4f, kWhole)}, 0.4f, kQuarter, kQuarter, PlacedNote{0.4f, {3, 4}}},
      {"just past a note at a half",
       {bar(0.1f, 0.5f, kWhole, {{0.3f, {1, 2}}})},
       0.31f,
       kQuarter,
       kQuarter,
       PlacedNote{0.31f, {3, 4}}},
      {"a dotted quarter at the end", {bar(0.1f, 0.5f, kWhole)}, 0.5f, kEighth, {3, 8}, PlacedNote{0.5f, {5, 8}}},
      {"the length of the nearest bar",
       {bar(0.1f, 0.5f, std::nullopt), bar(0.5f, 0.9f, Frac{3, 4})},
       0.5f,
       kQuarter,
       kQuarter,
       PlacedNote{0.5f, {1, 2}}},
      {"no length anywhere", {bar(0.1f, 0.5f, std::nullopt)}, 0.3f, kQuarter, kQuarter, std::nullopt},
  };
  for (const auto& c : cases) {
    const PageNotation page = page_with(c.measures);
    EXPECT_EQ(layout_measure_notes(page, 0, c.tap, 1, c.grid, c.duration, {}), c.want) << c.name;
  }
  const PageNotation page = page_with({bar(0.1f, 0.5f, kWhole)});
  EXPECT_FALSE(layout_measure_notes(page, 1, 0.2f, 1, kQuarter, kQuarter, {}));
  const PlacedNote added[] = {{0.3f, {1, 2}}};
  EXPECT_EQ(layout_measure_notes(page, 0, 0.302f, 1, kQuarter, kQuarter, added), (PlacedNote{0.3f, {1, 2}}));
}

}  // namespace
}  // namespace tolvarine::score_reader
