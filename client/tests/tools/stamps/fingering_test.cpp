// The fingering stamp tools on a page in headless frames: taps, flicks,
// holds and secondary clicks give exactly the records they should.

#include <gtest/gtest.h>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/touch.hpp"
#include "tolvarine/client/tools/stamps/stamp_input.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using toolkit::PointerButton;
using tools::StampRig;

struct Placed {
  std::string id;
  int value = -1;
  core::Point pos;
};

std::vector<Placed> placed(StampRig& rig, Tool tool) {
  std::vector<Placed> out;
  auto add = [&](const auto& records) {
    for (const auto& r : records) {
      int value = 0;
      if constexpr (requires { r.number; }) value = static_cast<int>(r.number);
      else value = static_cast<int>(r.finger);
      out.push_back({r.id, value, r.pos});
    }
  };
  if (tool == Tool::ZelkStamp) add(rig.records<core::ZelkStampData>());
  if (tool == Tool::LhStamp) add(rig.records<core::LhStampData>());
  if (tool == Tool::StringStamp) add(rig.records<core::StringStampData>());
  return out;
}

float dial_radius(Tool tool) { return tool == Tool::StringStamp ? 46.0f : 40.0f; }

TEST(FingeringStampTools, GesturesPlaceTheirValues) {
  struct Case {
    const char* name;
    Tool tool;
    int held;  // frames of 1/60 s before the move and release
    base::Point v;
    PointerButton button;
    int value;  // -1: nothing placed
    bool dial;
  };
  const Case cases[] = {
      {"right hand tap", Tool::ZelkStamp, 0, {}, PointerButton::Primary, 0, false},
      {"right hand held still", Tool::ZelkStamp, 9, {}, PointerButton::Primary, -1, true},
      {"right hand held, released within 10 px", Tool::ZelkStamp, 9, {6, 6}, PointerButton::Primary, -1, true},
      {"right hand flick right", Tool::ZelkStamp, 1, {30, 0}, PointerButton::Primary, 1, false},
      {"right hand slow drag down", Tool::ZelkStamp, 9, {0, 40}, PointerButton::Primary, 2, true},
      {"right hand cross", Tool::ZelkStamp, 0, {}, PointerButton::Secondary, 4, false},
      {"left hand tap", Tool::LhStamp, 0, {}, PointerButton::Primary, 4, false},
      {"left hand held still", Tool::LhStamp, 9, {}, PointerButton::Primary, 4, true},
      {"left hand flick right", Tool::LhStamp, 1, {30, 0}, PointerButton::Primary, 1, false},
      {"left hand flick left", Tool::LhStamp, 1, {-30, 0}, PointerButton::Primary, 3, false},
      {"left hand cross", Tool::LhStamp, 0, {}, PointerButton::Secondary, 5, false},
      {"string held still", Tool::StringStamp, 9, {}, PointerButton::Primary, 0, true},
      {"string flick right", Tool::StringStamp, 1, {30, 0}, PointerButton::Primary, 1, false},
      {"string drag up", Tool::StringStamp, 9, {0, -40}, PointerButton::Primary, 0, true},
      {"string just left of up", Tool::StringStamp, 9, {-2, -40}, PointerButton::Primary, 5, true},
      {"string cross", Tool::StringStamp, 0, {}, PointerButton::Secondary, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    rig.tool(c.tool);
    app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 17;
    const base::Point p = rig.at(0.4f, 0.3f);
    EXPECT_EQ(rig.press(p, c.held, c.v, c.button, dial_radius(c.tool)), c.dial);
    const auto stamps = placed(rig, c.tool);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.gesture.phase, records::StampPhase::Idle);
    if (c.value < 0) {
      EXPECT_TRUE(stamps.empty());
      continue;
    }
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].value, c.value);
    // Placed at the press point, whichever way the pointer went.
    EXPECT_NEAR(stamps[0].pos.x, 0.4f, 1e-4);
    EXPECT_NEAR(stamps[0].pos.y, 0.3f, 1e-4);
    const char* prefix = c.tool == Tool::ZelkStamp ? "zelk-" : c.tool == Tool::LhStamp ? "lh-" : "str-";
    EXPECT_EQ(stamps[0].id.rfind(prefix, 0), 0u) << stamps[0].id;
    EXPECT_EQ(stamps[0].id.size(), std::string_view(prefix).size() + 36);
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).stamps.settings_target);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.settings_target->id, stamps[0].id);
    // One undo step takes it away.
    ASSERT_TRUE(rig.state.document.markup_undo->undo());
    EXPECT_TRUE(placed(rig, c.tool).empty());
  }
}

TEST(FingeringStampTools, RecordFieldsAndLocalCopy) {
  StampRig rig;
  rig.tool(Tool::LhStamp);
  rig.state.history.config.username = "ana";
  app::record_of<records::ToolState>(rig.state).remembered.zelk_color = {10, 20, 30, 255};
  app::record_of<records::ToolState>(rig.state).remembered.zelk_size = 21;
  rig.press(rig.at(0.5f, 0.5f));
  const auto stamps = rig.records<core::LhStampData>();
  ASSERT_EQ(stamps.size(), 1u);
  const core::LhStampData& s = stamps[0];
  EXPECT_EQ(s.author, "ana");
  EXPECT_EQ(s.page_index, 0);
  EXPECT_EQ(s.finger, core::LeftHandFinger::F0);
  EXPECT_EQ(s.color, (core::Color{10, 20, 30, 255}));
  EXPECT_EQ(s.size, 21);
  ASSERT_TRUE(rig.state.document.markup.lh_stamps.contains(s.id));
  EXPECT_EQ(rig.state.document.markup.lh_stamps.at(s.id), s);
}

TEST(FingeringStampTools, GesturesBelongToTheirPageAndTheCanvasPick) {
  // A press on an existing stamp is the canvas pick's: no second stamp.
  StampRig rig;
  rig.tool(Tool::ZelkStamp);
  const base::Point p = rig.at(0.4f, 0.3f);
  // A release writes nothing to the error stream.
  testing::internal::CaptureStderr();
  rig.press(p, 1, {30, 0});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(rig.records<core::ZelkStampData>().size(), 1u);
  for (base::Point flick : {base::Point{}, base::Point{30, 0}}) {
    app::record_of<records::ToolState>(rig.state).selection.reset();
    rig.press(p, 1, flick);
    EXPECT_EQ(rig.records<core::ZelkStampData>().size(), 1u);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.gesture.phase, records::StampPhase::Idle);
  }
  // A gesture of another page is left alone by this page's canvas.
  app::record_of<records::ToolState>(rig.state).stamps.gesture = {records::StampPhase::Choosing, p, 3, 0};
  app::record_of<records::ToolState>(rig.state).selection.reset();
  rig.press(rig.at(0.7f, 0.7f), 0, {30, 0});
  EXPECT_EQ(rig.records<core::ZelkStampData>().size(), 1u);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.gesture.phase, records::StampPhase::Choosing);
}

TEST(FingeringStampTools, PressesOnBarePaperWithAnItemPressed) {
  // An item the canvas pressed before (here a stamp elsewhere on the page):
  // a tap on paper drops it and places its stamp (as the piano dial tools'
  // taps do after the stamp the last one placed and pressed); a secondary
  // click on paper is refused and leaves the item pressed.
  struct Case {
    const char* name;
    Tool tool;
    PointerButton button;
    bool placed;
  };
  const Case cases[] = {
      {"left hand tap", Tool::LhStamp, PointerButton::Primary, true},
      {"string flick", Tool::StringStamp, PointerButton::Primary, true},
      {"left hand cross", Tool::LhStamp, PointerButton::Secondary, false},
      {"right hand cross", Tool::ZelkStamp, PointerButton::Secondary, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StampRig rig;
    rig.tool(c.tool);
    const core::MarkupKind pressed{core::MarkupVariant::ZelkStamp, "zelk-elsewhere"};
    app::record_of<records::ToolState>(rig.state).selection = pressed;
    rig.press(rig.at(0.4f, 0.3f), 1, c.tool == Tool::StringStamp ? base::Point{30, 0} : base::Point{}, c.button);
    EXPECT_EQ(placed(rig, c.tool).size(), c.placed ? 1u : 0u);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
              c.placed ? std::nullopt : std::optional(pressed));
  }
}

TEST(FingeringStampTools, PlacingLeavesTheChangedFlag) {
  // A secondary click on a page with each fingering tool: the cross is
  // written, and the input reports no change to the markup document.
  for (Tool tool : {Tool::ZelkStamp, Tool::LhStamp, Tool::StringStamp}) {
    StampRig rig;
    rig.tool(tool);
    std::optional<bool> changed;
    rig.before_board = [&](toolkit::Context& context) {
      if (changed) return;
      CanvasContext canvas;
      canvas.full_page_rect = canvas.page_rect = {0, 0, 600, 800};
      canvas.response.secondary_clicked = true;
      canvas.response.interact_pos = base::Point{300, 200};
      changed = stamp_tool_input(rig.state, context, canvas);
    };
    rig.frame();
    ASSERT_TRUE(changed);
    EXPECT_FALSE(*changed);
    const auto stamps = placed(rig, tool);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_NEAR(stamps[0].pos.x, 0.5f, 1e-4);
    EXPECT_NEAR(stamps[0].pos.y, 0.25f, 1e-4);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools

namespace tolvarine::client::tools {
namespace {

// Fingers on a touch screen: a tap is a tap, a finger held still is a long
// touch that places the cross where it came down (and its lifting places
// nothing more), a finger that moves first chooses as the pointer does.
TEST(FingeringStampTools, FingersTapHoldAndMove) {
  using toolkit::GesturePhase;
  using toolkit::TouchEvent;
  struct Case {
    const char* name;
    Tool tool;
    int held;  // frames of 1/60 s
    base::Point v;
    int value;
  };
  const Case cases[] = {
      {"right hand tap", Tool::ZelkStamp, 0, {}, 0},
      {"right hand long touch", Tool::ZelkStamp, 40, {}, 4},
      {"left hand long touch", Tool::LhStamp, 40, {}, 5},
      {"string long touch", Tool::StringStamp, 40, {}, 6},
      {"left hand held still briefly", Tool::LhStamp, 12, {}, 4},
      {"string drag right, then held", Tool::StringStamp, 40, {30, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::StampRig rig;
    rig.tool(c.tool);
    const base::Point p = rig.at(0.4f, 0.3f);
    const base::Point end{p.x + c.v.x, p.y + c.v.y};
    auto touch = [&](GesturePhase phase, base::Point at) {
      toolkit::queue_touch_input(rig.runner.context(), {TouchEvent{3, phase, at}});
      rig.frame();
    };
    touch(GesturePhase::Begin, p);
    if (c.v.x != 0 || c.v.y != 0) touch(GesturePhase::Update, end);
    for (int i = 0; i < c.held; ++i) rig.frame();
    touch(GesturePhase::End, end);
    rig.settle(3);
    const auto stamps = placed(rig, c.tool);
    ASSERT_EQ(stamps.size(), 1u);
    EXPECT_EQ(stamps[0].value, c.value);
    EXPECT_NEAR(stamps[0].pos.x, 0.4f, 1e-4);
    EXPECT_NEAR(stamps[0].pos.y, 0.3f, 1e-4);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).stamps.gesture.phase, records::StampPhase::Idle);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
