// The score map's dashed part lines over a page in headless frames: where
// they run, their dashes, the view's quarter turn, and when there are none
// (the View menu's "Show Part Lines" unticked, the part view, a page the map
// has no systems for).
#include <gtest/gtest.h>

#include <cmath>

#include "paint/paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/score_map/score_map.hpp"

namespace tolvarine::client {
namespace score_map {
namespace {

using base::Point;
using toolkit::Color;

constexpr Color kPartLine{120, 84, 22, 150};

// The dashed lines painted, each as its dashes' end points in order.
using Dashes = std::vector<std::pair<Point, Point>>;
std::vector<Dashes> part_lines(const toolkit::FrameShapes& shapes) {
  std::vector<Dashes> out;
  for (const auto& s : shapes) {
    const auto* group = std::get_if<toolkit::CompositeShape>(&s.shape.kind);
    if (!group) continue;
    Dashes line;
    for (const auto& inner : group->shapes)
      if (const auto* p = std::get_if<toolkit::PathShape>(&inner.kind); p && p->stroke.color == kPartLine) {
        EXPECT_EQ(p->stroke.width, 1.0f);
        line.emplace_back(p->points.front(), p->points.back());
      }
    if (!line.empty()) out.push_back(std::move(line));
  }
  return out;
}

core::ScoreMap duo() {
  core::ScoreMap m;
  m.page_count = 3;
  m.instruments = {{0, "Flute", "", 1}, {1, "Piano", "", 2}};
  core::SystemMap s;
  s.bounds = {0.1f, 0.2f, 0.6f, 0.5f};
  s.bands = {{0, 0.2f, 0.3f}, {1, 0.3f, 0.5f}};
  m.pages = {{0, {s}}, {1, {}}};
  return m;
}

struct PartLinesRig : paint::PaintRig {
  // The page of 400 by 600 at (100, 50).
  PartLinesRig() { app::record_of<records::BoardRecord>(state).score_map = duo(); }
};

TEST(PartLines, DashedAcrossEverySystemOfTheFullScore) {
  PartLinesRig rig;
  const auto lines = part_lines(rig.paint());
  // Above the flute, between flute and piano, under the piano.
  ASSERT_EQ(lines.size(), 3u);
  const float ys[] = {50 + 0.2f * 600, 50 + 0.3f * 600, 50 + 0.5f * 600};
  for (std::size_t i = 0; i < 3; ++i) {
    const Dashes& d = lines[i];
    // From x 140 to 340: 200 points in dashes of 6 and gaps of 4.
    ASSERT_EQ(d.size(), 20u);
    EXPECT_NEAR(d.front().first.x, 140, 1e-3);
    EXPECT_NEAR(d.back().second.x, 340 - 4, 1e-3);
    for (std::size_t k = 0; k < d.size(); ++k) {
      EXPECT_NEAR(d[k].first.y, ys[i], 1e-3);
      EXPECT_NEAR(d[k].second.y, ys[i], 1e-3);
      EXPECT_NEAR(d[k].second.x - d[k].first.x, 6, 1e-3);
      if (k > 0) {
        EXPECT_NEAR(d[k].first.x - d[k - 1].second.x, 4, 1e-3);
      }
    }
  }
}

TEST(PartLines, TurnWithTheView) {
  PartLinesRig rig;
  rig.rotation = 1;
  const auto lines = part_lines(rig.paint());
  ASSERT_EQ(lines.size(), 3u);
  // A quarter turn: (x, y) shows at (1 - y, x); the top line (y 0.2) is the
  // vertical at x 0.8 of the page, from y 0.1 down.
  const Dashes& top = lines[0];
  EXPECT_NEAR(top.front().first.x, 100 + 0.8f * 400, 1e-3);
  EXPECT_NEAR(top.front().first.y, 50 + 0.1f * 600, 1e-3);
  for (const auto& [a, b] : top) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_GT(b.y, a.y);
  }
}

TEST(PartLines, NoneWhereTheyDoNotBelong) {
  struct Case {
    const char* what;
    std::function<void(paint::PaintRig&)> set;
  };
  const Case cases[] = {
      {"without a score map",
       [](paint::PaintRig& r) { app::record_of<records::BoardRecord>(r.state).score_map.reset(); }},
      {"hidden from the menu",
       [](paint::PaintRig& r) { app::record_of<score_map::ScoreMapRecord>(r.state).hide_part_lines = true; }},
      {"in the part view",
       [](paint::PaintRig& r) { app::record_of<records::BoardRecord>(r.state).part_view_selection = {1}; }},
      {"on a page without systems", [](paint::PaintRig& r) { r.input.page_index = 1; }},
      {"on a page beyond the map", [](paint::PaintRig& r) { r.input.page_index = 2; }},
  };
  for (const Case& c : cases) {
    PartLinesRig rig;
    c.set(rig);
    EXPECT_TRUE(part_lines(rig.paint()).empty()) << c.what;
  }
}

TEST(PartLines, TheViewMenuSwitchesThem) {
  PartLinesRig rig;
  rig.state.document.source = app::RoomDocument{"ROOM", std::nullopt, 0};
  const auto entry = [&] {
    const auto rows = chrome::view_menu_entries(rig.state, rig.runner.context());
    const chrome::MenuEntry* e = chrome::find_menu_entry(rows, "Show Part Lines");
    return e ? std::optional(*e) : std::nullopt;
  };
  auto shown = entry();
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->tick);
  EXPECT_TRUE(shown->enabled) << "a guest changes only the local view";
  EXPECT_TRUE(shown->closes);
  EXPECT_EQ(shown->hover, "Dashed lines on the full score where each player's part ends");
  shown->action(rig.state, rig.runner.context());
  EXPECT_TRUE(part_lines(rig.paint()).empty());
  auto hidden = entry();
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->tick);
  hidden->action(rig.state, rig.runner.context());
  EXPECT_EQ(part_lines(rig.paint()).size(), 3u);
  // Without a map the entry is not offered.
  app::record_of<records::BoardRecord>(rig.state).score_map.reset();
  EXPECT_FALSE(entry());
}

}  // namespace
}  // namespace score_map
}  // namespace tolvarine::client
