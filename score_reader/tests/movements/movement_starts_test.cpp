// Systems that may start a movement: headings that are not running titles,
// a final bar before, bar numbers starting again, an indent with other
// evidence.
#include <gtest/gtest.h>

#include "tolvarine/score_reader/movements/movement_starts.hpp"

namespace tolvarine::score_reader {
namespace {

using R = MovementReason;

SystemSummary sys(std::size_t page, std::optional<std::uint32_t> bar = std::nullopt, float x0 = 0.1f,
                  const char* heading = nullptr, bool ends_final = false) {
  SystemSummary s;
  s.page = page;
  if (heading) s.heading = heading;
  s.bar_number = bar;
  s.x0 = x0;
  s.ends_final = ends_final;
  return s;
}

TEST(FindMovementStarts, Evidence) {
  using Reasons = std::vector<std::vector<R>>;
  const struct {
    const char* name;
    std::vector<SystemSummary> systems;
    Reasons want;
  } cases[] = {
      {"one system", {sys(0, 1, 0.1f, "Sonata")}, {}},
      {"bar numbers 45 then 1", {sys(0, 45), sys(0, 1)}, {{R::BarNumbersRestart}}},
      {"45 then 46", {sys(0, 45), sys(0, 46)}, {}},
      {"45, unnumbered, 1", {sys(0, 45), sys(0), sys(0, 1)}, {{R::BarNumbersRestart}}},
      {"45, unnumbered, 50", {sys(0, 45), sys(0), sys(0, 50)}, {}},
      {"an indent alone", {sys(0), sys(0), sys(0, std::nullopt, 0.113f)}, {}},
      {"an indent after a final bar",
       {sys(0), sys(0, std::nullopt, 0.1f, nullptr, true), sys(0, std::nullopt, 0.113f)},
       {{R::AfterFinalBar, R::Indented}}},
      {"a heading", {sys(0), sys(0, std::nullopt, 0.1f, "Menuetto")}, {{R::Heading}}},
      {"a running title", {sys(0, std::nullopt, 0.1f, "Suite"), sys(1, std::nullopt, 0.1f, "SUITE."), sys(1)}, {}},
  };
  for (const auto& c : cases) {
    Reasons got;
    for (const MovementStart& m : find_movement_starts(c.systems)) got.push_back(m.reasons);
    EXPECT_EQ(got, c.want) << c.name;
  }
}

TEST(FindMovementStarts, UsualEdgeIsTheSmallerOfEqualCounts) {
  // Two systems at 0.100 and two at 0.150: the edge is 0.100, so the second
  // pair is indented; after a final bar that lists it.
  const std::vector<SystemSummary> systems = {sys(0), sys(0, std::nullopt, 0.1f, nullptr, true),
                                              sys(0, std::nullopt, 0.15f), sys(0, std::nullopt, 0.15f)};
  const auto got = find_movement_starts(systems);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].reasons, (std::vector<R>{R::AfterFinalBar, R::Indented}));
}

}  // namespace
}  // namespace tolvarine::score_reader
