// Metric rulers on the page and the previews of the ruler and guide tools in
// headless frames: the layout's places at zoom 1 and 2 and in a quarter
// turn, its colours, the selection rings, the rectangle kept for the rhythm
// editor, and which drags show a preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/metric_ruler.hpp"
#include "tolvarine/client/paint/ruler_layout.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/tools/tool.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::paint::all_of;
using tolvarine::client::paint::expect_near;
using tolvarine::client::paint::PaintRig;
using tolvarine::client::paint::shape_as;
using V = core::MarkupVariant;

namespace tolvarine::client::paint {

namespace {

constexpr Color kBlue{30, 144, 255, 255};
constexpr Color kGrey{196, 187, 181, 255};

// The page keeps 400 by 600 page points at every zoom.
struct Rig : PaintRig {
  // At zoom 2 the page spans 100 to 900 across and 50 to 1250 down, so a stored fraction f lands
  // at x = 100 + 400 * zoom * f. The clip equals the page, so the clip takes nothing off it. The
  // font definitions go into the runner's context before the first frame, which the glyph tests
  // rely on.
  explicit Rig(float zoom = 1) {
    ui::install_font_definitions(runner.context());
    input.zoom = zoom;
    input.page_rect = input.clip_rect = {100, 50, 100 + 400 * zoom, 50 + 600 * zoom};
  }
  void select(V variant, std::string id) {
    app::record_of<records::ToolState>(state).selection = core::MarkupKind{variant, std::move(id), 0};
  }
  // Stores the rhythm apart from its ruler, as record bytes under the ruler's id in a map of its
  // own. The write has to be over before the rig paints, because a frame painted during an open
  // write shows no markup.
  void put_rhythm(const std::string& id, const core::CustomRhythm& rhythm) {
    auto& doc = *state.document.markup_doc;
    auto map = doc.get_or_create_map(core::markup_maps::metric_ruler_rhythms);
    auto txn = doc.write();
    map.insert(txn, id, crdt::Value::bytes(core::to_record_bytes(rhythm)));
    txn.commit();
  }
};

// Four quarter beats, drawn right to left over a quarter of the page, its
// end lower than its start.
core::MetricRulerData ruler(std::string id = "r") {
  core::MetricRulerData r;
  r.id = std::move(id);
  r.author = "ann";
  // The start lies right of the end, so the tests see the layout sort the two. The length comes
  // from the horizontal distance alone: (0.5 - 0.25) * 400 = 100 page points, and the end's 0.9
  // plays no part.
  r.start = {0.5f, 0.5f};
  r.end = {0.25f, 0.9f};
  // Sets the height of a beat's line in page points: 12 at zoom 1, 24 at zoom 2.
  r.size = 12;
  r.config.num_beats = 4;
  r.color = {0, 0, 255, 255};
  return r;
}

// Reads what the last painted frame left in the context, so call it after paint(). It is empty
// when that frame kept no rectangle.
std::optional<base::Rect> kept_anchor(Rig& rig) { return paint::rhythm_editor_anchor(rig.runner.context()); }

}  // namespace

// Selecting one part of the ruler, here its end, is enough to bring up the rings of both ends.
TEST(MetricRulerPainting, LayoutAtTheRulersOriginAndZoom) {
  for (float z : {1.0f, 2.0f}) {
    Rig rig(z);
    rig.put(ruler());
    rig.select(V::MetricRulerEnd, "r");
    const FrameShapes& shapes = rig.paint();
    const auto lines = all_of<LineShape>(shapes);
    // One base line comes first, then a line at each beat border: four beats have five borders,
    // counting both ends.
    ASSERT_EQ(lines.size(), 1u + 5) << z;
    // Left end at the smaller x, level at the start's height, 100 page points long.
    const base::Point o{100 + 100 * z, 50 + 300 * z};
    expect_near(lines[0].a, o);
    expect_near(lines[0].b, {o.x + 100 * z, o.y});
    EXPECT_FLOAT_EQ(lines[0].stroke.width, z);
    EXPECT_EQ(lines[0].stroke.color, kGrey);
    // Index 2 is the second border, one beat in: 100 page points over 4 beats gives 25. The line
    // rises from the base, so its far end has the smaller y.
    expect_near(lines[2].a, {o.x + 25 * z, o.y});
    expect_near(lines[2].b, {o.x + 25 * z, o.y - 12 * z});
    EXPECT_FLOAT_EQ(lines[2].stroke.width, 1.5f * z);
    EXPECT_EQ(lines[2].stroke.color, (Color{0, 0, 255, 255}));
    // The rings keep their screen size.
    const auto rings = all_of<CircleShape>(shapes);
    ASSERT_EQ(rings.size(), 2u);
    // Rings come in stored order, start then end, while the base line runs from left to right. The
    // end's ring sits on the levelled base line and not at the stored height of 0.9.
    expect_near(rings[0].center, {100 + 200 * z, o.y});
    expect_near(rings[1].center, o);
    EXPECT_FLOAT_EQ(rings[0].radius, 6);
    EXPECT_FLOAT_EQ(rings[0].stroke.width, 2);
    EXPECT_EQ(rings[0].stroke.color, kBlue);
  }
}

TEST(MetricRulerPainting, QuarterTurn) {
  Rig rig;
  auto r = ruler();
  // One turn takes (x, y) to (1 - y, x). On the page both ends share x = 0.2, so the ruler would
  // have no width there; it gains its width of 0.25 only if the points are turned before the
  // layout is measured.
  r.start = {0.2f, 0.3f}, r.end = {0.2f, 0.55f};  // (0.7, 0.2) and (0.45, 0.2) in the view
  rig.put(r);
  rig.rotation = 1;
  const auto lines = all_of<LineShape>(rig.paint());
  ASSERT_FALSE(lines.empty());
  // The turned end, at 0.45, is the left one, so the base line starts from it: (280, 170) to (380,
  // 170).
  expect_near(lines[0].a, {100 + 0.45f * 400, 50 + 0.2f * 600});
  expect_near(lines[0].b, {100 + 0.7f * 400, 50 + 0.2f * 600});
}

// A selected ruler, by whichever part, decides before the remembered id does; a selection of
// another kind leaves the remembered id in force. The ruler so chosen must also have a stored
// rhythm, or no rectangle is kept.
TEST(MetricRulerPainting, RhythmGlyphsAndTheEditorsAnchor) {
  struct Case {
    const char* what;
    bool rhythm;
    std::optional<std::pair<V, std::string>> selection;
    // Goes into the paint state as the id of the ruler whose rhythm is being edited.
    std::optional<std::string> remembered;
    bool kept;
  } cases[] = {
      {"the selected ruler with a rhythm", true, std::pair{V::MetricRuler, std::string("r")}, std::nullopt, true},
      {"the remembered ruler", true, std::nullopt, "r", true},
      {"another ruler selected", true, std::pair{V::MetricRulerStart, std::string("other")}, "r", false},
      {"a selection of another kind", true, std::pair{V::Barre, std::string("b")}, "r", true},
      {"no rhythm", false, std::pair{V::MetricRuler, std::string("r")}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    Rig rig(2);
    rig.put(ruler());
    // An empty rhythm still counts as one once it is stored: it is the entry in the map that
    // switches the rails on.
    if (c.rhythm) rig.put_rhythm("r", {});
    if (c.selection) rig.select(c.selection->first, c.selection->second);
    app::record_of<records::PaintState>(rig.state).rhythm_editor_ruler_id = c.remembered;
    const FrameShapes& shapes = rig.paint();
    // The empty rhythm's bottom rail holds the four beats as music glyphs.
    int glyphs = 0;
    // The comparison adds 1 for a glyph of the music font and 0 for other text, so plain labels do
    // not disturb the count.
    for (const auto& t : all_of<TextShape>(shapes)) glyphs += t.family == "smufl";
    EXPECT_EQ(glyphs, c.rhythm ? 4 : 0) << c.what;
    const auto anchor = kept_anchor(rig);
    EXPECT_EQ(anchor.has_value(), c.kept) << c.what;
    if (anchor) {
      // At zoom 2 the ruler starts at (300, 650) and is 200 wide. The rectangle reaches 57 page
      // points above the base line and 39 below it, so it runs from 536 to 728.
      EXPECT_EQ(*anchor, (base::Rect{300, 650 - 57 * 2, 500, 650 + 39 * 2})) << c.what;
    }
  }
}

TEST(MetricRulerPainting, BeamOverridesWithoutRhythmChangeNothing) {
  Rig plain, overridden;
  plain.put(ruler());
  overridden.put(ruler());
  auto& doc = *overridden.state.document.markup_doc;
  auto map = doc.get_or_create_map(core::markup_maps::metric_ruler_beams);
  {
    // The braces end the write before the frames below are painted.
    auto txn = doc.write();
    map.insert(txn, "r", crdt::Value::bytes(core::to_record_bytes(core::BeamOverrides{{{1680, true}}, {}})));
    txn.commit();
  }
  EXPECT_EQ(all_of<LineShape>(plain.paint()), all_of<LineShape>(overridden.paint()));
  // Looks at the frame painted in the line above, so the two checks have to stay in this order.
  EXPECT_TRUE(all_of<TextShape>(overridden.runner.context().shapes()).empty());
}

TEST(RulerLayoutPainting, ScaleTintsAndRectangle) {
  Rig rig;
  core::RulerLayout layout;
  // With origin (10, 20) and scale 2 the segment's ends go to (10 + 1 * 2, 20 + 2 * 2) = (12, 24)
  // and (10 + 3 * 2, 20 + 4 * 2) = (16, 28), and its width of 0.5 becomes 1.
  layout.segments.push_back({1, 2, 3, 4, 0.5f, 5});
  layout.labels.push_back({"7", 10, 0, 6, false, false, 5});
  layout.top = -3;
  layout.bottom = 4;
  base::Rect rect, empty;
  rig.runner.frame_of([&](Context& context) {
    // The painter draws into a window's draw list, so a window has to be open around both calls.
    ImGui::Begin("w");
    empty = paint::paint_ruler_layout(context, ImGui::GetWindowDrawList(), {10, 20}, 50, {}, {}, 2);
    rect = paint::paint_ruler_layout(context, ImGui::GetWindowDrawList(), {10, 20}, 50, layout, {1, 2, 3, 255}, 2);
    ImGui::End();
  });
  // An empty layout still returns its full width, 50 * 2 = 100, but no height, and adds no shape:
  // the two shapes counted below both come from the second call.
  EXPECT_EQ(empty, (base::Rect{10, 20, 110, 20}));
  // Top and bottom are offsets from the origin: 20 - 3 * 2 = 14 and 20 + 4 * 2 = 28.
  EXPECT_EQ(rect, (base::Rect{10, 14, 110, 28}));
  const FrameShapes& shapes = rig.runner.context().shapes();
  ASSERT_EQ(shapes.size(), 2u);
  const auto& line = *shape_as<LineShape>(shapes[0]);
  EXPECT_EQ(line.a, (base::Point{12, 24}));
  EXPECT_EQ(line.b, (base::Point{16, 28}));
  EXPECT_FLOAT_EQ(line.stroke.width, 1);
  EXPECT_EQ(line.stroke.color, (Color{220, 20, 60, 255}));  // a tint above 4 is crimson on a segment
  const auto& text = *shape_as<TextShape>(shapes[1]);
  EXPECT_FLOAT_EQ(text.size, 12);
  EXPECT_EQ(text.color, kGrey);  // and grey on a text
  // Centred under its point by its ink.
  const auto ink = rig.runner.context().lay_out_text("7", 12).ink;
  // The label's x of 10 lands at 10 + 10 * 2 = 30, and its y of 0 at 20. The text's position is
  // the origin of its layout, so the ink's own offsets are added before comparing.
  EXPECT_NEAR(text.pos.x + (ink.left + ink.right) / 2, 30, 1e-3);
  EXPECT_NEAR(text.pos.y + ink.top, 20, 1e-3);
}

TEST(ToolPreviews, RulersAndGuides) {
  using core::Tool;
  const records::ToolDrag short_drag{{{0, {0.5f, 0.5f}}}, {{0, {0.505f, 0.5f}}}};  // 2 page points
  const records::ToolDrag long_drag{{{0, {0.5f, 0.5f}}}, {{0, {0.8f, 0.6f}}}};
  struct Case {
    const char* what;
    Tool tool;
    // A pointer to a member lets one table say which of the paint state's drags a case fills; the
    // others stay empty.
    records::ToolDrag records::PaintState::*drag;
    records::ToolDrag value;
    bool shown;
  } cases[] = {
      {"a shift guide under 6 page points", Tool::ShiftGuide, &records::PaintState::violin_guide_drag, short_drag,
       false},
      {"a shift guide", Tool::ShiftGuide, &records::PaintState::violin_guide_drag, long_drag, true},
      {"a short bow ruler is laid 0.2 wide", Tool::BowDivisionRuler, &records::PaintState::violin_guide_drag,
       short_drag, true},
      {"a violin guide while another tool is active", Tool::Pen, &records::PaintState::violin_guide_drag, long_drag,
       false},
      {"a short substitution guide", Tool::PianoSubstitutionGuide, &records::PaintState::piano_guide_drag, short_drag,
       false},
      {"a short pedal line", Tool::PianoPedalLine, &records::PaintState::piano_guide_drag, short_drag, true},
      {"a hand distribution guide", Tool::HandDistributionGuide, &records::PaintState::piano_guide_drag, long_drag,
       true},
      {"a short hairpin", Tool::HairpinGuide, &records::PaintState::hairpin_drag, short_drag, false},
      {"a hairpin", Tool::HairpinGuide, &records::PaintState::hairpin_drag, long_drag, true},
      {"a hairpin drag on another page",
       Tool::HairpinGuide,
       &records::PaintState::hairpin_drag,
       {{{0, {0.5f, 0.5f}}}, {{1, {0.8f, 0.6f}}}},
       false},
      {"a ruler whatever the tool", Tool::Pen, &records::PaintState::metric_ruler_drag, long_drag, true},
  };
  for (const auto& c : cases) {
    Rig rig;
    app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(c.tool);
    app::record_of<records::PaintState>(rig.state).*c.drag = c.value;
    // A page without markup still yields one shape, the empty highlighter slot, so a preview shows
    // as a count above 1.
    EXPECT_EQ(rig.paint().size() > 1, c.shown) << c.what;
  }
}

TEST(ToolPreviews, RulerLength) {
  for (float z : {1.0f, 2.0f}) {
    Rig rig(z);
    // The preview takes its beats from the last used configuration, as a drag carries only its
    // points. Four beats in eighths give 8 parts and so 9 borders, which with the base line makes
    // the ten lines expected below.
    rig.state.history.config.last_metric_ruler_config = {
        4, core::Subdivision::Eighth, std::nullopt, false, false, std::nullopt};
    // Less than 10 page points from the start: 0.2 of the page.
    app::record_of<records::PaintState>(rig.state).metric_ruler_drag = {{{0, {0.5f, 0.5f}}}, {{0, {0.52f, 0.7f}}}};
    const auto lines = all_of<LineShape>(rig.paint());
    ASSERT_EQ(lines.size(), 1u + 9);
    expect_near(lines[0].a, {100 + 200 * z, 50 + 300 * z});
    expect_near(lines[0].b, {100 + 280 * z, 50 + 300 * z});
    EXPECT_TRUE(all_of<CircleShape>(rig.runner.context().shapes()).empty());
  }
  // In custom-rhythm mode the empty rhythm's two rails.
  Rig custom;
  app::record_of<records::ToolState>(custom.state).ranges.ruler_custom_rhythm = true;
  app::record_of<records::PaintState>(custom.state).metric_ruler_drag = {{{0, {0.1f, 0.5f}}}, {{0, {0.6f, 0.5f}}}};
  int glyphs = 0;
  for (const auto& t : all_of<TextShape>(custom.paint())) glyphs += t.family == "smufl";
  EXPECT_EQ(glyphs, 4);
  // A preview has no stored ruler behind it, so it leaves no rectangle for the editor even though
  // it shows a rhythm.
  EXPECT_FALSE(kept_anchor(custom));
}

}  // namespace tolvarine::client::paint
