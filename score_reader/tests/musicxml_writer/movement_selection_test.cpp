/*
 * Checks how a score is cut down to one movement and when there is nothing left to write. score_of
 * builds a two-part score with known movement starts, select_movement cuts it in place, and each
 * remaining bar is compared with its source in a copy taken before the cut. A second test checks
 * the reason check_exportable gives for refusing an empty score.
 */
#include <gtest/gtest.h>

#include "musicxml/measure_fixtures.hpp"
#include "tolvarine/score_reader/musicxml_writer/export_musicxml.hpp"

namespace tolvarine::score_reader::musicxml {
namespace {

using namespace measure_fixtures;

// Two parts of `bars` bars numbered from 1, every movement start on a new
// page with its heading, the last bar with the final barline.
QualityOutput score_of(std::size_t bars, const std::vector<MovementEntry>& movements) {
  QualityOutput o;
  for (int p = 0; p < 2; ++p) {
    ExportPart part;
    for (std::size_t i = 0; i < bars; ++i) {
      PartMeasure m = bar(i + 1);
      // Bars 0, 4, 8 and so on open a system, so a movement starting at index 40 has a break that
      // the cut must drop.
      m.new_system = i % 4 == 0;
      part.measures.push_back(m);
    }
    // front and back need at least one bar, and a score of 0 bars is used below.
    if (bars > 0) {
      part.measures.front().implicit = true;
      part.measures.back().final_bar = true;
    }
    for (const MovementEntry& e : movements) {
      // Skips a start past the end, such as 80 in a score of 30 bars, which would index outside
      // the part.
      if (e.first >= bars) continue;
      part.measures[e.first].new_page = true;
      part.measures[e.first].heading = e.second;
      part.measures[e.first].implicit = true;
    }
    o.parts.push_back(part);
  }
  o.movement_title = "Whole score";
  return o;
}

// `movement` counts from 1, and 0 means the bars before the first start. `withheld` holds bar
// numbers, which also count from 1, while movement starts are indices from 0.
struct Case {
  const char* name;
  std::size_t bars;
  std::vector<MovementEntry> movements;
  std::uint64_t movement;
  std::vector<std::uint64_t> withheld;
  // The result: the first bar index kept (or -1 for unchanged), the count kept,
  // the title and the withheld numbers.
  long first;
  std::size_t kept;
  std::optional<std::string> title;
  std::vector<std::uint64_t> withheld_after;
};

TEST(MovementSelection, CutsTheScoreToOneMovement) {
  const std::vector<MovementEntry> three = {{0, "I. Allegro"}, {40, "II. Adagio"}, {90, "III. Presto"}};
  // Movement 2 of `three` keeps indices 40 to 89, which are bars 41 to 90. Withheld bar 46 becomes
  // 46 - 40 = 6, and 10 and 95 fall away. A next start past the end is cut to the score: from 10
  // to 30 leaves 20 bars.
  const std::vector<Case> cases = {
      {"the second of three", 100, three, 2, {10, 46, 95}, 40, 50, "II. Adagio", {6}},
      {"the last runs to the end", 100, three, 3, {91, 100}, 90, 10, "III. Presto", {1, 10}},
      {"the first", 100, three, 1, {1, 40, 41}, 0, 40, "I. Allegro", {1, 40}},
      {"beyond the list: everything", 100, three, 4, {10}, -1, 100, "Whole score", {10}},
      {"before the first movement, which starts the score", 100, three, 0, {1}, 0, 0, "Opening", {}},
      {"before the first movement", 50, {{5, "Theme"}, {20, std::nullopt}}, 0, {2, 7}, 0, 5, "Opening", {2}},
      {"a movement without a title", 50, {{5, "Theme"}, {20, std::nullopt}}, 2, {}, 20, 30, std::nullopt, {}},
      {"no movement starts", 30, {}, 1, {3}, -1, 30, "Whole score", {3}},
      {"a start past the last bar", 30, {{10, "A"}, {80, "B"}}, 1, {}, 10, 20, "A", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QualityOutput parts = score_of(c.bars, c.movements);
    parts.withheld_numbers = c.withheld;
    const QualityOutput before = parts;
    select_movement(parts, c.movement, c.movements, std::string("Opening"));
    EXPECT_EQ(parts.movement_title, c.title);
    EXPECT_EQ(parts.withheld_numbers, c.withheld_after);
    // Skips the rows that expect no cut, so the cast of `first` below never sees -1.
    if (c.first < 0) {
      EXPECT_EQ(parts.parts, before.parts);
      continue;
    }
    for (std::size_t p = 0; p < parts.parts.size(); ++p) {
      const std::vector<PartMeasure>& kept = parts.parts[p].measures;
      ASSERT_EQ(kept.size(), c.kept);
      for (std::size_t i = 0; i < kept.size(); ++i) {
        // Starting from the source bar and changing only the listed fields makes a change to any
        // other compared field fail.
        PartMeasure expected = before.parts[p].measures[static_cast<std::size_t>(c.first) + i];
        expected.number = i + 1;
        expected.implicit = false;
        // The last kept bar gains the final barline even where the source had none, as at the end
        // of movement 1.
        expected.final_bar = i + 1 == kept.size();
        if (i == 0) {
          expected.new_page = expected.new_system = false;
          expected.heading.reset();
        }
        EXPECT_EQ(kept[i], expected) << "part " << p << " bar " << i;
      }
    }
  }
  // Without parts the title stays unset too, although movement 1 has one in the list.
  QualityOutput none;
  select_movement(none, 1, three, std::nullopt);
  EXPECT_TRUE(none.parts.empty());
  EXPECT_EQ(none.movement_title, std::nullopt);
}

TEST(MovementSelection, NothingToWriteIsRefused) {
  struct Check {
    const char* name;
    QualityOutput parts;
    bool movement;
    std::optional<std::string> reason;
  };
  QualityOutput one_empty = score_of(3, {});
  // One empty part is enough for a refusal, even though the other has bars.
  one_empty.parts[1].measures.clear();
  const std::vector<Check> checks = {
      {"parts with bars", score_of(3, {}), false, std::nullopt},
      {"no parts", QualityOutput{}, false, "the score has no parts to write"},
      {"a part without bars", one_empty, false, "the score has no bars to write"},
      {"an empty movement", score_of(0, {}), true, "the selected movement has no bars"},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(c.name);
    const Result<void, NothingToExport> r = check_exportable(c.parts, c.movement);
    // Beyond this line an error implies that the row has a reason, so it can be dereferenced.
    ASSERT_EQ(r.has_value(), !c.reason);
    if (!r) {
      EXPECT_EQ(nothing_to_export_text(r.error()), *c.reason);
    }
  }
}

}  // namespace
}  // namespace tolvarine::score_reader::musicxml
