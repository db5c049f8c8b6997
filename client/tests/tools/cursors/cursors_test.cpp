// The tool badge at the pointer in headless frames of the board: its box
// beside the brush ring, on the pointer or above a crosshair, the rail's
// drawn icon or a glyph over a light halo.

#include "tolvarine/client/tools/cursors/cursors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/notation_symbols.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using tools::CanvasRig;
using ui::IconKind;

// These must equal the painter's own colours exactly, because the checks compare whole shapes.
constexpr toolkit::Color kHalo{246, 246, 246, 235};
constexpr toolkit::Color kInk{24, 24, 24, 255};

// Looks for an equal shape in the frame, with position, size and colour all included, so expected
// shapes must be built from the same numbers as the painted ones.
bool painted(CanvasRig& rig, const toolkit::Shape& shape) {
  const auto& shapes = rig.runner.context().shapes();
  return std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return s.shape == shape; });
}

base::Rect shifted(base::Rect r, float dx, float dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

TEST(ToolBadge, BoxIconAndCrosshair) {
  struct Case {
    const char* name;
    Tool tool;
    base::Point offset;  // the box's top-left from the pointer
    IconKind icon;       // None: the glyph
    const char* glyph;
    bool crosshair;
  };
  // Three points from the pointer along the diagonal, about 2.12 each way. For the pencil the box
  // then starts at 2.12 - 2.4 = -0.28 across and -2.12 - 17.6 = -19.72 down, which puts the spot
  // 12 % across and 88 % down the box just up and right of the ring.
  const float k = (1 + 2) * 0.70710677f;  // beside a ring of radius 1
  const Case cases[] = {
      {"pencil beside its ring", Tool::Pen, {k - 20 * 0.12f, -k - 20 * 0.88f}, IconKind::Pencil, "", false},
      {"mover on its hotspot", Tool::Mover, {-20 * 0.24f, -20 * 0.10f}, IconKind::Mover, "", false},
      {"barre's drawn icon", Tool::Barre, {3, -23}, IconKind::Barre, "", true},
      {"staff's drawn icon", Tool::Staff, {3, -23}, IconKind::Staff, "", true},
      {"left-hand glyph", Tool::LhStamp, {3, -23}, IconKind::None, "1", true},
      {"bow stamp's toolbar glyph", Tool::BowStamp, {3, -23}, IconKind::None, "\U0001D1AA", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.state.history.config.tool_cursor = true;
    // A width of 2 gives the ring of radius 1 that k is worked out for.
    app::record_of<records::ToolState>(rig.state).remembered.pen_thickness = 2;
    rig.tool(c.tool);
    const base::Point p = rig.at(0.5f, 0.6f);
    rig.frame({toolkit::PointerMoved{p}});
    rig.frame();
    // The expected offsets hold at this scale only, as the ring's radius would change with the
    // scale.
    ASSERT_FLOAT_EQ(app::record_of<records::BoardRecord>(rig.state).page_rects.at(0).width(), 600);  // scale 1
    const auto& slot = app::record_of<records::ToolState>(rig.state).cursor_badge;
    // The slot keeps its values between frames, and the frame number tells whether the badge was
    // drawn in this one. Without a match the values below could be old, so the test stops here.
    ASSERT_EQ(slot.frame, ImGui::GetFrameCount());
    EXPECT_EQ(slot.tool, core::tool_byte(c.tool));
    // The pointer as the GUI has it, which rounds the event's position.
    const base::Point q = slot.pointer;
    EXPECT_NEAR(q.x, p.x, 1e-3);
    EXPECT_NEAR(q.y, p.y, 1e-3);
    EXPECT_NEAR(slot.box.left, q.x + c.offset.x, 1e-3);
    EXPECT_NEAR(slot.box.top, q.y + c.offset.y, 1e-3);
    EXPECT_FLOAT_EQ(slot.box.width(), 20);
    EXPECT_FLOAT_EQ(slot.box.height(), 20);
    // The icon once in ink over copies shifted by a pixel in the halo colour.
    if (c.icon != IconKind::None) {
      for (const auto& s : ui::icon_shapes(c.icon, slot.box, kInk)) EXPECT_TRUE(painted(rig, s));
      // Only one of the halo copies is checked, the one down and to the left. A shift of 0.7 each
      // way is about one pixel along the diagonal.
      for (const auto& s : ui::icon_shapes(c.icon, shifted(slot.box, -0.7f, 0.7f), kHalo)) EXPECT_TRUE(painted(rig, s));
    } else {
      // The glyph is centred in the box by taking half its extent from the box's centre, so the
      // extent must be measured at the size it is drawn in, 16.
      const base::Point e = ui::text_extent(c.glyph, 16);
      const base::Point m = ui::center(slot.box);
      EXPECT_TRUE(painted(rig, {toolkit::TextShape{{m.x - e.x / 2, m.y - e.y / 2}, c.glyph, 16, kInk}}));
      EXPECT_TRUE(painted(rig, {toolkit::TextShape{{m.x - e.x / 2 + 1, m.y - e.y / 2}, c.glyph, 16, kHalo}}));
    }
    // The level arm of the cross, 7 long and centred on the pointer, stands for the whole. The
    // comparison works both ways: the pencil and the mover must not have it.
    const toolkit::Shape cross{toolkit::LineShape{{q.x - 3.5f, q.y}, {q.x + 3.5f, q.y}, {1.0f, kInk}}};
    EXPECT_EQ(painted(rig, cross), c.crosshair);
  }
}

TEST(ToolBadge, OffLeavesTheRing) {
  CanvasRig rig;
  rig.tool(Tool::Pen);
  rig.state.history.config.tool_cursor = false;
  const base::Point p = rig.at(0.5f, 0.6f);
  rig.frame({toolkit::PointerMoved{p}});
  rig.frame();
  // A frame number other than the current one means that no badge was drawn now.
  EXPECT_NE(app::record_of<records::ToolState>(rig.state).cursor_badge.frame, ImGui::GetFrameCount());
  const auto& shapes = rig.runner.context().shapes();
  // Any circle at the pointer will do, whatever its radius. The small tolerance is needed because
  // the GUI rounds the pointer's position.
  EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) {
    const auto* circle = std::get_if<toolkit::CircleShape>(&s.shape.kind);
    return circle && std::abs(circle->center.x - p.x) < 1e-3f && std::abs(circle->center.y - p.y) < 1e-3f;
  }));
}

// The notation tool with a sign held shows, at the pointer, the sign as its
// stamp will be drawn there: the same glyph, font and size, translucent.
TEST(NotationGhost, ShowsTheHeldSignAsItsStampWillLook) {
  for (const auto symbol : {core::NotationSymbol::Fermata, core::NotationSymbol::Trill, core::NotationSymbol::Sharp}) {
    const std::string glyph(core::notation_symbol_info(symbol).glyph);
    SCOPED_TRACE(glyph);
    // A zoom other than 1 matters here: if only the ghost or only the stamp followed the scale,
    // their sizes would agree at 1 and differ at 0.6.
    CanvasRig rig(0.6f);
    rig.tool(Tool::NotationStamp);
    auto& remembered = app::record_of<records::ToolState>(rig.state).remembered;
    remembered.zelk_size = 20;
    // Fully opaque, so the alpha of 210 checked below can only come from the ghost.
    remembered.zelk_color = {20, 40, 160, 255};
    app::record_of<records::ToolbarState>(rig.state).notation_armed = static_cast<std::uint8_t>(symbol);
    const base::Point p = rig.at(0.5f, 0.4f);
    rig.frame({toolkit::PointerMoved{p}});
    rig.frame();
    // Reads the latest frame each time it is called and returns copies, so the ghost's shape is
    // still there to compare after later frames have replaced the context's shapes.
    const auto painted_glyphs = [&] {
      std::vector<toolkit::TextShape> out;
      for (const auto& s : rig.runner.context().shapes())
        if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == glyph) out.push_back(*t);
      return out;
    };
    const auto ghosts = painted_glyphs();
    ASSERT_EQ(ghosts.size(), 1u) << "the ghost, in the stamp's glyph";
    EXPECT_EQ(ghosts[0].color.a, 210);
    // Tapped at the very point where the ghost was shown, so ghost and stamp should lie on top of
    // each other.
    rig.tap(p);
    // The stamp has the same glyph as the ghost, so the pointer has to leave before counting. On a
    // page 360 wide at this zoom, 200 to the right of the middle is past the edge.
    rig.frame({toolkit::PointerMoved{{p.x + 200, p.y + 200}}});
    rig.frame();
    const auto stamps = painted_glyphs();
    ASSERT_EQ(stamps.size(), 1u) << "the stamp, the pointer moved away";
    EXPECT_FLOAT_EQ(ghosts[0].size, stamps[0].size) << "the ghost at the stamp's size";
    EXPECT_NEAR(ghosts[0].pos.x, stamps[0].pos.x, 1.0f);
    EXPECT_NEAR(ghosts[0].pos.y, stamps[0].pos.y, 1.0f);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
