// Movement starts as the measures they begin with, and system headings
// without running heads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/score_reader/export_parts/movement_starts.hpp"

namespace tolvarine::score_reader {
namespace {

SystemCues cue(std::uint64_t top_staff, std::optional<std::string> heading = std::nullopt) {
  SystemCues c;
  c.top_staff = top_staff;
  c.x0 = 0.1f;
  c.heading = std::move(heading);
  return c;
}

Measure measure(std::uint64_t staff, float x0) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x0 + 0.1f;
  m.music = MeasureMusic{};
  return m;
}

TEST(MovementStarts, TheLeftmostMeasureOfTheStartsStaff) {
  std::vector<PageNotation> pages(3);
  pages[0].systems = {cue(0)};
  pages[0].measures = {measure(0, 0.1f)};
  pages[1].systems = {cue(0, "Menuet")};
  pages[1].measures = {measure(0, 0.3f), measure(1, 0.05f), measure(0, 0.12f), measure(0, 0.12f)};
  // A heading over a staff without measures on its page gives no key.
  pages[2].systems = {cue(1, "Trio")};
  pages[2].measures = {measure(0, 0.1f)};
  EXPECT_EQ(list_movement_starts(pages), (std::vector<MeasureKey>{{1, 0, 0.12f}}));
  EXPECT_TRUE(list_movement_starts({}).empty());
}

TEST(MovementStarts, RunningHeadsAreNoHeadings) {
  std::vector<PageNotation> pages(3);
  pages[0].systems = {cue(0, "Sonata No. 1"), cue(2)};
  pages[1].systems = {cue(0, "SONATA no 2!"), cue(3, "Allegro")};
  // pages[2] has no systems and gives no entry.
  const std::vector<SystemHeadingEntry> entries = system_headings(pages);
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::optional<std::string>> headings;
  for (const SystemHeadingEntry& e : entries) headings.push_back(e.cues.heading);
  EXPECT_EQ(headings, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, std::nullopt, "Allegro"}));
  EXPECT_EQ(entries[3].page, 1u);
  EXPECT_EQ(entries[3].cues.top_staff, 3u);
  EXPECT_EQ(entries[1].cues.top_staff, 2u);
}

}  // namespace
}  // namespace tolvarine::score_reader
