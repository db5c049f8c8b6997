// The rehearsal timeline in headless frames of the whole program: Ctrl+Shift+T
// and the View menu's entry, the bar's buttons, slider and speed chip, the
// banner while the past shows, and where both sit on the board.

#include "tolvarine/client/timeline/bar.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "../frame/frame_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/timeline/texts.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"

namespace tolvarine::client::timeline {
namespace {

using namespace frame;
using chrome::find_rect;

std::string dated_id(std::uint64_t ms) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "stroke-%08llx-%04llx-7000-8000-000000000000",
                static_cast<unsigned long long>(ms >> 16), static_cast<unsigned long long>(ms & 0xffff));
  return buf;
}

// A score of one page with three pen strokes made a second apart, the pen
// in hand.
struct TimelineFrameRig : FrameRig {
  explicit TimelineFrameRig(Rect screen = {0, 0, 800, 600}, bool marks = true) : FrameRig(screen) {
    state().document.page_sizes = {{600, 800}};
    if (marks)
      for (std::uint64_t ms : {1'000'000, 1'001'000, 1'002'000}) add_stroke(dated_id(ms));
    app::record_of<records::ToolState>(state()).active_tool = 1;
    frame();
  }
  std::optional<Rect> rect(std::string_view name) { return find_rect(runner.context(), name); }
  // Clicks the middle of the chrome registered under `name` in the last frame.
  void press_chrome(std::string_view name) {
    const std::optional<Rect> r = rect(name);
    ASSERT_TRUE(r) << name;
    click({(r->left + r->right) / 2, (r->top + r->bottom) / 2});
  }
  bool painted(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  void open() {
    frame({press(toolkit::Key::T, kCtrlShift)}, kCtrlShift);
    frame();
  }
};

TEST(TimelineBar, CtrlShiftTOpensAndClosesItAndParksThePen) {
  TimelineFrameRig rig;
  auto& s = rig.state();
  rig.open();
  ASSERT_TRUE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).times.size(), 3u);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  EXPECT_TRUE(rig.rect("timeline_bar"));
  EXPECT_TRUE(rig.painted("Present · 3 of 3"));
  EXPECT_FALSE(rig.rect("timeline_banner")) << "no banner at the present";
  // A tool key does nothing while the timeline is open.
  rig.frame({press(toolkit::Key::P)});
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  rig.frame({press(toolkit::Key::T, kCtrlShift)}, kCtrlShift);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  rig.frame();
  EXPECT_FALSE(rig.rect("timeline_bar"));
  // Without pages the shortcut opens nothing.
  s.document.page_sizes.clear();
  rig.frame({press(toolkit::Key::T, kCtrlShift)}, kCtrlShift);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
}

TEST(TimelineBar, ButtonsStepPlayAndReturn) {
  TimelineFrameRig rig;
  auto& t = app::record_of<timeline::TimelineState>(rig.state());
  rig.open();
  // At the present the live-present and step-forward buttons do nothing.
  rig.press_chrome("timeline_present");
  rig.press_chrome("timeline_forward");
  EXPECT_FALSE(t.position);
  rig.press_chrome("timeline_back");
  EXPECT_EQ(t.position, 1'001'000u);
  rig.frame();
  EXPECT_TRUE(rig.painted("2 of 3 · Pen stroke · " + timeline::format_mark_time(1'001'000)));
  // The banner shows the past with its dated title.
  EXPECT_TRUE(rig.rect("timeline_banner"));
  EXPECT_TRUE(rig.painted("Rehearsal History (" + timeline::format_mark_time(1'001'000) + ")"));
  rig.press_chrome("timeline_start");
  EXPECT_EQ(t.position, 999'999u);
  rig.frame();
  EXPECT_TRUE(rig.painted("Rehearsal History (before the first mark)"));
  // From none showing, start and step back are off.
  rig.press_chrome("timeline_back");
  EXPECT_EQ(t.position, 999'999u);
  rig.press_chrome("timeline_forward");
  EXPECT_EQ(t.position, 1'000'000u);
  rig.press_chrome("timeline_play");
  EXPECT_TRUE(t.playing);
  rig.press_chrome("timeline_play");
  EXPECT_FALSE(t.playing);
  rig.press_chrome("timeline_present");
  EXPECT_FALSE(t.position);
  EXPECT_TRUE(t.open) << "the live present keeps the timeline open";

  // The speed chip cycles and shows its speed.
  std::vector<std::string> chips;
  for (int i = 0; i < 3; ++i) {
    rig.press_chrome("timeline_speed");
    rig.frame();
    for (const char* c : {"1x", "2x", "4x"})
      if (rig.painted(c)) chips.push_back(c);
  }
  EXPECT_EQ(chips, (std::vector<std::string>{"2x", "4x", "1x"}));

  // "Return to Present" on the banner closes the timeline and gives the pen back.
  rig.press_chrome("timeline_back");
  rig.frame();
  rig.press_chrome("timeline_return");
  EXPECT_FALSE(t.open);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 1);
  rig.open();
  rig.press_chrome("timeline_close");
  EXPECT_FALSE(t.open);
}

TEST(TimelineBar, TheSliderSeeksAndAnEmptyScoreLeavesOnlyTheCloseButton) {
  TimelineFrameRig rig;
  auto& t = app::record_of<timeline::TimelineState>(rig.state());
  rig.open();
  // The slider follows the live-present button and a divider; its track
  // starts 8 points into its 220, and its left end is step 0.
  const std::optional<Rect> present = rig.rect("timeline_present");
  ASSERT_TRUE(present);
  const float slider_left = present->right + 2 + 7 + 2;
  rig.click({slider_left + 9, (present->top + present->bottom) / 2});
  EXPECT_EQ(t.position, 999'999u);

  // A score without dated marks: only the close button acts.
  TimelineFrameRig empty({0, 0, 800, 600}, false);
  auto& s = empty.state();
  empty.open();
  ASSERT_TRUE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_TRUE(empty.painted("No dated marks yet"));
  for (const char* name :
       {"timeline_start", "timeline_back", "timeline_play", "timeline_forward", "timeline_present"}) {
    empty.press_chrome(name);
    EXPECT_TRUE(app::record_of<timeline::TimelineState>(s).open) << name;
    EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).position) << name;
    EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).playing) << name;
  }
  empty.press_chrome("timeline_close");
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
}

TEST(TimelineBar, SitsAboveTheBoardsBottomAndLiftsOnANarrowBoard) {
  for (float width : {979.0f, 980.0f, 1280.0f}) {
    SCOPED_TRACE(width);
    TimelineFrameRig rig({0, 0, width, 700});
    rig.open();
    app::record_of<timeline::TimelineState>(rig.state()).position = 1'000'000;
    // A new floating area learns its size in its first frame.
    rig.frame();
    rig.frame();
    const Rect board = chrome::usable_screen(rig.state(), rig.runner.context());
    const std::optional<Rect> bar = rig.rect("timeline_bar");
    const std::optional<Rect> banner = rig.rect("timeline_banner");
    ASSERT_TRUE(bar && banner);
    EXPECT_NEAR(bar->bottom, board.bottom - (width < 980 ? 60 : 12), 0.5f);
    EXPECT_NEAR((bar->left + bar->right) / 2, width / 2, 1.0f);
    EXPECT_NEAR(banner->top, board.top + 12, 0.5f);
    EXPECT_NEAR((banner->left + banner->right) / 2, width / 2, 1.0f);
  }
}

TEST(TimelineBar, ViewMenuEntryFollowsTheTimeline) {
  TimelineFrameRig rig;
  auto& s = rig.state();
  const auto entry = [&] {
    const auto entries = chrome::view_menu_entries(s, rig.runner.context());
    const chrome::MenuEntry* e = chrome::find_menu_entry(entries, "Rehearsal Timeline Scrubber\u2026");
    EXPECT_TRUE(e);
    return e ? *e : chrome::MenuEntry{};
  };
  chrome::MenuEntry e = entry();
  EXPECT_EQ(e.shortcut, "Ctrl+Shift+T");
  EXPECT_TRUE(e.enabled);
  EXPECT_FALSE(e.tick);
  e.action(s, rig.runner.context());
  EXPECT_TRUE(app::record_of<timeline::TimelineState>(s).open);
  e = entry();
  EXPECT_TRUE(e.tick);
  // Open, the entry still closes it once the pages are gone; closed without
  // pages, it is off.
  s.document.page_sizes.clear();
  e = entry();
  EXPECT_TRUE(e.enabled);
  e.action(s, rig.runner.context());
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_FALSE(entry().enabled);
}

TEST(TimelineBar, ClockAndSkipIconsFollowTheirFractions) {
  const Rect square{0, 0, 20, 20};
  const auto clock = timeline::clock_icon(square, toolkit::rgb(150, 86, 0));
  ASSERT_EQ(clock.size(), 2u);
  const auto ring = std::get<toolkit::CircleShape>(clock[0].kind);
  EXPECT_NEAR(ring.radius, 7.2f, 1e-4f);
  EXPECT_FLOAT_EQ(ring.stroke.width, 1.6f);
  const auto hands = std::get<toolkit::PathShape>(clock[1].kind);
  const std::vector<Point> expected{{10, 6}, {10, 10}, {12.8f, 12}};
  ASSERT_EQ(hands.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(hands.points[i].x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(hands.points[i].y, expected[i].y, 1e-4f) << i;
  }
  // The stroke stays within 1.2 to 1.8 points.
  EXPECT_FLOAT_EQ(std::get<toolkit::CircleShape>(timeline::clock_icon({0, 0, 10, 10}, {})[0].kind).stroke.width, 1.2f);
  EXPECT_FLOAT_EQ(std::get<toolkit::CircleShape>(timeline::clock_icon({0, 0, 40, 40}, {})[0].kind).stroke.width, 1.8f);

  const auto start = ui::icon_shapes(ui::IconKind::SkipToStart, {0, 0, 100, 100}, {});
  ASSERT_EQ(start.size(), 2u);
  const auto bar = std::get<toolkit::LineShape>(start[0].kind);
  EXPECT_EQ(bar.a, (Point{28, 22}));
  EXPECT_EQ(bar.b, (Point{28, 78}));
  EXPECT_EQ(std::get<toolkit::PathShape>(start[1].kind).points, (std::vector<Point>{{72, 22}, {44, 50}, {72, 78}}));
  const auto end = ui::icon_shapes(ui::IconKind::SkipToEnd, {0, 0, 100, 100}, {});
  ASSERT_EQ(end.size(), 2u);
  EXPECT_EQ(std::get<toolkit::LineShape>(end[0].kind).a, (Point{72, 22}));
  EXPECT_EQ(std::get<toolkit::PathShape>(end[1].kind).points, (std::vector<Point>{{28, 22}, {56, 50}, {28, 78}}));
  const auto close = ui::icon_shapes(ui::IconKind::Close, {0, 0, 100, 100}, {});
  ASSERT_EQ(close.size(), 2u);
  EXPECT_EQ(std::get<toolkit::LineShape>(close[0].kind).a, (Point{32, 32}));
  EXPECT_EQ(std::get<toolkit::LineShape>(close[1].kind).b, (Point{32, 68}));
  EXPECT_FLOAT_EQ(std::get<toolkit::LineShape>(close[0].kind).stroke.width, 1.4f);

  EXPECT_EQ(timeline::banner_color(core::AppTheme::DarkRosewood), toolkit::rgb(240, 172, 60));
  EXPECT_EQ(timeline::banner_color(core::AppTheme::Nocturn), toolkit::rgb(150, 86, 0));
}

}  // namespace
}  // namespace tolvarine::client::timeline
