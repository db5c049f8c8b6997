// Bands given to instruments across the score, and the assembled map.

#include "tolvarine/core/score_map/detection/assembly.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/score_map/lookups.hpp"

namespace tolvarine::core {
namespace {

// A system of the given band sizes and labels; staves 0.05 high, 0.02 apart.
DetectedSystem system_of(std::vector<std::pair<std::size_t, std::optional<std::string>>> bands) {
  // Staves are numbered through the whole system, not per band, and y runs on from band to band so
  // that all of them are evenly spaced.
  DetectedSystem s;
  float y = 0.1f;
  for (const auto& [size, label] : bands) {
    const std::size_t first = s.staves.size();
    for (std::size_t k = 0; k < size; ++k, y += 0.07f) s.staves.push_back({y, y + 0.05f, 0.1f, 0.9f, 0.0125f, 5});
    // A band holds its staves as a half-open range: sizes 1 and 2 give 0 to 1 and 1 to 3. A size
    // of 0 would leave no staff for the extents on the next line.
    s.bands.push_back({label, first, s.staves.size()});
    s.band_extents.emplace_back(s.staves[first].top, s.staves.back().bottom);
  }
  // After the loop y is 0.02 below the last staff's bottom, which matches the 0.02 left above the
  // first staff at 0.1.
  s.bounds = {0.05f, 0.08f, 0.9f, y};
  return s;
}

// What a case expects of one system: the instrument ids of its bands from top to bottom, and
// whether the system is marked for review.
struct Seen {
  std::vector<std::uint16_t> ids;
  bool review = false;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Flattens the pages, so the result lists the systems in reading order and an empty page adds
// nothing.
std::vector<Seen> seen(const ScoreMap& map) {
  std::vector<Seen> out;
  for (const auto& p : map.pages)
    for (const auto& s : p.systems) {
      Seen one{{}, s.needs_review};
      for (const auto& b : s.bands) one.ids.push_back(b.instrument_id);
      out.push_back(one);
    }
  return out;
}

using Bands = std::vector<std::pair<std::size_t, std::optional<std::string>>>;
const std::optional<std::string> kNone;

TEST(BuildScoreMap, LabelsAcrossTheScore) {
  struct Case {
    const char* what;
    std::vector<Bands> systems;
    std::vector<Instrument> instruments;
    std::vector<Seen> seen;
  };
  // An instrument row gives id, name, abbreviation and staff count. Labels match without regard to
  // case ("piano" finds "Piano"), and a third "Horn" in one system has to become a new instrument
  // because the first two are taken. Without labels, bands go by position: the four bands of the
  // last unlabelled system reuse ids 0 and 1, add 2 and 3, and put the system up for review.
  const Case cases[] = {
      {"short names after full names",
       {{{1, "Flute"}, {2, "Piano"}}, {{1, "Fl."}, {2, "Pno."}}, {{1, "Flute"}, {2, "piano"}}},
       {{0, "Flute", "Fl.", 1}, {1, "Piano", "Pno.", 2}},
       {{{0, 1}, false}, {{0, 1}, false}, {{0, 1}, false}}},
      {"the first short label is the abbreviation",
       {{{1, "Violin I"}, {1, "Violin II"}}, {{1, "Vl. I"}, {1, "Vl. II"}}, {{1, "VL I"}, {1, "vl. II"}}},
       {{0, "Violin I", "Vl. I", 1}, {1, "Violin II", "Vl. II", 1}},
       {{{0, 1}, false}, {{0, 1}, false}, {{0, 1}, false}}},
      {"two bands never share an instrument",
       {{{1, "Horn"}, {1, "Horn"}}, {{1, "Horn"}, {1, "Horn"}, {1, "Horn"}}},
       {{0, "Horn", "", 1}, {1, "Horn", "", 1}, {2, "Horn", "", 1}},
       {{{0, 1}, false}, {{0, 1, 2}, false}}},
      {"a labelled system with an unlabelled band",
       {{{1, "Oboe"}, {1, kNone}}, {{1, kNone}, {1, kNone}}},
       {{0, "Oboe", "", 1}, {1, "Staff 2", "", 1}},
       // Not remembered: the next system is placed by position, for review.
       {{{0, 1}, true}, {{0, 1}, true}}},
      {"no labels anywhere",
       {{{1, kNone}, {2, kNone}}, {{1, kNone}, {2, kNone}}, {{1, kNone}, {1, kNone}, {1, kNone}, {1, kNone}}},
       {{0, "Staff 1", "", 1}, {1, "Staff 2", "", 2}, {2, "Staff 3", "", 1}, {3, "Staff 4", "", 1}},
       {{{0, 1}, false}, {{0, 1}, false}, {{0, 1, 2, 3}, true}}},
      {"a larger band grows the instrument",
       {{{1, "Organ"}}, {{3, "Organ"}}},
       {{0, "Organ", "", 3}},
       {{{0}, false}, {{0}, false}}},
  };
  for (const Case& c : cases) {
    std::vector<DetectedPage> pages;
    // Each system gets a page of its own, so whatever links two systems in a case has been carried
    // over a page boundary.
    for (std::size_t i = 0; i < c.systems.size(); ++i)
      pages.push_back({static_cast<std::uint32_t>(i), {system_of(c.systems[i])}});
    const ScoreMap map = build_score_map(static_cast<std::uint32_t>(pages.size()), pages);
    EXPECT_EQ(map.instruments, c.instruments) << c.what;
    EXPECT_EQ(seen(map), c.seen) << c.what;
  }
}

TEST(BuildScoreMap, ARememberedLayoutRegroupsTheStaves) {
  // The first system's piano is known by its label; the second has the same
  // four staves and no labels, detected as four single bands.
  const DetectedSystem first = system_of({{1, "Flute"}, {1, "Violin"}, {2, "Piano"}});
  // Its four single bands hold as many staves as the first system's 1 + 1 + 2, which lets that
  // layout be laid over them.
  const DetectedSystem second = system_of({{1, kNone}, {1, kNone}, {1, kNone}, {1, kNone}});
  const std::vector<DetectedPage> pages = {{0, {first, second}}};
  const ScoreMap map = build_score_map(1, pages);
  const SystemMap& s = map.pages[0].systems[1];
  ASSERT_EQ(s.bands.size(), 3u);
  EXPECT_FALSE(s.needs_review);
  // Regrouped bands meet halfway between neighbouring staves, and the outer ones reach the
  // system's bounds. The first staff ends at 0.15 and the second starts at 0.17, so the first edge
  // lies at 0.16; the next lies at 0.23, and the last two staves form the piano's band.
  EXPECT_EQ(s.bands[0], (Band{0, second.bounds.top, (second.staves[0].bottom + second.staves[1].top) / 2}));
  EXPECT_EQ(s.bands[2], (Band{2, (second.staves[1].bottom + second.staves[2].top) / 2, second.bounds.bottom}));
  EXPECT_EQ(s.bands[1].bottom, s.bands[2].top);
}

TEST(BuildScoreMap, PagesAndSystemFields) {
  DetectedSystem s = system_of({{1, "Flute"}, {1, "Oboe"}});
  s.header = NormRect{0.05f, 0.01f, 0.9f, 0.07f};
  s.markings = {{"A", {0.1f, 0.02f, 0.12f, 0.04f}, MarkingKind::rehearsal}};
  // Pages 2 and 5 were detected, but the score has four pages. The map gets an entry for each of 0
  // to 3, empty where nothing was found, and page 5 is kept after them although it lies beyond the
  // count.
  const std::vector<DetectedPage> pages = {{2, {s}}, {5, {s}}};
  const ScoreMap map = build_score_map(4, pages);
  EXPECT_EQ(map.version, 1);
  EXPECT_EQ(map.page_count, 4u);
  std::vector<std::uint32_t> indices;
  for (const auto& p : map.pages) indices.push_back(p.index);
  EXPECT_EQ(indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 5}));
  EXPECT_TRUE(map.pages[0].systems.empty());
  const SystemMap& got = map.pages[2].systems.at(0);
  EXPECT_EQ(got.bounds, s.bounds);
  EXPECT_EQ(got.header, s.header);
  EXPECT_EQ(got.markings, (std::vector<Marking>{{MarkingKind::rehearsal, {0.1f, 0.02f, 0.12f, 0.04f}, "A"}}));
  // A band that was not regrouped keeps the extents found by the detection.
  EXPECT_EQ(got.bands[0], (Band{0, s.band_extents[0].first, s.band_extents[0].second}));
}

TEST(AddScoreInstrument, IdsAndNames) {
  std::vector<Instrument> list;
  // An instrument without a name is called after its place in the list, counted from 1, and 300
  // staves are stored as 255, the most the field takes.
  EXPECT_EQ(add_score_instrument(list, std::nullopt, 2), 0);
  EXPECT_EQ(add_score_instrument(list, "Tuba", 300), 1);
  // With the highest id already at 65535 the next one cannot grow, so the new instrument gets
  // 65535 again instead of wrapping round to 0. Its name still follows the place in the list,
  // "Staff 3".
  list[0].id = 65535;
  EXPECT_EQ(add_score_instrument(list, std::nullopt, 1), 65535);
  EXPECT_EQ(list,
            (std::vector<Instrument>{{65535, "Staff 1", "", 2}, {1, "Tuba", "", 255}, {65535, "Staff 3", "", 1}}));
  const std::vector<std::size_t> sizes = {1, 2, 1};
  const std::vector<std::uint16_t> ids = {1};
  // Only the first band has a known id to take. The other two add an instrument each, which brings
  // the list from three to five, with their ids held at 65535.
  EXPECT_EQ(assign_bands_by_position(sizes, ids, list), (std::vector<std::uint16_t>{1, 65535, 65535}));
  EXPECT_EQ(list.size(), 5u);
}

TEST(ScoreMapLookups, FindEntriesAndLabels) {
  ScoreMap map;
  map.instruments = {{3, "Flute", "", 1}, {5, "Oboe", "", 1}, {7, "Horn", "", 1}, {9, "Tuba", "", 1}};
  SystemMap s;
  s.bands = {{5, 0, 0.1f}, {3, 0.1f, 0.2f}, {42, 0.2f, 0.3f}};
  // The pages are out of order on purpose of the lookup: page 1 is the second entry, so it is
  // found by its index field and not by its position.
  map.pages = {{4, {s}}, {1, {}}};
  EXPECT_EQ(find_page_map(map, 1), &map.pages[1]);
  EXPECT_EQ(find_page_map(map, 0), nullptr);
  EXPECT_EQ(find_score_instrument(map, 7), &map.instruments[2]);
  EXPECT_EQ(find_score_instrument(map, 42), nullptr);
  // Only instruments that have a band are listed, in the order of the instrument list: Flute comes
  // first although Oboe's band is higher up. Id 42 belongs to no instrument and is passed over, as
  // are Horn and Tuba, which have no band.
  const auto entries = part_view_entries(map);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Flute");
  EXPECT_EQ(entries[1].name, "Oboe");
  struct Case {
    std::vector<std::uint16_t> ids;
    const char* label;
  };
  // Up to two names are written out in the order of the instrument list, whatever the order of the
  // ids; from three on they are counted. A selection without a known id reads as the full score.
  const Case cases[] = {{{}, "Full Score"},      {{42}, "Full Score"},      {{5}, "Oboe"},
                        {{5, 3}, "Flute, Oboe"}, {{3, 5, 7, 9}, "4 parts"}, {{9, 7, 3}, "3 parts"}};
  for (const Case& c : cases) EXPECT_EQ(part_selection_label(map, c.ids), c.label);
}

}  // namespace
}  // namespace tolvarine::core
