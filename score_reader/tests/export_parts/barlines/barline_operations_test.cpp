// Comparing the bar lines of a system's staves.

#include "export_parts/barlines/barline_operations.hpp"

#include <gtest/gtest.h>

#include <bit>

namespace tolvarine::score_reader {
namespace {

Measure bar(std::uint64_t staff, float x0, float x1, bool read = true) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  if (!read) m.music = tl::unexpected(Culprit::DoesNotFill);
  return m;
}

std::vector<const Measure*> refs(const std::vector<Measure>& ms) {
  std::vector<const Measure*> out;
  for (const Measure& m : ms) out.push_back(&m);
  return out;
}

TEST(BarlineOperations, AStaffsBarLinesAreItsLeftEdgesAndItsLastRightEdge) {
  const std::vector<Measure> three{bar(0, 0.1f, 0.3f), bar(0, 0.3f, 0.6f), bar(0, 0.6f, 0.9f)};
  const std::vector<RowBar> row{{&three[0], 0, 0}, {&three[1], 0, 0}, {&three[2], 0, 0}};
  const std::vector<std::vector<RowBar>> rows{row, {}};
  const auto measure_refs = measure_refs_of_rows(rows);
  ASSERT_EQ(measure_refs.size(), 2u);
  EXPECT_EQ(measure_refs[0], refs(three));
  EXPECT_TRUE(measure_refs[1].empty());
  const auto positions = barline_positions_of_rows(measure_refs);
  EXPECT_EQ(positions[0], (std::vector<float>{0.1f, 0.3f, 0.6f, 0.9f}));
  EXPECT_TRUE(positions[1].empty());
}

TEST(BarlineOperations, PositionsAreFlaggedByReadBarsOfAgreeingStaves) {
  const std::vector<float> reference{0.1f, 0.3f, 0.6f, 0.9f};
  const std::vector<Measure> unread_first{bar(0, 0.1f, 0.3f, false), bar(0, 0.3f, 0.6f), bar(0, 0.6f, 0.9f)};
  const std::vector<Measure> near_by{bar(1, 0.104f, 0.304f), bar(1, 0.304f, 0.604f, false)};  // shorter list
  const std::vector<Measure> off{bar(2, 0.1f, 0.3f), bar(2, 0.3f, 0.606f), bar(2, 0.606f, 0.9f)};
  struct Case {
    const char* what;
    std::vector<std::vector<const Measure*>> rows;
    std::vector<std::vector<float>> positions;
    std::vector<bool> flags;
  };
  const Case cases[] = {
      {"an unread first bar", {refs(unread_first)}, {reference}, {false, true, true}},
      {"0.004 off agrees; its list ends early",
       {refs(near_by)},
       {{0.104f, 0.304f, 0.604f, 0.904f}},
       {true, false, false}},
      {"0.006 off at one bar line does not agree", {refs(off)}, {{0.1f, 0.3f, 0.606f, 0.9f}}, {false, false, false}},
      {"the first agreeing staff with a read bar settles it",
       {refs(unread_first), refs(near_by)},
       {reference, {0.104f, 0.304f, 0.604f, 0.904f}},
       {true, true, true}},
      {"a staff without bars never agrees", {{}}, {{}}, {false, false, false}},
      {"a staff without positions is not looked at",
       {refs(unread_first), refs(near_by)},
       {reference},
       {false, true, true}},
  };
  for (const Case& c : cases) {
    std::vector<bool> flags{true};  // appended to
    flag_read_positions(0, 3, c.rows, c.positions, reference, flags);
    std::vector<bool> expected{true};
    expected.insert(expected.end(), c.flags.begin(), c.flags.end());
    EXPECT_EQ(flags, expected) << c.what;
  }
  std::vector<bool> middle;
  const std::vector<std::vector<const Measure*>> rows{refs(unread_first)};
  const std::vector<std::vector<float>> positions{reference};
  flag_read_positions(1, 2, rows, positions, reference, middle);
  EXPECT_EQ(middle, std::vector<bool>{true});
}

TEST(BarlineOperations, ListedMeasuresGoByStaffAndExactLeftEdge) {
  const std::vector<Measure> page{bar(0, 0.1f, 0.5f), bar(1, 0.1f, 0.5f), bar(0, 0.5f, 0.9f), bar(1, -0.0f, 0.1f)};
  struct Case {
    const char* what;
    std::vector<Measure> listed;
    std::vector<std::size_t> kept;
  };
  const float next = std::bit_cast<float>(std::bit_cast<std::uint32_t>(0.1f) + 1);
  const Case cases[] = {
      {"staff and edge", {bar(0, 0.1f, 0.2f)}, {1, 2, 3}},
      {"the last bit differs", {bar(0, next, 0.5f)}, {0, 1, 2, 3}},
      {"another staff", {bar(2, 0.1f, 0.5f)}, {0, 1, 2, 3}},
      {"+0 is not -0", {bar(1, 0.0f, 0.1f)}, {0, 1, 2, 3}},
      {"two listed", {bar(1, -0.0f, 0.1f), bar(0, 0.5f, 0.9f)}, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<Measure> measures = page;
    remove_listed_measures(measures, refs(c.listed));
    std::vector<Measure> expected;
    for (std::size_t i : c.kept) expected.push_back(page[i]);
    EXPECT_EQ(measures, expected) << c.what;
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
