// The page markup painter in headless frames: records stored in a real
// markup document are painted over one page and the frame's shapes checked:
// layer order, places at zoom 1 and 2 and in each quarter turn, colours,
// the visibility rules, live ink, selection marks and the highlighter layer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "paint_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/ink.hpp"
#include "tolvarine/client/paint/ink_text.hpp"
#include "tolvarine/client/paint/label_runs.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "toolkit/tessellate.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
using tolvarine::client::paint::expect_near;
using tolvarine::client::paint::id_made_at;
using tolvarine::client::paint::kinds;
using tolvarine::client::paint::PaintRig;
using tolvarine::client::paint::shape_as;

namespace tolvarine::client::paint {

namespace {

// The defaults give an opaque blue stroke by ann on page 0. The thickness is in page points and
// also picks the layer: from 6 up a stroke is highlighter ink and goes into the slot under the
// other marks.
core::StrokeData stroke(std::string id, std::vector<base::Point> points, float thickness,
                        core::Color color = {0, 0, 255, 255}, std::uint16_t page = 0, std::string author = "ann") {
  // The record's order differs from the parameters': author and page come right after the id, and
  // the thickness comes last.
  return {std::move(id), std::move(author), page, std::move(points), color, thickness};
}

// Milliseconds of the wall clock since the epoch, the same scale as the times put into ids and the
// timeline's position.
std::uint64_t now_ms() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

}  // namespace

// Half-transparent channels are turned to linear light, multiplied by alpha and turned back. For
// 255 at alpha 128 the linear value is 128 / 255 = 0.502, which encodes to 188; multiplying the
// stored byte directly would give 128.
TEST(PaintColor, AlphaRulesAndLinearLightPremultiplication) {
  struct Case {
    core::Color stored;
    Color want;
  };
  const std::vector<Case> cases = {
      {{200, 100, 50, 0}, {0, 0, 0, 0}},           // fully transparent whatever the channels
      {{200, 100, 50, 255}, {200, 100, 50, 255}},  // opaque keeps them exactly
      {{255, 0, 10, 128}, {188, 0, 5, 128}},       // 1.0 and 0 in linear light; 10 on the linear toe
      {{128, 64, 255, 64}, {66, 30, 137, 64}},
  };
  for (const auto& c : cases) EXPECT_EQ(paint::paint_color(c.stored), c.want);
}

// The zoom is the rectangle's width over the page's width as the view shows it, 600 / 300 = 2, or
// 800 / 400 = 2 once turned. A zero width on either side gives 1, so callers never get a zero or
// infinite zoom from these inputs.
TEST(PageZoom, WidthOverPagePointsOrOne) {
  EXPECT_FLOAT_EQ(paint::page_zoom({0, 0, 600, 800}, {300, 400}, 0), 2.0f);
  EXPECT_FLOAT_EQ(paint::page_zoom({0, 0, 800, 600}, {300, 400}, 1), 2.0f);  // turned: the height is across
  EXPECT_FLOAT_EQ(paint::page_zoom({0, 0, 600, 800}, {0, 400}, 0), 1.0f);
  EXPECT_FLOAT_EQ(paint::page_zoom({0, 0, 0, 800}, {300, 400}, 0), 1.0f);
}

// The records are stored in an order unlike the painted one, so the result can come only from the
// layer table. The path near the end is the selection mark of the voice highlight, drawn apart
// from its band in the slot.
TEST(PageMarkup, LayersComeInTheTableOrderOverTheHighlighterSlot) {
  PaintRig rig;
  rig.put(core::LigadoData{"lig", "ann", 0, {0.1f, 0.1f}, {0.3f, 0.1f}, 0.0f, "", {0, 0, 0, 255}, 1, 10});
  rig.put(core::VoiceHighlightData{"vh", "ann", 0, {{0.2f, 0.2f}, {0.4f, 0.2f}}, 1, 9, {255, 0, 0, 128}});
  rig.put(core::BarreData{"bar", "ann", 0, {0.5f, 0.5f}, {0.5125f, 0.5f}, "", {0, 0, 0, 255}, 1});
  rig.put(core::TextData{"txt", "ann", 0, {0.5f, 0.5f}, "Hi", {0, 0, 0, 255}, 12});
  rig.put(stroke("thin", {{0.1f, 0.1f}, {0.2f, 0.2f}}, 2));
  // At 12 thick this stroke joins the voice highlight in the slot, which is why the frame has a
  // single group for strokes, the thin one's.
  rig.put(stroke("wide", {{0.1f, 0.3f}, {0.6f, 0.3f}}, 12, {255, 230, 0, 128}));
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::VoiceHighlight, "vh"};
  const auto& shapes = rig.paint();
  // The slot holds the highlighter mesh although both items came later;
  // the barre is 5 points long: one dash.
  EXPECT_EQ(kinds(shapes), "multiply group text line path curve");
  const auto* layer = shape_as<MultiplyShape>(shapes[0]);
  ASSERT_NE(layer, nullptr);
  EXPECT_FALSE(layer->mesh->vertices.empty());
  // Every shape is clipped to the page within the window.
  for (const auto& s : shapes) {
    EXPECT_EQ(s.clip, shapes[0].clip);
    EXPECT_EQ(s.clip.left, 100);
    EXPECT_EQ(s.clip.top, 50);
    EXPECT_EQ(s.clip.right, 500);
    // The page runs down to 650 but the board ends at 600, so the clip's bottom is bounded by the
    // board and not by the page.
    EXPECT_LE(s.clip.bottom, 600);
  }
}

// The turns take (x, y) to (1 - y, x), (1 - x, 1 - y) and (y, 1 - x). For (0.2, 0.3) that gives
// (0.7, 0.2), (0.8, 0.7) and (0.3, 0.8).
TEST(PageMarkup, PointsLandOnThePageAtEachZoomAndQuarterTurn) {
  struct Case {
    std::uint8_t turns;
    float zoom;
    base::Point view;  // (0.2, 0.3) as the view shows it
  };
  const std::vector<Case> cases = {
      {0, 1, {0.2f, 0.3f}}, {1, 1, {0.7f, 0.2f}}, {2, 2, {0.8f, 0.7f}}, {3, 2, {0.3f, 0.8f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.turns));
    PaintRig rig;
    rig.put(stroke("dot", {{0.2f, 0.3f}}, 4));
    rig.rotation = c.turns;
    // The page rectangle stays 400 by 600 here, so the zoom alters the ink's size and not its
    // place: a thickness of 4 gives a radius of 2 at zoom 1 and 4 at zoom 2.
    rig.input.zoom = c.zoom;
    const auto& shapes = rig.paint();
    // Without highlighter ink the kept slot stays an empty group.
    ASSERT_EQ(kinds(shapes), "group group");
    EXPECT_TRUE(shape_as<CompositeShape>(shapes[0])->shapes.empty());
    const auto* group = shape_as<CompositeShape>(shapes[1]);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->shapes.size(), 1u);
    const auto& disc = std::get<CircleShape>(group->shapes[0].kind);
    EXPECT_NEAR(disc.center.x, 100 + c.view.x * 400, 1e-3);
    EXPECT_NEAR(disc.center.y, 50 + c.view.y * 600, 1e-3);
    EXPECT_FLOAT_EQ(disc.radius, 2 * c.zoom);
    EXPECT_EQ(disc.fill, (Color{0, 0, 255, 255}));
  }
}

TEST(PageMarkup, VisibilityRules) {
  // The clock is read once, so the ids and the timeline's position below are measured from the
  // same moment.
  const std::uint64_t now = now_ms();
  const std::string fresh = id_made_at(now - 60'000, "x-");
  // Forty days lie beyond the 30-day border. They come to 3,456,000,000 milliseconds, more than a
  // 32-bit int holds, hence the ull on the first factor.
  const std::string old = id_made_at(now - 40ull * 86'400'000, "x-");
  struct Case {
    const char* name;
    std::string id, author;
    // May be empty, as in the first case, so it is tested before it is called.
    std::function<void(app::AppState&)> set;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"anyone's mark", "plain", "bob", {}, true},
      {"a private comment id by its author", "secret", "me",
       [](auto& s) { s.document.markup.private_comments.insert("secret"); }, true},
      {"a private comment id by another", "secret", "bob",
       [](auto& s) { s.document.markup.private_comments.insert("secret"); }, false},
      {"a private comment id with a blank user", "secret", "  ",
       [](auto& s) {
         s.document.markup.private_comments.insert("secret");
         // User and author are both two spaces here and would match as plain text. A blank name
         // owns nothing, so the private mark stays hidden.
         s.history.config.username = "  ";
       },
       false},
      {"a blocked author written loosely", "plain", "  @Bob ",
       [](auto& s) { s.history.config.blocked_users = {"bob"}; }, false},
      {"a blocked entry with capitals never matches", "plain", "bob",
       [](auto& s) { s.history.config.blocked_users = {"Bob"}; }, true},
      {"mine only hides others", "plain", "bob",
       [](auto& s) { app::record_of<records::PaintState>(s).view_scope = core::ScoreViewScope::Mine; }, false},
      {"mine only keeps mine", "plain", "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_scope = core::ScoreViewScope::Mine; }, true},
      {"clean score hides all", "plain", "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_scope = core::ScoreViewScope::Clean; }, false},
      {"today hides an id without a time", "plain", "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_recency = core::RecencyFilter::Today; }, false},
      {"today keeps a fresh id", fresh, "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_recency = core::RecencyFilter::Today; }, true},
      {"older than 30 days keeps an id without a time", "plain", "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_recency = core::RecencyFilter::Archive; }, true},
      {"older than 30 days hides a fresh id", fresh, "me",
       [](auto& s) { app::record_of<records::PaintState>(s).view_recency = core::RecencyFilter::Archive; }, false},
      {"the timeline hides what came after its place", fresh, "me",
       [&](auto& s) {
         app::record_of<timeline::TimelineState>(s).open = true;
         // The position is one hour back: the fresh id, a minute old, falls after it and is
         // hidden, while the id of 40 days ago falls before it and stays.
         app::record_of<timeline::TimelineState>(s).position = now - 3'600'000;
       },
       false},
      {"the timeline keeps what came before", old, "me",
       [&](auto& s) {
         app::record_of<timeline::TimelineState>(s).open = true;
         app::record_of<timeline::TimelineState>(s).position = now - 3'600'000;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PaintRig rig;
    // Set before the case's own change, so that a case can replace the name, as the blank user
    // does.
    rig.state.history.config.username = "me";
    if (c.set) c.set(rig.state);
    EXPECT_EQ(paint::markup_is_visible(rig.state, c.id, c.author), c.shown);
    // The painter asks the same: the stroke is drawn or not.
    rig.put(stroke(c.id, {{0.5f, 0.5f}}, 2, {0, 0, 0, 255}, 0, c.author));
    // The highlighter slot accounts for one shape, and a visible stroke adds its group.
    EXPECT_EQ(rig.paint().size(), c.shown ? 2u : 1u);
  }
}

TEST(PageMarkup, RecordsOfOtherPagesAreNotDrawn) {
  PaintRig rig;
  rig.put(stroke("p1", {{0.5f, 0.5f}}, 2, {0, 0, 0, 255}, 1));
  // At 9 thick this stroke would fill the highlighter slot if it leaked onto page 1, turning the
  // first group into a multiply shape. The two strokes thus cover both layers.
  rig.put(stroke("p0", {{0.5f, 0.5f}}, 9, {0, 0, 0, 255}, 0));
  rig.input.page_index = 1;
  const auto& shapes = rig.paint();
  EXPECT_EQ(kinds(shapes), "group group");
}

TEST(InkStrokes, ThickStrokesGoUnderAndTheLiveCopyIsDrawnOnce) {
  PaintRig rig;
  // Makes the slot hold its ink as plain circles and paths in place of one mesh, so sizes and
  // places can be read off directly.
  app::record_of<records::PaintState>(rig.state).highlighter_plain_shapes = true;
  rig.put(stroke("six", {{0.25f, 0.5f}}, 6.0f));
  rig.put(stroke("almost", {{0.5f, 0.5f}}, 5.99f));
  rig.put(stroke("live", {{0.75f, 0.5f}, {0.8f, 0.5f}}, 2));
  // The live stroke bears the id of a stored one, and that match is what keeps the stored copy
  // from being drawn beside it.
  app::record_of<records::ToolState>(rig.state).live_stroke = core::StrokeData{
      "live", "", 0, {{0.75f, 0.5f}, {0.75f, 0.6f}}, {255, 0, 0, 255}, 3};
  rig.input.zoom = 2;
  const auto& shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group group group");
  // Exactly 6.0 is highlighter ink: a dot of diameter 6 x zoom in the slot.
  const auto& slot = shape_as<CompositeShape>(shapes[0])->shapes;
  ASSERT_EQ(slot.size(), 1u);
  EXPECT_FLOAT_EQ(std::get<CircleShape>(slot[0].kind).radius, 6.0f);
  EXPECT_FLOAT_EQ(std::get<CircleShape>(slot[0].kind).center.x, 200.0f);
  // 5.99 is drawn in place; the stored copy of the live stroke is not, the
  // live one is (red, one run of two points and two caps).
  EXPECT_FLOAT_EQ(std::get<CircleShape>(shape_as<CompositeShape>(shapes[1])->shapes[0].kind).center.x, 300.0f);
  const auto& live = shape_as<CompositeShape>(shapes[2])->shapes;
  ASSERT_EQ(live.size(), 3u);
  const auto& run = std::get<PathShape>(live[0].kind);
  // The page rectangle is not enlarged by the zoom here: 100 + 0.75 * 400 = 400, and 50 + 0.5 *
  // 600 = 350 down to 410. The width does follow the zoom, 3 * 2 = 6.
  EXPECT_EQ(run.points, (std::vector<base::Point>{{400, 350}, {400, 410}}));
  EXPECT_EQ(run.stroke, (Stroke{6.0f, {255, 0, 0, 255}}));
  // A live stroke on another page is not drawn here.
  app::record_of<records::ToolState>(rig.state).live_stroke->page_index = 3;
  EXPECT_EQ(kinds(rig.paint()), "group group");
}

// A sharp corner ends one path and begins the next, and a disc of half the stroke's width at each
// point rounds the joint and the ends. Points lying close together shrink to one disc at the first
// of them.
TEST(InkStrokes, ShapesOfARightAngleAndOfADot) {
  const Color ink{10, 20, 30, 255};
  const auto corner = paint::ink_stroke_shapes({{0, 0}, {10, 0}, {10, 10}}, 2, ink);
  ASSERT_EQ(corner.size(), 5u);  // two paths sharing the corner, then three discs
  EXPECT_EQ(std::get<PathShape>(corner[0].kind).points, (std::vector<base::Point>{{0, 0}, {10, 0}}));
  EXPECT_EQ(std::get<PathShape>(corner[1].kind).points, (std::vector<base::Point>{{10, 0}, {10, 10}}));
  EXPECT_EQ(std::get<CircleShape>(corner[3].kind), (CircleShape{{10, 0}, 1, ink, {}}));
  // The two points are 0.4 apart with a width of 1, so the stroke becomes a dot of radius 0.5 at
  // (5, 5). An empty list gives no shapes at all.
  const auto dot = paint::ink_stroke_shapes({{5, 5}, {5.4f, 5}}, 1, ink);
  ASSERT_EQ(dot.size(), 1u);
  EXPECT_EQ(std::get<CircleShape>(dot[0].kind), (CircleShape{{5, 5}, 0.5f, ink, {}}));
  EXPECT_TRUE(paint::ink_stroke_shapes({}, 1, ink).empty());
}

TEST(TextBoxes, SelectionFrameDirectionAndTheOpenField) {
  PaintRig rig;
  rig.input.zoom = 2;
  // The frame's box is reckoned and not measured: 0.6 of the size per character of the longest
  // row, 0.6 * 10 * 5 * 2 = 60, and 1.2 of the size per row, 1.2 * 10 * 2 * 2 = 48. A margin of 2
  // goes round it.
  rig.put(core::TextData{"t1", "ann", 0, {0.25f, 0.5f}, "abc\nhello", {0, 0, 0, 255}, 10});
  rig.put(core::TextData{"t2", "ann", 0, {0.5f, 0.25f}, "Bar 12 \u05D0", {0, 0, 0, 255}, 10});
  rig.put(core::TextData{"t3", "ann", 0, {0.5f, 0.75f}, "open", {0, 0, 0, 255}, 10});
  // The text open in the editing field is left out by the painter, so t3 adds no shape and two
  // texts remain.
  app::record_of<records::PaintState>(rig.state).editing_text_id = "t3";
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::Text, "t1"};
  const auto& shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group rect text text");
  // 2 + 60 + 2 wide and 2 + 48 + 2 high, under the text.
  const auto& frame = *shape_as<RectShape>(shapes[1]);
  EXPECT_EQ(frame.rect, (base::Rect{198, 348, 262, 400}));
  EXPECT_EQ(frame.stroke, (Stroke{2.0f, paint::kSelectionColor}));
  EXPECT_EQ(frame.fill.a, 0);
  EXPECT_EQ(shape_as<TextShape>(shapes[2])->pos, (base::Point{200, 350}));
  EXPECT_FLOAT_EQ(shape_as<TextShape>(shapes[2])->size, 20.0f);
  // Right to left: the drawn text ends at the box's right edge, 0.6 x 10 x 8 x 2 on.
  const auto& rtl = *shape_as<TextShape>(shapes[3]);
  EXPECT_EQ(rtl.text, "Bar 12 \u05D0");  // one Hebrew letter at the end keeps the order
  // The box's width is an estimate, while the drawn text has its measured width. The text
  // therefore starts at 396 less that width, and not at the box's left edge of 300.
  const float drawn = rig.runner.context().lay_out_text(rtl.text, 20).layout.width();
  EXPECT_NEAR(rtl.pos.x + drawn, 300 + 96, 1e-3);
  EXPECT_FLOAT_EQ(rtl.pos.y, 200);
}

// After a half turn the anchor (0.1, 0.1) stands at (0.9, 0.9), and the turned point is still
// where the text's drawing position goes: (460, 590).
TEST(TextBoxes, AnchorTurnsWithTheView) {
  PaintRig rig;
  rig.rotation = 2;
  rig.put(core::TextData{"t", "ann", 0, {0.1f, 0.1f}, "x", {0, 0, 0, 255}, 10});
  const auto& shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group text");
  EXPECT_NEAR(shape_as<TextShape>(shapes[1])->pos.x, 100 + 0.9f * 400, 1e-3);
  EXPECT_NEAR(shape_as<TextShape>(shapes[1])->pos.y, 50 + 0.9f * 600, 1e-3);
}

// Dashes are 5 long with gaps of 3, counted from the start towards the end, so one begins every 8
// points. The last is cut at the end, as 16 to 20 shows, and a length of exactly 16 begins no
// third dash.
TEST(Barres, DashesLabelAndHandles) {
  struct Case {
    float length;
    // Distances from the barre's start at x = 300, growing to the left.
    std::vector<std::pair<float, float>> dashes;
  };
  for (const auto& c : std::vector<Case>{{20, {{0, 5}, {8, 13}, {16, 20}}}, {16, {{0, 5}, {8, 13}}}, {0, {}}}) {
    SCOPED_TRACE(c.length);
    PaintRig rig;
    // From right to left: 100 + 0.5 x 400 = 300 back to 300 - length.
    rig.put(core::BarreData{"b", "ann", 0, {0.5f, 0.5f}, {0.5f - c.length / 400, 0.5f}, "CV", {0, 0, 0, 255}, 2});
    app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::BarreEnd, "b"};
    const auto& shapes = rig.paint();
    // Besides the slot and the dashes come two rings and the label. They are drawn even for a
    // barre of length 0, and selecting one end brings up both rings.
    ASSERT_EQ(shapes.size(), 1 + c.dashes.size() + 3);
    for (std::size_t i = 0; i < c.dashes.size(); ++i) {
      const auto& dash = *shape_as<LineShape>(shapes[1 + i]);
      EXPECT_NEAR(300 - dash.a.x, c.dashes[i].first, 1e-3);
      EXPECT_NEAR(300 - dash.b.x, c.dashes[i].second, 1e-3);
      EXPECT_EQ(dash.stroke.width, 2.0f);
    }
    const auto& start = *shape_as<CircleShape>(shapes[1 + c.dashes.size()]);
    EXPECT_EQ(start, (CircleShape{{300, 350}, 6, {}, {2, paint::kSelectionColor}}));
    // The label's right edge is 5 points left of the leftmost end, its middle on the start's height.
    const auto& label = *shape_as<TextShape>(shapes.back());
    const auto box = rig.runner.context().lay_out_text("CV", 16).layout;
    EXPECT_NEAR(label.pos.x + box.width(), 300 - c.length - 5, 1e-3);
    EXPECT_NEAR(label.pos.y + box.height() / 2, 350, 1e-3);
  }
}

TEST(Ligados, BowApexArticulationAndTurns) {
  PaintRig rig;
  // On a square page of 1,000 points the stored fractions read directly as thousandths, so 0.3 is
  // x = 300. The zoom stays 1.
  rig.input.page_rect = rig.input.clip_rect = {0, 0, 1000, 1000};
  rig.put(core::LigadoData{"flat", "ann", 0, {0.1f, 0.5f}, {0.3f, 0.5f}, 0.0f, "H", {0, 0, 0, 255}, 1.5f, 12});
  rig.put(core::LigadoData{"up", "ann", 0, {0.5f, 0.5f}, {0.7f, 0.5f}, -0.01f, "P", {0, 0, 0, 255}, 1, 12});
  // The three circles at the end of the list belong to this bow alone: its two ends and its apex.
  // The flat one is not selected and gets none.
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::LigadoBow, "up"};
  const auto& shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group curve text curve text circle circle circle");
  const auto& flat = *shape_as<QuadraticShape>(shapes[1]);
  EXPECT_EQ(flat.control, (base::Point{200, 500}));
  const auto h = rig.runner.context().lay_out_text("H", 12).layout;
  EXPECT_NEAR(shape_as<TextShape>(shapes[2])->pos.y, 504, 1e-3);  // 4 x zoom below the straight bow
  EXPECT_NEAR(shape_as<TextShape>(shapes[2])->pos.x + h.width() / 2, 200, 1e-3);
  // Bow -0.01 of a 1,000 high page: the apex 10 above the middle, the text's bottom 4 above that.
  expect_near(shape_as<QuadraticShape>(shapes[3])->control, {600, 480});
  const auto p = rig.runner.context().lay_out_text("P", 12).layout;
  EXPECT_NEAR(shape_as<TextShape>(shapes[4])->pos.y + p.height(), 486, 1e-3);
  expect_near(shape_as<CircleShape>(shapes[7])->center, {600, 490});

  // A quarter turn moves the ends; the bow stays vertical on the screen.
  PaintRig turned;
  turned.input.page_rect = turned.input.clip_rect = {0, 0, 1000, 1000};
  // The ends turn to (0.5, 0.5) and (0.5, 0.7), so their middle is (500, 600). The bow is still
  // taken straight up, which puts the control at 600 - 20 = 580 with x unchanged.
  turned.rotation = 1;
  turned.put(core::LigadoData{"up", "ann", 0, {0.5f, 0.5f}, {0.7f, 0.5f}, -0.01f, "", {0, 0, 0, 255}, 1, 12});
  const auto& bow = *shape_as<QuadraticShape>(turned.paint()[1]);
  expect_near(bow.a, {500, 500});
  expect_near(bow.b, {500, 700});
  expect_near(bow.control, {500, 580});
}

// With the filter on, a voice outside 1 to 3 counts as voice 1, and so does such a filter: 0 and 7
// appear under filter 1, and filter 9 shows what filter 1 shows. With it off, the filter's number
// has no effect.
TEST(VoiceHighlights, ShowFilterAndSelectionMarks) {
  struct Case {
    bool on;
    std::uint8_t filter;
    std::vector<std::string> shown;  // of voices 1, 2, 3, 0 and 7
  };
  const std::vector<Case> cases = {{false, 1, {"v1", "v2", "v3", "v0", "v7"}},
                                   {true, 2, {"v2"}},
                                   {true, 1, {"v1", "v0", "v7"}},
                                   {true, 9, {"v1", "v0", "v7"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    PaintRig rig;
    // Plain shapes make the slot countable, one dot for each voice that passes the filter.
    app::record_of<records::PaintState>(rig.state).highlighter_plain_shapes = true;
    app::record_of<records::PaintState>(rig.state).voice_show = {c.on, c.filter};
    for (std::uint8_t v : {1, 2, 3, 0, 7})
      rig.put(core::VoiceHighlightData{"v" + std::to_string(v), "ann", 0, {{v / 10.0f, 0.5f}}, v, 4, {0, 200, 0, 255}});
    const auto& shapes = rig.paint();
    EXPECT_EQ(shape_as<CompositeShape>(shapes[0])->shapes.size(), c.shown.size());
  }
  PaintRig rig;
  app::record_of<records::PaintState>(rig.state).highlighter_plain_shapes = true;
  rig.input.zoom = 2;
  rig.put(core::VoiceHighlightData{"dot", "ann", 0, {{0.5f, 0.5f}}, 1, 4, {0, 200, 0, 255}});
  rig.put(core::VoiceHighlightData{"line", "ann", 0, {{0.25f, 0.5f}, {0.5f, 0.75f}}, 1, 4, {0, 200, 0, 255}});
  rig.put(core::VoiceHighlightData{"hidden", "bob", 0, {{0.25f, 0.25f}}, 1, 4, {0, 200, 0, 255}});
  // Blocking works on voice highlights too, which is why the slot below holds two bands and not
  // three.
  rig.state.history.config.blocked_users = {"bob"};
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::VoiceHighlight,
                                                                             "dot"};
  auto shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group circle");
  // The ring stands 3 points outside the band's own radius of 8, so it stays clear of the ink it
  // marks.
  EXPECT_EQ(*shape_as<CircleShape>(shapes[1]), (CircleShape{{300, 350}, 11, {}, {1.5f, {255, 255, 255, 255}}}));
  // The band is twice its stored width: a dot of radius 4 x zoom, a line 16 wide.
  const auto& bands = shape_as<CompositeShape>(shapes[0])->shapes;
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_FLOAT_EQ(std::get<CircleShape>(bands[0].kind).radius, 8);
  EXPECT_FLOAT_EQ(std::get<PathShape>(bands[1].kind).stroke.width, 16);
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::VoiceHighlight,
                                                                             "line"};
  // The mark follows the highlight's form: a single point gets a ring, a line gets a thin path
  // along it.
  shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group path");
  EXPECT_EQ(shape_as<PathShape>(shapes[1])->stroke, (Stroke{1.0f, {255, 255, 255, 255}}));
}

TEST(HighlighterLayer, LiveInkAndTheMultiplyingMesh) {
  PaintRig rig;
  app::record_of<records::PaintState>(rig.state).live_voice_highlight = records::LiveVoiceHighlight{0, {{0.5f, 0.5f}}};
  // The live highlight carries only its page and points. Size and colour come from the last used
  // voice settings, so they must be set for the mesh to have the expected look.
  rig.state.history.config.last_voice_size = 5;
  rig.state.history.config.last_voice_color = {255, 0, 0, 128};
  auto shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "multiply");
  const auto& mesh = *shape_as<MultiplyShape>(shapes[0])->mesh;
  ASSERT_FALSE(mesh.vertices.empty());
  // The marker's colour as it shows on white, opaque inside; the fringe fades out.
  bool inner = false;
  for (const auto& v : mesh.vertices) {
    if (v.color.a == 255) {
      // Red at alpha 128 over white keeps the red channel at 255 and leaves 255 - 128 = 127 in the
      // others. Being opaque, this colour can be multiplied with the page as it is.
      EXPECT_EQ(v.color, (Color{255, 127, 127, 255}));
      inner = true;
    }
    EXPECT_TRUE(v.color.a == 255 || v.color.a == 0);
  }
  EXPECT_TRUE(inner);
  // A dot of twice the tool size across: 10 points between the opaque
  // inside and the faded rim.
  float inside = 0, rim = 0;
  for (const auto& v : mesh.vertices) {
    const float r = std::hypot(v.pos.x - 300, v.pos.y - 350);
    (v.color.a == 255 ? inside : rim) = std::max(v.color.a == 255 ? inside : rim, r);
  }
  // The stored size of 5 gives a dot 10 across, radius 5. The fringe straddles that edge evenly,
  // half inside and half outside, so the two radii add up to 10 whatever the fringe's width.
  EXPECT_NEAR(inside + rim, 10, 0.1);
  // Nothing changed: the next frame draws the same mesh without building it again.
  const auto* kept = app::record_of<records::PaintState>(rig.state).highlighter_meshes.at(0).mesh->vertices.data();
  shapes = rig.paint();
  EXPECT_EQ(app::record_of<records::PaintState>(rig.state).highlighter_meshes.at(0).mesh->vertices.data(), kept);
  // No ink left: the slot stays empty.
  app::record_of<records::PaintState>(rig.state).live_voice_highlight.reset();
  EXPECT_EQ(kinds(rig.paint()), "group");
}

// While a write is open the painter cannot read the document. It then leaves the marks out, keeps
// just the empty slot and records the failure in a flag, and the next frame after the write paints
// normally.
TEST(PageMarkup, AnOpenWriteSkipsTheFrameAndPaintsAgainAfter) {
  PaintRig rig;
  rig.put(stroke("s", {{0.5f, 0.5f}}, 2));
  {
    auto write = rig.state.document.markup_doc->write();
    EXPECT_EQ(kinds(rig.paint()), "group");
    EXPECT_TRUE(app::record_of<records::PaintState>(rig.state).read_failure_logged);
  }
  EXPECT_EQ(kinds(rig.paint()), "group group");
}

// The flag works once: painting passes it on to the output and clears it, so one change is
// reported by one frame.
TEST(PageMarkup, ScorePatchChangesMarkTheCanvasOutput) {
  PaintRig rig;
  app::record_of<records::PaintState>(rig.state).score_patches_changed = true;
  rig.paint();
  EXPECT_TRUE(rig.output.changed);
  EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).score_patches_changed);
}

TEST(ToolPreviews, BarreDashesAndLigadoBows) {
  PaintRig rig;
  rig.input.page_rect = rig.input.clip_rect = {0, 0, 1000, 1000};
  // The drag is 20 points long on this page, from 100 to 120, so the preview shows the same dashes
  // as a stored barre: 100 to 105, 108 to 113, and a last one cut to 116 to 120.
  app::record_of<records::PaintState>(rig.state).barre_drag = {{{0, {0.1f, 0.2f}}}, {{0, {0.12f, 0.2f}}}};
  auto shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group line line line");
  EXPECT_NEAR(shape_as<LineShape>(shapes[3])->a.x, 116, 1e-3);
  EXPECT_NEAR(shape_as<LineShape>(shapes[3])->b.x, 120, 1e-3);
  // Drags on another page show nothing here.
  app::record_of<records::PaintState>(rig.state).barre_drag.current->first = 1;
  EXPECT_EQ(kinds(rig.paint()), "group");

  struct Case {
    base::Point start, current;
    float bow;  // the apex below (+) or above (-) the middle
  };
  // The bow is 0.22 of the distance between the ends, kept within 8 and 60. A drag of 10 points
  // would give 2.2 and is raised to 8; one of 1,000 would give 220 and is held at 60. It hangs
  // below when the drag ends lower than it began, and stands above when it ends higher or level.
  for (const auto& c : std::vector<Case>{{{0.1f, 0.5f}, {0.3f, 0.6f}, 49.2f},  // 0.22 x 223.6
                                         {{0.1f, 0.6f}, {0.3f, 0.5f}, -49.2f},
                                         {{0.1f, 0.5f}, {0.11f, 0.5f}, -8},
                                         {{0.0f, 0.5f}, {1.0f, 0.5f}, -60}}) {
    PaintRig bow;
    bow.input.page_rect = bow.input.clip_rect = {0, 0, 1000, 1000};
    bow.state.history.config.last_ligado_articulation = "H";
    app::record_of<records::PaintState>(bow.state).ligado_drag = {{{0, c.start}}, {{0, c.current}}};
    const auto& drawn = bow.paint();
    ASSERT_EQ(kinds(drawn), "group curve text");
    const auto& curve = *shape_as<QuadraticShape>(drawn[1]);
    const float middle = (curve.a.y + curve.b.y) / 2;
    // Half the control's distance from the middle of the ends is the apex's distance, as the curve
    // only reaches half way to its control.
    EXPECT_NEAR((curve.control.y - middle) / 2, c.bow, 0.1);
    // The articulation's ink stands 4 points outside the apex.
    const auto& text = *shape_as<TextShape>(drawn[2]);
    const auto ink = bow.runner.context().lay_out_text("H", text.size).ink;
    // Below the bow the ink's top edge faces the curve, above it the bottom edge does. The gap is
    // measured to the ink, so empty space in the font's line does not widen it.
    if (c.bow > 0) EXPECT_NEAR(text.pos.y + ink.top, middle + c.bow + 4, 0.1);
    else EXPECT_NEAR(text.pos.y + ink.bottom, middle + c.bow - 4, 0.1);
  }
}

// The result is the larger of the present capacity and the next power of two that holds the need:
// 800 gives 1024, 1040 gives 2048, and 5000 gives 8192. A smaller need later leaves 2048 as it is.
TEST(HighlighterLayer, BufferCapacitiesGrowByPowersOfTwoAndNeverShrink) {
  EXPECT_EQ(paint::grown_buffer_capacity(0, 40 * 20), 1024u);
  EXPECT_EQ(paint::grown_buffer_capacity(0, 52 * 20), 2048u);
  EXPECT_EQ(paint::grown_buffer_capacity(2048, 40 * 20), 2048u);
  EXPECT_EQ(paint::grown_buffer_capacity(2048, 5000), 8192u);
}

TEST(LabelRuns, ARunIsPaintedOnceAndEmptyRunsPaintNothing) {
  PaintRig rig;
  std::vector<float> cursors;
  std::string run;
  rig.runner.frame_of([&](Context& context) {
    ImGui::Begin("labels");
    // The 100 is the height of the line the label stands on, and 20 is the text size.
    const paint::LabelLine label{context, ImGui::GetWindowDrawList(), 20, {0, 0, 0, 255}, 100};
    float x = 10;
    paint::text_run(label, run, x);  // a sign at the start: an empty run
    cursors.push_back(x);
    run = "Es";
    // Painting a run moves x on by the width of its layout box and empties the string, so the same
    // variable can gather the next run.
    paint::text_run(label, run, x);
    cursors.push_back(x);
    EXPECT_TRUE(run.empty());
    ImGui::End();
  });
  const auto& shapes = rig.runner.context().shapes();
  ASSERT_EQ(shapes.size(), 1u);
  const auto& text = *shape_as<TextShape>(shapes[0]);
  const auto box = rig.runner.context().lay_out_text("Es", 20).layout;
  EXPECT_EQ(cursors, (std::vector<float>{10, 10 + box.width()}));
  // The text's top is placed 0.78 of the row's height above the line at 100.
  EXPECT_FLOAT_EQ(text.pos.y, 100 - 0.78f * box.height());
  EXPECT_FLOAT_EQ(text.pos.x, 10);
}

// A run of two rows sits by its first row: 0.78 of one row's height above
// the line, not of the whole layout's.
TEST(LabelRuns, ARunOfTwoRowsIsShiftedByItsFirstRow) {
  PaintRig rig;
  rig.runner.frame_of([&](Context& context) {
    ImGui::Begin("labels");
    const paint::LabelLine label{context, ImGui::GetWindowDrawList(), 20, {0, 0, 0, 255}, 100};
    float x = 10;
    std::string run = "Es\nEs";
    paint::text_run(label, run, x);
    ImGui::End();
  });
  const auto& shapes = rig.runner.context().shapes();
  ASSERT_EQ(shapes.size(), 1u);
  const auto one = rig.runner.context().lay_out_text("Es", 20).layout;
  const auto two = rig.runner.context().lay_out_text("Es\nEs", 20).layout;
  // Stops the test if the line break was not laid out as a second row, since the check below would
  // then say nothing about two rows.
  ASSERT_GT(two.height(), 1.5f * one.height()) << "the layout has two rows";
  // Half the layout's height is one row, so the shift is 0.78 of that; using the whole height
  // would lift the text by twice as much.
  EXPECT_NEAR(shape_as<TextShape>(shapes[0])->pos.y, 100 - 0.78f * two.height() / 2, 1e-3);
}

TEST(InkAnchoredText, PlacesTheInkBoxOnThePoint) {
  PaintRig rig;
  rig.runner.frame_of([&](Context& context) {
    ImGui::Begin("stamps");
    ImDrawList* layer = ImGui::GetWindowDrawList();
    const paint::InkFont font{20, ""};
    const Color black{0, 0, 0, 255};
    using paint::Align;
    // A size that is zero, negative or not a number draws nothing and returns an empty box at the
    // point, which callers can still use as a place.
    for (float size : {0.0f, -3.0f, std::nanf("")})
      EXPECT_EQ(paint::text_ink_anchored(context, layer, 5, 6, {}, "1", {size, ""}, black), (base::Rect{5, 6, 5, 6}));
    EXPECT_TRUE(context.shapes().empty());
    // An apostrophe's ink lies high in its line: its ink's middle is on the point.
    const auto tick = paint::text_ink_anchored(context, layer, 50, 50, {}, "'", font, black);
    expect_near({(tick.left + tick.right) / 2, (tick.top + tick.bottom) / 2}, {50, 50});
    const auto ink = context.lay_out_text("'", 20).ink;
    const auto& drawn = std::get<TextShape>(context.shapes().back().shape.kind);
    // The drawing position is the layout's origin, so it lies back from the returned ink box by
    // the ink's own offset.
    expect_near(drawn.pos, {tick.left - ink.left, tick.top - ink.top});
    // Max on both axes puts the ink's right and bottom edges on the point, here including the tail
    // of the p.
    const auto corner = paint::text_ink_anchored(context, layer, 80, 90, {Align::Max, Align::Max}, "p", font, black);
    expect_near({corner.right, corner.bottom}, {80, 90});
    // Spaces have no ink: their layout box is placed.
    const auto blank = paint::text_ink_anchored(context, layer, 0, 0, {Align::Min, Align::Min}, "   ", font, black);
    EXPECT_EQ(blank, context.lay_out_text("   ", 20).layout);
    // Two rows are one box.
    const auto rows = paint::text_ink_anchored(context, layer, 0, 0, {}, "1\n2", font, black);
    EXPECT_GT(rows.height(), 20);
    ImGui::End();
  });
}

// A fully transparent stroke is still drawn as a group, with an empty colour; it is not skipped.
// An opaque one keeps its stored bytes exactly.
TEST(PageMarkup, TransparentAndOpaqueColoursAsStored) {
  PaintRig rig;
  rig.put(stroke("clear", {{0.25f, 0.5f}}, 2, {90, 80, 70, 0}));
  rig.put(stroke("solid", {{0.5f, 0.5f}}, 2, {90, 80, 70, 255}));
  const auto& shapes = rig.paint();
  ASSERT_EQ(kinds(shapes), "group group group");
  EXPECT_EQ(std::get<CircleShape>(shape_as<CompositeShape>(shapes[1])->shapes[0].kind).fill, (Color{0, 0, 0, 0}));
  EXPECT_EQ(std::get<CircleShape>(shape_as<CompositeShape>(shapes[2])->shapes[0].kind).fill, (Color{90, 80, 70, 255}));
}

TEST(HighlighterLayer, TheMeshIsDrawnBetweenTheMultiplyBlendAndItsReset) {
  PaintRig rig;
  // Collects the callbacks of the finished frame in drawing order across its draw lists, which
  // shows where the blend is switched.
  const auto callbacks = [&] {
    std::vector<ImDrawCallback> out;
    ImDrawData* draw = ImGui::GetDrawData();
    for (int l = 0; l < draw->CmdListsCount; ++l)
      for (const auto& command : draw->CmdLists[l]->CmdBuffer)
        if (command.UserCallback) out.push_back(command.UserCallback);
    return out;
  };
  rig.put(stroke("s", {{0.2f, 0.5f}, {0.6f, 0.5f}}, 10, {255, 255, 0, 100}));
  rig.put(core::TextData{"t", "ann", 0, {0.3f, 0.5f}, "over", {0, 0, 0, 255}, 12});
  rig.paint();
  // ImGui hands out the draw data of its current context, so the rig's context has to be made
  // current before the callbacks are read.
  rig.runner.context().make_current();
  // The mesh must be followed by the reset, or the text painted after it would be multiplied too.
  // The exact list also shows that the text adds no callback.
  EXPECT_EQ(callbacks(),
            (std::vector<ImDrawCallback>{&toolkit::begin_multiply_blend, ImDrawCallback_ResetRenderState}));
  // An empty layer sets no blend at all.
  rig.state.document.markup_doc = std::make_shared<crdt::Doc>();
  rig.paint();
  rig.runner.context().make_current();
  EXPECT_TRUE(callbacks().empty());
}

// A frame may reuse marks kept from earlier ones. Each case changes one thing such a kept painting
// depends on, and the outcome is compared with a rig that never painted the earlier state.
TEST(PageMarkup, KeptMarksFollowEveryChangeTheyDependOn) {
  // Each change made between two frames: the second frame must show what a
  // first frame in the changed state shows.
  using Change = std::function<void(PaintRig&)>;
  const struct {
    const char* what;
    Change change;
  } cases[] = {
      {"nothing", [](PaintRig&) {}},
      {"a record added",
       [](PaintRig& r) {
         r.put(stroke("t", {{0.6f, 0.6f}, {0.7f, 0.6f}}, 2));
       }},
      {"a record removed",
       [](PaintRig& r) {
         auto map = r.state.document.markup_doc->get_or_create_map("strokes_map");
         auto txn = r.state.document.markup_doc->write();
         map.remove(txn, "s");
         txn.commit();
       }},
      {"the page scrolled",
       [](PaintRig& r) {
         r.input.page_rect = r.input.clip_rect = {100, -10, 500, 590};
       }},
      {"the page scrolled sideways",
       [](PaintRig& r) {
         r.input.page_rect = r.input.clip_rect = {97, 50, 497, 650};
       }},
      {"the page scrolled by half a point",
       [](PaintRig& r) {
         // Moves the page by less than a whole point and leaves the clip where it was, so a reused
         // painting has to follow fractions as well.
         r.input.page_rect = {100, 49.5f, 500, 649.5f};
       }},
      {"the clip cut",
       [](PaintRig& r) {
         r.input.clip_rect = {100, 300, 500, 650};
       }},
      {"zoomed", [](PaintRig& r) { r.input.zoom = 2; }},
      {"selected",
       [](PaintRig& r) {
         app::record_of<records::ToolState>(r.state).selection = core::MarkupKind{core::MarkupVariant::Barre, "b", 0};
       }},
      {"the author blocked", [](PaintRig& r) { r.state.history.config.blocked_users = {"ann"}; }},
      {"turned", [](PaintRig& r) { r.rotation = 1; }},
      {"its live copy drawn",
       [](PaintRig& r) {
         // The live stroke takes the id of the stored s, so the kept drawing of s must disappear
         // as the live one comes in.
         app::record_of<records::ToolState>(r.state).live_stroke = stroke("s", {{0.1f, 0.1f}}, 2);
       }},
      {"a stroke redrawn under its key",
       [](PaintRig& r) {
         r.put(stroke("s", {{0.5f, 0.1f}, {0.6f, 0.3f}}, 2));
       }},
      {"a stroke recoloured",
       [](PaintRig& r) {
         // The points are those of the first s, so only the colour can tell the kept drawing that
         // it is out of date.
         r.put(stroke("s", {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.4f, 0.5f}}, 2, {200, 0, 0, 255}));
       }},
      {"a stroke moved to another page",
       [](PaintRig& r) {
         r.put(stroke("s", {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.4f, 0.5f}}, 2, {0, 0, 255, 255}, 1));
       }},
      {"a stroke thickened into highlighter ink",
       [](PaintRig& r) {
         // At 8 the stroke passes the border of 6 and leaves its own group for the slot, so both
         // layers change at once.
         r.put(stroke("s", {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.4f, 0.5f}}, 8));
       }},
  };
  auto fill = [](PaintRig& r) {
    r.put(stroke("s", {{0.1f, 0.1f}, {0.3f, 0.2f}, {0.4f, 0.5f}}, 2));
    r.put(stroke("h", {{0.2f, 0.2f}, {0.5f, 0.2f}}, 12, {255, 230, 0, 128}));
    r.put(core::BarreData{"b", "ann", 0, {0.2f, 0.4f}, {0.4f, 0.4f}, "CV", {200, 0, 0, 255}, 2});
    // Below the board's edge (600) until the page scrolls up: its label must
    // not be missing from a kept painting then.
    r.put(core::BarreData{"c", "ann", 0, {0.2f, 0.97f}, {0.4f, 0.97f}, "VII", {0, 0, 200, 255}, 2});
  };
  // Painted once before the change, the strokes' own drawings serve the
  // next painting; painted twice, the page's whole painting was kept too.
  for (const int before : {1, 2})
    for (const auto& c : cases) {
      PaintRig twice;
      fill(twice);
      for (int i = 0; i < before; ++i) twice.paint();
      c.change(twice);
      // A copy, because the shapes are still compared after twice has been used further.
      const FrameShapes second = twice.paint();
      PaintRig once;
      fill(once);
      c.change(once);
      const FrameShapes& fresh = once.paint();
      // Equal counts come first, since the loop below reads both lists by one index.
      ASSERT_EQ(second.size(), fresh.size()) << c.what << ", painted " << before;
      for (std::size_t i = 0; i < fresh.size(); ++i) {
        // The highlighter mesh is shared by the frames that kept it; compare what it holds.
        EXPECT_EQ(second[i].shape, fresh[i].shape) << c.what << ", painted " << before << " shape " << i;
        EXPECT_EQ(second[i].clip, fresh[i].clip) << c.what << ", painted " << before;
      }
      // And what the draw lists hold: a page added again moved lands where a
      // fresh painting puts it (within rounding of the sums).
      const std::vector<float> drawn = twice.paint_geometry(), want = once.paint_geometry();
      ASSERT_EQ(drawn.size(), want.size()) << c.what << ", painted " << before;
      std::size_t apart = 0;
      // Differences are counted and checked once, so a moved page reports one number in place of a
      // failure for each coordinate.
      for (std::size_t i = 0; i < want.size(); ++i) apart += std::fabs(drawn[i] - want[i]) > 1e-3f;
      EXPECT_EQ(apart, 0u) << c.what << ", painted " << before;
    }
}

}  // namespace tolvarine::client::paint
