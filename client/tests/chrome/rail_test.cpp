// The tool rail, its icons and buttons: the numbers they are drawn from, and
// the rail in headless frames of the whole program (picking tools, the
// flyout, the grip's drag saved once it ends, the favourites bar, the tip
// pill).
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "first_run.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/board_scroll.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/pills/page_pill.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/rail/tool_rail.hpp"
#include "tolvarine/client/chrome/tips.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/program/shell_app.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/tools/favorites.hpp"

using namespace tolvarine;
using namespace tolvarine::client;
using namespace tolvarine::client::toolkit;
namespace fs = std::filesystem;

namespace tolvarine::client::chrome {

namespace {

// Copies out the payload of every shape that holds a T and keeps their order, so an index into the
// result counts shapes of that kind only. The result is empty when there are none, and at(0) on it
// then throws and fails the test.
template <class T>
std::vector<T> of_kind(const std::vector<Shape>& shapes) {
  std::vector<T> out;
  for (const auto& s : shapes)
    if (const auto* t = std::get_if<T>(&s.kind)) out.push_back(*t);
  return out;
}

// Each axis is compared on its own within a thousandth of a point, which absorbs the float
// rounding of sines, cosines and fractions.
bool near(Point a, Point b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; }

}  // namespace

TEST(RailIcons, StrokesScaleWithTheSquareWithinTheirBounds) {
  const struct { float side, stroke; } cases[] = {{16, 1.28f}, {24, 1.8f}, {12, 1.2f}, {40, 1.8f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ui::icon_stroke_width(c.side), c.stroke) << c.side;
    for (const auto& line :
         of_kind<LineShape>(ui::icon_shapes(ui::IconKind::Text, {0, 0, c.side, c.side}, rgb(0, 0, 0))))
      EXPECT_FLOAT_EQ(line.stroke.width, c.stroke);
  }
}

TEST(RailIcons, GeometryFollowsTheFractionsOfTheSquare) {
  const Rect sq{10, 20, 110, 120};  // 100 x 100: a fraction is a point
  const Color tint = rgb(200, 100, 50);
  // Turns fractions of the square into points, with y growing downwards: at(0.12, 0.62) is (22,
  // 82). The factors 100 and the offsets 10 and 20 repeat the corners of sq and must change with
  // it.
  auto at = [&](float x, float y) { return Point{10 + 100 * x, 20 + 100 * y}; };
  // The slur: 17 points from (0.12, 0.62) over (0.50, 0.26) to (0.88, 0.62),
  // and its two dots.
  auto ligado = ui::icon_shapes(ui::IconKind::Ligado, sq, tint);
  auto slur = of_kind<PathShape>(ligado).at(0);
  // With 17 points the index 8 used below is the exact middle of the curve. This is an ASSERT
  // because the reads that follow need the points to be there.
  ASSERT_EQ(slur.points.size(), 17u);
  EXPECT_TRUE(near(slur.points.front(), at(0.12f, 0.62f)));
  EXPECT_TRUE(near(slur.points[8], at(0.50f, 0.26f)));
  EXPECT_TRUE(near(slur.points.back(), at(0.88f, 0.62f)));
  auto dots = of_kind<CircleShape>(ligado);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_FLOAT_EQ(dots[0].radius, 7);
  // Undo: a 20-segment half circle round (0.60, 0.58) of radius 0.20 from
  // the top to the bottom through the right; Redo mirrors it, from 90 to 270
  // degrees (the bottom to the top through the left).
  const struct {
    ui::IconKind kind;
    Point centre, middle;
    // The arc's first point relative to its centre; the last one is expected at the opposite
    // offset. For Undo the centre is (70, 78), so the arc runs from (70, 58) through (90, 78) to
    // (70, 98).
    float first_dy;
  } arrows[] = {{ui::IconKind::Undo, at(0.60f, 0.58f), at(0.80f, 0.58f), -20},
                {ui::IconKind::Redo, at(0.40f, 0.58f), at(0.20f, 0.58f), 20}};
  for (const auto& a : arrows) {
    auto paths = of_kind<PathShape>(ui::icon_shapes(a.kind, sq, tint));
    ASSERT_EQ(paths.size(), 2u);
    // The arc is the second of the two paths, so the order in which the icon emits them matters
    // here. Twenty segments make 21 points, which puts the middle at index 10.
    const auto& arc = paths[1].points;
    ASSERT_EQ(arc.size(), 21u);
    EXPECT_TRUE(near(arc.front(), {a.centre.x, a.centre.y + a.first_dy}));
    EXPECT_TRUE(near(arc[10], a.middle));
    EXPECT_TRUE(near(arc.back(), {a.centre.x, a.centre.y - a.first_dy}));
  }
  // The hairpin's three points, the highlighter's line at 1.6 strokes in
  // alpha 170, the metric ruler's five ticks.
  auto hairpin = of_kind<PathShape>(ui::icon_shapes(ui::IconKind::Hairpin, sq, tint)).at(0);
  EXPECT_EQ(hairpin.points, (std::vector<Point>{at(0.88f, 0.26f), at(0.12f, 0.50f), at(0.88f, 0.74f)}));
  auto marker = of_kind<LineShape>(ui::icon_shapes(ui::IconKind::Highlighter, sq, tint)).at(0);
  // 1.8 is the upper bound of the stroke, reached because the square's side is 100. The
  // highlighter multiplies the bounded width, so its 2.88 lies beyond that bound.
  EXPECT_FLOAT_EQ(marker.stroke.width, 1.6f * 1.8f);
  EXPECT_EQ(marker.stroke.color.a, 170);
  auto ruler = of_kind<LineShape>(ui::icon_shapes(ui::IconKind::MetricRuler, sq, tint));
  // Five ticks and one more line, which comes first, so the ticks start at index 1. Their a end is
  // the lower one, as a.y - b.y is positive: 49.6 for the tall tick and 25.6 for the short one.
  ASSERT_EQ(ruler.size(), 6u);
  EXPECT_FLOAT_EQ(ruler[1].a.y - ruler[1].b.y, 0.62f * 80);  // a tall tick, 62 % of the inner 80
  EXPECT_FLOAT_EQ(ruler[2].a.y - ruler[2].b.y, 0.32f * 80);
  // A page outline: eight points with the fold cut at 0.36 of the width.
  auto page = of_kind<PathShape>(ui::icon_shapes(ui::IconKind::SinglePage, sq, tint)).at(0);
  ASSERT_EQ(page.points.size(), 9u);  // the fold's corner is visited twice
  // The page is 0.52 of the square wide and the fold takes 0.36 of that, 0.1872 of the square. The
  // same length is cut from the top edge and from the right edge, so the cut runs at 45 degrees,
  // from (67.28, 32) to (86, 50.72).
  const float f = 0.52f * 0.36f;
  EXPECT_TRUE(near(page.points[1], at(0.76f - f, 0.12f)));
  EXPECT_TRUE(near(page.points[2], at(0.76f, 0.12f + f)));
}

TEST(RailIcons, TheChromeIconsOfTheTable) {
  const Rect sq{10, 20, 110, 120};  // 100 x 100: a fraction is a point
  const Color tint = rgb(200, 100, 50);
  // The stroke width expected of each icon below: the upper bound, since a side of 100 is far
  // beyond the size where the bound sets in.
  const float s = 1.8f;
  auto at = [&](float x, float y) { return Point{10 + 100 * x, 20 + 100 * y}; };
  using ui::IconKind;
  // The skip icons: a bar at one end and a chevron pointing at it.
  const struct {
    IconKind kind;
    LineShape bar;
    std::vector<Point> chevron;
  } skips[] = {
      {IconKind::SkipToStart,
       {at(0.28f, 0.22f), at(0.28f, 0.78f), {s, tint}},
       {at(0.72f, 0.22f), at(0.44f, 0.50f), at(0.72f, 0.78f)}},
      {IconKind::SkipToEnd,
       {at(0.72f, 0.22f), at(0.72f, 0.78f), {s, tint}},
       {at(0.28f, 0.22f), at(0.56f, 0.50f), at(0.28f, 0.78f)}},
  };
  for (const auto& k : skips) {
    const auto shapes = ui::icon_shapes(k.kind, sq, tint);
    // Comparing the whole list checks the count as well as the bar's ends, width and colour: a
    // second line in the icon would fail here.
    EXPECT_EQ(of_kind<LineShape>(shapes), std::vector<LineShape>{k.bar});
    const auto chevron = of_kind<PathShape>(shapes);
    ASSERT_EQ(chevron.size(), 1u);
    EXPECT_EQ(chevron[0].points, k.chevron);
    // A closed path would add an edge from the last point back to the first and turn the chevron
    // into a triangle.
    EXPECT_FALSE(chevron[0].closed);
  }

  // The gear: 32 corners, every tooth's root at radius 33 and its tip at
  // 47.5, the roots 0.54 rad apart and the tips 0.34; a ring of 13.5.
  {
    const auto shapes = ui::icon_shapes(IconKind::Gear, sq, tint);
    const auto outline = of_kind<PathShape>(shapes);
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_TRUE(outline[0].closed);
    EXPECT_EQ(outline[0].stroke, (Stroke{s, tint}));
    ASSERT_EQ(outline[0].points.size(), 32u);
    const Point c = at(0.5f, 0.5f);
    auto radius = [&](Point p) { return std::hypot(p.x - c.x, p.y - c.y); };
    auto angle = [&](Point p) { return std::atan2(p.y - c.y, p.x - c.x); };
    // Each tooth owns four consecutive corners in the order root, tip, tip, root, so eight teeth
    // use up the 32 points and q[0] to q[3] stay in range.
    for (int tooth = 0; tooth < 8; ++tooth) {
      const auto* q = &outline[0].points[4 * tooth];
      EXPECT_NEAR(radius(q[0]), 33, 1e-3);
      EXPECT_NEAR(radius(q[1]), 47.5, 1e-3);
      EXPECT_NEAR(radius(q[2]), 47.5, 1e-3);
      EXPECT_NEAR(radius(q[3]), 33, 1e-3);
      // Teeth are centred an eighth of a turn apart, the first on the angle 0, which points to the
      // right.
      const float middle = 2 * 3.14159265f * tooth / 8;
      // atan2 jumps from pi to -pi, so a plain difference can be off by a full turn; remainder
      // folds it back. For tooth 5 the middle is 3.927 and the root reads -2.626: the difference
      // of -6.553 becomes -0.27, half of the 0.54 between the roots.
      EXPECT_NEAR(std::remainder(angle(q[0]) - middle, 2 * 3.14159265f), -0.27f, 1e-4) << tooth;
      EXPECT_NEAR(std::remainder(angle(q[2]) - middle, 2 * 3.14159265f), 0.17f, 1e-4) << tooth;
    }
    const auto ring = of_kind<CircleShape>(shapes);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_TRUE(near(ring[0].center, c));
    EXPECT_FLOAT_EQ(ring[0].radius, 13.5f);
    EXPECT_EQ(ring[0].fill, Color{});
    EXPECT_EQ(ring[0].stroke, (Stroke{s, tint}));
  }

  // The list: three rows in the inset of 18, each a dot at 8 % of the inner
  // 64 and a line from 30 % to the inner right edge.
  {
    const auto shapes = ui::icon_shapes(IconKind::List, sq, tint);
    const auto dots = of_kind<CircleShape>(shapes);
    const auto lines = of_kind<LineShape>(shapes);
    ASSERT_EQ(dots.size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    const float rows[] = {0.15f, 0.50f, 0.85f};
    for (int i = 0; i < 3; ++i) {
      // 38 is the square's top of 20 plus the inset of 18, which puts the rows at 47.6, 70 and
      // 92.4. In the same way 28 is the inner left edge, 10 + 18, and 92 the inner right one, 110
      // - 18.
      const float y = 38 + rows[i] * 64;
      EXPECT_TRUE(near(dots[i].center, {28 + 0.08f * 64, y})) << i;
      // The dots take the stroke width as their radius, so they follow its bounds instead of
      // growing with the square.
      EXPECT_FLOAT_EQ(dots[i].radius, s);
      EXPECT_TRUE(near(lines[i].a, {28 + 0.30f * 64, y})) << i;
      EXPECT_TRUE(near(lines[i].b, {92, y})) << i;
    }
  }

  // The padlock: the body with corners of 2 points and the shackle, a
  // 20-segment half circle over it from the left round the top.
  {
    const auto shapes = ui::icon_shapes(IconKind::Padlock, sq, tint);
    const auto body = of_kind<RectShape>(shapes);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_TRUE(near({body[0].rect.left, body[0].rect.top}, at(0.22f, 0.46f)));
    EXPECT_TRUE(near({body[0].rect.right, body[0].rect.bottom}, at(0.78f, 0.88f)));
    EXPECT_EQ(body[0].rounding, (CornerRadius{2, 2, 2, 2}));
    EXPECT_EQ(body[0].fill, Color{});
    const auto shackle = of_kind<PathShape>(shapes);
    ASSERT_EQ(shackle.size(), 1u);
    const auto& arc = shackle[0].points;
    ASSERT_EQ(arc.size(), 21u);
    EXPECT_TRUE(near(arc.front(), at(0.33f, 0.46f)));
    // The shackle's centre lies on the body's top edge at (0.50, 0.46) with a radius of 0.17, so
    // its highest point is at 0.46 - 0.17 = 0.29 and its feet are at 0.33 and 0.67.
    EXPECT_TRUE(near(arc[10], at(0.50f, 0.29f)));
    EXPECT_TRUE(near(arc.back(), at(0.67f, 0.46f)));
    // y grows downwards, so this says that no point of the shackle dips into the body. The small
    // allowance is for the rounding of the two end points.
    for (const Point& p : arc) EXPECT_LE(p.y, at(0, 0.46f).y + 1e-3f);
  }

  // Share: the open tray, the shaft and the arrow's head.
  {
    const auto shapes = ui::icon_shapes(IconKind::Share, sq, tint);
    const auto paths = of_kind<PathShape>(shapes);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].points,
              (std::vector<Point>{at(0.20f, 0.52f), at(0.20f, 0.86f), at(0.80f, 0.86f), at(0.80f, 0.52f)}));
    EXPECT_FALSE(paths[0].closed);
    EXPECT_EQ(paths[1].points, (std::vector<Point>{at(0.34f, 0.28f), at(0.50f, 0.12f), at(0.66f, 0.28f)}));
    // The shaft ends at (0.50, 0.12), which is also the middle point of the head, so the two meet
    // at the arrow's tip.
    EXPECT_EQ(of_kind<LineShape>(shapes), (std::vector<LineShape>{{at(0.50f, 0.66f), at(0.50f, 0.12f), {s, tint}}}));
  }
}

// Numbers without an entry of their own, here 0 and 40, get the label "Tool" and the glyph "?". An
// empty glyph means something else: the tool is known but carries no text glyph, as with the bar
// fixer.
TEST(RailIcons, EntriesAndTheFallback) {
  const struct {
    std::uint8_t tool;
    const char* label;
    const char* key;
    const char* glyph;
  } cases[] = {
      {0, "Tool", "", "?"},      {40, "Tool", "", "?"},    {1, "Pencil", "P", ""}, {10, "LH Fingering", "F", "1"},
      {22, "Bar Fixer", "", ""}, {36, "Hands", "", "R|L"}, {24, "Bow", "", "𝆪"}};
  for (const auto& c : cases) {
    const ui::RailEntry e = ui::rail_entry(c.tool);
    EXPECT_EQ(e.label, c.label);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.icon.glyph, c.glyph);
  }
  EXPECT_EQ(ui::rail_entry(36).description, "");
}

TEST(ChromeColours, SwatchColourStandsOutOfTheGlowByContrast) {
  // Reference ratios of the WCAG 2 formula.
  EXPECT_NEAR(chrome::contrast_ratio(rgb(255, 255, 255), rgb(0, 0, 0)), 21.0, 1e-9);
  // The darker colour comes first here and second in the check above, yet both ratios are above 1:
  // the order of the arguments does not turn the ratio over.
  EXPECT_NEAR(chrome::contrast_ratio(rgb(118, 118, 118), rgb(255, 255, 255)), 4.54, 0.005);
  EXPECT_NEAR(chrome::contrast_ratio(rgb(10, 20, 30), rgb(10, 20, 30)), 1.0, 1e-12);
  const struct {
    core::AppTheme theme;
    // Only DarkRosewood has a hovered colour that differs from the idle one, and only there is the
    // selected swatch dark. In the other four themes hovering changes nothing and the selected
    // swatch is white.
    Color selected, idle, hovered;
  } cases[] = {
      {core::AppTheme::DarkRosewood, rgb(38, 26, 14), rgb(210, 160, 92), rgb(232, 182, 101)},
      {core::AppTheme::IvoryWhite, rgb(255, 255, 255), rgb(86, 86, 90), rgb(86, 86, 90)},
      {core::AppTheme::SonataGold, rgb(255, 255, 255), rgb(148, 85, 23), rgb(148, 85, 23)},
      {core::AppTheme::Spruce, rgb(255, 255, 255), rgb(148, 85, 23), rgb(148, 85, 23)},
      {core::AppTheme::Nocturn, rgb(255, 255, 255), rgb(28, 105, 196), rgb(28, 105, 196)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chrome::swatch_color(c.theme, true, false), c.selected);
    EXPECT_EQ(chrome::swatch_color(c.theme, false, false), c.idle);
    EXPECT_EQ(chrome::swatch_color(c.theme, false, true), c.hovered);
  }
}

// The size is the height left after the fixed parts, shared among the buttons, rounded down and
// held between 26 and 36. For the guitar rail at 429 that is (429 - 84) / 13 = 26.5, so 26.
// Rounding up instead would make the rail taller than the board.
TEST(ToolRail, ButtonSizeFitsTheBoardHeight) {
  using C = chrome::RailCounts;
  const struct {
    float height;
    C counts;
    float size;
  } cases[] = {
      {2000, C{}, 36},                      // tall: the largest
      {200, C{}, 26},                       // short: never below 26
      {69 + 10 * 31.5f, C{}, 31},           // main kind: ten buttons over the fixed 69
      {429, C{0, false, 0, 3, false}, 26},  // guitar: 13 buttons over the fixed 84
      {84 + 13 * 30, C{0, false, 0, 3, false}, 30},
      {98 + 14 * 28, C{0, false, 0, 3, true}, 28},     // in a room, one more button and 14 more fixed
      {70 + 6 * 27 + 1, C{2, true, 0, 0, false}, 27},  // favourites with two pinned tools
  };
  for (const auto& c : cases) EXPECT_EQ(chrome::rail_button_size(c.height, c.counts), c.size) << c.height;
}

// The inset centres the column: (1039 - 760) / 2 = 139.5. The width does not go below 240, and
// when that is more than the space available the inset stays at 0 instead of turning negative.
// 1040 is the first width of class 2, where the column follows the window (1040 - 72 = 968) up to
// 1400.
TEST(ContentColumn, ThreeWidthClasses) {
  const struct {
    float available, width, inset;
    std::uint8_t cls;
  } cases[] = {
      {1040, 968, 36, 2}, {1039, 760, 139.5f, 1}, {2000, 1400, 300, 2}, {200, 240, 0, 0}, {699, 560, 69.5f, 0}};
  for (const auto& c : cases) {
    const auto col = chrome::content_column_for(c.available);
    EXPECT_FLOAT_EQ(col.width, c.width) << c.available;
    EXPECT_FLOAT_EQ(col.inset, c.inset) << c.available;
    EXPECT_EQ(col.width_class, c.cls) << c.available;
  }
}

namespace {

// The whole program in headless frames, with a score open.
struct RailRig {
  // A directory for this rig alone, holding the history.json that the program saves to. Tests look
  // for that file to tell whether something was written.
  fs::path dir;
  HeadlessRunner runner;
  // Points into the app that the runner owns. It is set while the runner creates the app and is
  // valid as long as the runner lives.
  program::Shell* shell = nullptr;
  explicit RailRig(const char* name, base::Rect screen = {0, 0, 1280, 900}) : runner(screen) {
    // The test's name keeps rigs within one process apart and the process id keeps parallel runs
    // apart, so two live rigs need different names. Leftovers under the same path are removed
    // before the directory is made.
    dir = fs::temp_directory_path() / ("tolvarine-" + std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The file does not exist yet, so the settings start from their defaults. The path still
    // matters: later saves land in this same file.
    core::LoadedSettings settings = core::load_history_config(dir / "history.json");
    runner.create([&](CreationContext&) {
      auto s = std::make_unique<program::Shell>(
          app::construct_app_state(tolvarine::client::test::picker_answered(std::move(settings))));
      // The pointer has to be taken before the move in the return statement, which leaves s empty.
      shell = s.get();
      return std::unique_ptr<App>(std::move(s));
    });
    state().document.source = app::LocalDocument{};
    // Three pages, so the valid page indices are 0 to 2. The page pill's test depends on this
    // count.
    state().document.page_sizes = {{600, 800}, {600, 800}, {600, 800}};
    // Floating areas size themselves over their first frames.
    for (int i = 0; i < 3; ++i) frame();
  }
  ~RailRig() { fs::remove_all(dir); }
  app::AppState& state() { return shell->state(); }
  void frame(std::vector<RawEvent> events = {}) { runner.frame(std::move(events)); }
  // Runs a frame first, so changes a test has just made to the state are already laid out. A name
  // that is not found fails the test but does not stop it: the caller goes on with an empty
  // rectangle.
  Rect rect(const std::string& name) {
    frame();
    auto r = chrome::find_rect(runner.context(), name);
    EXPECT_TRUE(r) << name;
    return r.value_or(Rect{});
  }
  // Move, press and release each get a frame of their own, so the widget is hovered before it is
  // pressed and sees both edges of the button. The last frame lays out what the click changed, so
  // callers can look at the result at once.
  void click(Point p, PointerButton button = PointerButton::Primary) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, button, true, {}}});
    frame({PointerButtonEvent{p, button, false, {}}});
    frame();
  }
  // Aims at the centre of the rectangle as it was laid out one frame before the click begins.
  void click_named(const std::string& name, PointerButton button = PointerButton::Primary) {
    const Rect r = rect(name);
    click(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, button);
  }
};

}  // namespace

// A zoomed page reaches under the rail: the rail's buttons stand on an
// opaque card of their own, painted before any of them and reaching past
// them all, so no note shows between them.
TEST(ToolRail, TheButtonsStandOnACardOfTheirOwn) {
  RailRig rig("rail-card", {0, 0, 800, 600});
  // At zoom 3 a page 600 points wide takes 1800, more than the whole 800 of the screen.
  rig.state().document.zoom = 3;
  const Rect rail = rig.rect("tool_rail");
  // ImGui looks windows up in its global current context, so this runner's context has to be the
  // current one before the search by name.
  rig.runner.context().make_current();
  const ImGuiWindow* window = ImGui::FindWindowByName("tool_rail");
  ASSERT_TRUE(window);
  const PaintedShape* first = nullptr;
  // A shape belongs to the rail when its layer is the window's own draw list. The first match in
  // paint order is what lies beneath everything else in that window.
  for (const auto& s : rig.runner.context().shapes())
    if (s.layer == window->DrawList) {
      first = &s;
      break;
    }
  ASSERT_TRUE(first);
  const auto* card = std::get_if<CompositeShape>(&first->shape.kind);
  ASSERT_TRUE(card) << "the card comes first";
  // Its body: an opaque mesh over the whole rail.
  bool covers = false;
  // One mesh has to cover the rail by itself; several partial ones do not add up. Meshes without
  // vertices are skipped because the box starts from the first vertex.
  for (const auto& part : card->shapes)
    if (const auto* mesh = std::get_if<MeshShape>(&part.kind); mesh && !mesh->vertices.empty()) {
      Rect box{mesh->vertices[0].pos.x, mesh->vertices[0].pos.y, mesh->vertices[0].pos.x, mesh->vertices[0].pos.y};
      // Stays true only if every vertex has full alpha. A shadow that fades out towards its edge
      // may be large enough to cover the rail, but it does not count as the card's body.
      bool opaque = true;
      for (const auto& v : mesh->vertices) {
        box = {std::min(box.left, v.pos.x), std::min(box.top, v.pos.y), std::max(box.right, v.pos.x),
               std::max(box.bottom, v.pos.y)};
        opaque &= v.color.a == 255;
      }
      covers |= opaque && box.left <= rail.left && box.top <= rail.top && box.right >= rail.right &&
                box.bottom >= rail.bottom;
    }
  EXPECT_TRUE(covers);
  EXPECT_LE(first->clip.left, rail.left - 2) << "not cut to the buttons";
}

TEST(ToolRail, ButtonsPickAndDropTools) {
  RailRig rig("rail-pick");
  // A reference into the rig's state, so each check below reads the value the last click left. In
  // active_tool 0 means that no tool is picked, which is what a second click on the same button
  // brings back.
  auto& tools = app::record_of<records::ToolState>(rig.state());
  rig.click_named("tool:Pen");
  EXPECT_EQ(tools.active_tool, 1);
  rig.click_named("tool:Pen");
  EXPECT_EQ(tools.active_tool, 0);
  // "Erase & Fix" stands in the eraser's place: the button picks the
  // eraser, the corner opens the flyout without picking anything.
  rig.click_named("tool:Eraser");
  EXPECT_EQ(tools.active_tool, 3);
  rig.click_named("tool:Eraser");
  EXPECT_EQ(tools.active_tool, 0);
  rig.click_named("toolbox_hub:more");
  EXPECT_EQ(tools.active_tool, 0);
  rig.click_named("flyout:BarFixer");
  EXPECT_EQ(tools.active_tool, 22);
  // Picking from the flyout closes it as well.
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "rail_flyout"));
  // The group now shows the bar fixer.
  EXPECT_TRUE(chrome::find_rect(rig.runner.context(), "tool:BarFixer"));
  // A right-click opens the flyout too; a press elsewhere closes it.
  rig.click_named("tool:BarFixer", PointerButton::Secondary);
  EXPECT_TRUE(chrome::find_rect(rig.runner.context(), "rail_flyout"));
  // A point on the board, away from both the rail and the flyout.
  rig.click(Point{900, 500});
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "rail_flyout"));
}

// The two toolbar flags choose the rail's kind, and with both off it is the main one. The absent
// names are as telling as the present ones: "hub:3" missing shows that the guitar rail ends at its
// third hub.
TEST(ToolRail, KindsAndTheirGroups) {
  RailRig rig("rail-kinds");
  auto& t = app::record_of<records::ToolbarState>(rig.state());
  const struct {
    bool guitar, music;
    std::vector<const char*> present, absent;
  } cases[] = {
      {false, false, {"tool:MagicPen", "tool:Eraser", "tool:Mover", "undo", "redo"}, {"hub:0", "tool:Ligado"}},
      {false, true, {"tool:Ligado", "tool:Staff", "tool:PassageAudition"}, {"hub:0"}},
      {true, false, {"hub:0", "hub:1", "hub:2", "hub:2:more", "tool:Pen"}, {"hub:3"}},
  };
  for (const auto& c : cases) {
    t.guitar_toolbar_shown = c.guitar;
    t.music_toolbar_shown = c.music;
    // Names are looked up among what the last frame laid out, so the flags set by hand only show
    // after a frame.
    rig.frame();
    for (const char* name : c.present) EXPECT_TRUE(chrome::find_rect(rig.runner.context(), name)) << name;
    for (const char* name : c.absent) EXPECT_FALSE(chrome::find_rect(rig.runner.context(), name)) << name;
  }
  // Without the experiment the audition tool leaves the music row.
  t.guitar_toolbar_shown = false;
  t.music_toolbar_shown = true;
  rig.state().history.config.enable_experimental_audition = false;
  rig.frame();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "tool:PassageAudition"));
  // Reduced chrome: no rail.
  rig.state().document.room_read_only = true;
  rig.frame();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "tool_rail"));
}

TEST(ToolRail, TheGripsDragIsSavedOnceWhenItEnds) {
  RailRig rig("rail-drag");
  const Rect grip = rig.rect("tool_rail:grip");
  const Rect rail = rig.rect("tool_rail");
  const Point from{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
  rig.frame({PointerMoved{from}});
  rig.frame({PointerButtonEvent{from, PointerButton::Primary, true, {}}});
  const fs::path file = rig.dir / "history.json";
  // Starting the program and laying it out must not have written anything, or the checks during
  // the drag below would prove nothing.
  ASSERT_FALSE(fs::exists(file));
  // Five steps of (20, 10) end at an offset of (100, 50), the same point at which the button is
  // released afterwards, so the release adds no movement.
  for (int i = 1; i <= 5; ++i) {
    rig.frame({PointerMoved{{from.x + 20.0f * i, from.y + 10.0f * i}}});
    EXPECT_FALSE(fs::exists(file)) << "not written while dragged";
  }
  const auto& positions = rig.state().history.config.rail_positions;
  // The place is already in the settings in memory while the drag goes on; only writing the file
  // waits for the release.
  ASSERT_TRUE(positions.contains("main"));
  rig.frame({PointerButtonEvent{{from.x + 100, from.y + 50}, PointerButton::Primary, false, {}}});
  rig.frame();
  // What is stored is the rail's top left corner, not the pointer's position: the old corner moved
  // by the length of the drag.
  EXPECT_NEAR(positions.at("main").x, rail.left + 100, 1);
  EXPECT_NEAR(positions.at("main").y, rail.top + 50, 1);
  EXPECT_TRUE(core::load_history_config(file).config.rail_positions.contains("main"));
  const Rect moved = rig.rect("tool_rail");
  EXPECT_NEAR(moved.left, rail.left + 100, 1);
  // Another toolbar has its own place: the default.
  app::record_of<records::ToolbarState>(rig.state()).music_toolbar_shown = true;
  // Places are kept by toolbar name, so the one saved under "main" does not move the music rail,
  // which stands at the default left of 12.
  EXPECT_NEAR(rig.rect("tool_rail").left, 12, 1);
  app::record_of<records::ToolbarState>(rig.state()).music_toolbar_shown = false;
  // A double click puts it back and forgets the place.
  const Rect g = rig.rect("tool_rail:grip");
  const Point p{(g.left + g.right) / 2, (g.top + g.bottom) / 2};
  rig.frame({PointerMoved{p}});
  // Two full clicks at one point in four consecutive frames, close enough in time and place to
  // count as a double click.
  for (int i = 0; i < 2; ++i) {
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
    rig.frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
  }
  rig.frame();
  // The entry is removed, not overwritten with the default coordinates, so the rail follows the
  // default again. The reference taken before the drag still shows the live map.
  EXPECT_FALSE(positions.contains("main"));
  EXPECT_FALSE(core::load_history_config(file).config.rail_positions.contains("main"));
  EXPECT_NEAR(rig.rect("tool_rail").left, 12, 1);
}

TEST(ToolRail, UndoAndRedoStepThroughTheMarks) {
  RailRig rig("rail-undo");
  auto& d = rig.state().document;
  core::StrokeData stroke;
  stroke.id = "s1";
  stroke.points = {{0.1f, 0.1f}, {0.2f, 0.2f}};
  d.markup.strokes["s1"] = stroke;
  // The stroke goes into the document behind the marks too. The buttons' effect is then read back
  // from the markup map, which has to follow each step.
  core::write_markup_doc(d.markup, *d.markup_doc);
  rig.click_named("undo");
  EXPECT_FALSE(d.markup.strokes.contains("s1"));
  rig.click_named("redo");
  EXPECT_TRUE(d.markup.strokes.contains("s1"));
}

// Pages count from 0. With three pages the clicks go 0, 1, 2, then stay at 2, and one step back
// gives 1.
TEST(PagePill, TurnsPagesAndTogglesFacingPages) {
  RailRig rig("page-pill");
  auto& d = rig.state().document;
  rig.click_named("page_next");
  EXPECT_EQ(d.current_page, 1u);
  rig.click_named("page_next");
  rig.click_named("page_next");
  EXPECT_EQ(d.current_page, 2u) << "not past the last page";
  rig.click_named("page_previous");
  EXPECT_EQ(d.current_page, 1u);
  rig.click_named("page_view");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state()).page_view_mode, core::PageViewMode::TwoPage);
  // Book is set by hand because the button only takes the view from one page to two. The next
  // click must treat Book like the facing pages and return to Single, not step on to another mode.
  app::record_of<records::ToolbarState>(rig.state()).page_view_mode = core::PageViewMode::Book;
  rig.click_named("page_view");
  EXPECT_EQ(app::record_of<records::ToolbarState>(rig.state()).page_view_mode, core::PageViewMode::Single)
      << "book goes back to one page";
  app::record_of<records::ToolbarState>(rig.state()).show_bottom_bar = false;
  rig.frame();
  EXPECT_FALSE(chrome::find_rect(rig.runner.context(), "page_pill"));
}

namespace {

// Unlike rect, this neither runs a frame nor fails the test: it answers for the last frame drawn.
// After a change made by hand, call frame first.
bool shown(RailRig& rig, const std::string& name) { return chrome::find_rect(rig.runner.context(), name).has_value(); }

// Starts the ordinary rig and then switches the favourites bar on. Names left empty keep the
// default favourites, so this rig cannot be used to start with an emptied bar. The extra frames
// let the changed rail settle to its size.
struct FavoritesRig : RailRig {
  explicit FavoritesRig(const char* name, std::vector<std::string> names = {}) : RailRig(name) {
    state().history.config.show_favorites_toolbar = true;
    if (!names.empty()) app::record_of<records::ToolbarState>(state()).favorites.names = std::move(names);
    for (int i = 0; i < 3; ++i) frame();
  }
  const std::vector<std::string>& names() { return app::record_of<records::ToolbarState>(state()).favorites.names; }
  // Reads the file anew on every call, so it shows what a restart would find and not what is in
  // memory.
  core::HistoryConfig saved() { return core::load_history_config(dir / "history.json").config; }
};

}  // namespace

TEST(FavoritesBar, DefaultToolsPickAndAnEmptiedBarStaysEmpty) {
  FavoritesRig rig("fav-defaults");
  for (const char* v : {"MagicPen", "Pen", "Highlighter", "Eraser", "BarFixer", "Text", "Comment", "Audio", "Mover"})
    EXPECT_TRUE(shown(rig, std::string("favorites:tool:") + v)) << v;
  EXPECT_FALSE(shown(rig, "toolbox_hub:more")) << "the bar stands in the core tools' place";
  rig.click_named("favorites:tool:Text");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 4);
  rig.click_named("favorites:tool:Text");
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state()).active_tool, 0);
  EXPECT_FALSE(fs::exists(rig.dir / "history.json")) << "picking saves nothing";
  rig.click_named("favorites:arrange");
  ASSERT_TRUE(app::record_of<records::ToolbarState>(rig.state()).favorites.arranging);
  std::int64_t last = 0;
  while (!rig.names().empty()) {
    const std::size_t before = rig.names().size();
    // The list holds keys such as "pen" while the widgets are named after variants such as "Pen",
    // so the name is translated. The dereference needs each key to belong to a known tool, as the
    // default ones do.
    const std::string variant(core::tool_variant_name(*core::tool_from_key(rig.names().front())));
    rig.click_named("favorites:remove:" + variant);
    // An ASSERT, because the loop ends only when the list is empty: a click that removed nothing
    // would otherwise repeat forever.
    ASSERT_EQ(rig.names().size(), before - 1) << variant;
    const core::HistoryConfig saved = rig.saved();
    EXPECT_EQ(saved.favorite_tools, rig.names());
    // Strictly greater, although headless frames can follow one another within a single
    // millisecond. Taking the clock's reading alone could give two changes the same time.
    EXPECT_GT(saved.favorite_tools_changed_at_ms, last) << "every change later than the last";
    EXPECT_TRUE(saved.favorite_tools_dirty);
    last = saved.favorite_tools_changed_at_ms;
  }
  rig.frame();
  EXPECT_FALSE(app::record_of<records::ToolbarState>(rig.state()).favorites.arranging) << "nothing left to arrange";
  // An empty list that was saved is told apart from one that was never set: the rig began without
  // a saved list and got the default tools, while this one stays empty.
  EXPECT_TRUE(core::effective_favorite_names(rig.saved()).empty()) << "empty after a restart";
  // The empty bar's hint beside the add button, gone once the picker opens.
  const Rect add = rig.rect("favorites:add");
  const Rect hint = rig.rect("favorites_hint");
  EXPECT_NEAR(hint.top, add.top - 4, 1);
  EXPECT_NEAR(hint.left, rig.rect("tool_rail").right + 6, 1);
  rig.click_named("favorites:add");
  EXPECT_TRUE(shown(rig, "favorites_picker"));
  EXPECT_FALSE(shown(rig, "favorites_hint"));
}

TEST(FavoritesBar, ThePickerPinsUnpinnedToolsAndStaysOpen) {
  FavoritesRig rig("fav-picker", {"pen", "eraser"});
  // With the experiment off the picker must leave the audition tool out. It is switched on further
  // down while the picker is open, and the entry appears after one frame.
  rig.state().history.config.enable_experimental_audition = false;
  rig.click_named("favorites:add");
  ASSERT_TRUE(shown(rig, "favorites_picker"));
  const Rect picker = rig.rect("favorites_picker");
  EXPECT_NEAR(picker.left, rig.rect("tool_rail").right + 6, 1);
  EXPECT_NEAR(picker.top, rig.rect("tool_rail").top, 1);
  EXPECT_FALSE(shown(rig, "favorites:pick:PassageAudition"));
  rig.click_named("favorites:pick:Pen");  // pinned: nothing happens
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"pen", "eraser"}));
  EXPECT_FALSE(fs::exists(rig.dir / "history.json"));
  rig.click_named("favorites:pick:Ligado");
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"pen", "eraser", "ligado"}));
  // Pinning is saved at once, without waiting for the picker to close.
  EXPECT_EQ(rig.saved().favorite_tools, rig.names());
  EXPECT_TRUE(shown(rig, "favorites_picker")) << "stays open after pinning";
  EXPECT_TRUE(shown(rig, "favorites:tool:Ligado"));
  rig.state().history.config.enable_experimental_audition = true;
  rig.frame();
  EXPECT_TRUE(shown(rig, "favorites:pick:PassageAudition"));
  // Escape closes it; a press elsewhere too.
  rig.frame({KeyEvent{Key::Escape, true, false, {}}});
  rig.frame();
  EXPECT_FALSE(shown(rig, "favorites_picker"));
  rig.click_named("favorites:add");
  ASSERT_TRUE(shown(rig, "favorites_picker"));
  rig.click(Point{1000, 700});
  EXPECT_FALSE(shown(rig, "favorites_picker"));
}

TEST(FavoritesBar, ThePickerRefusesTheSixtyFifthTool) {
  std::vector<std::string> full;
  // 63 names that match no tool, and "pen" as the 64th: names the program does not know count
  // towards the limit too. The eraser is not among them, so it is refused for the limit and not
  // for being pinned already.
  for (int i = 0; i < 63; ++i) full.push_back("old" + std::to_string(i));
  full.push_back("pen");
  FavoritesRig rig("fav-full", full);
  rig.click_named("favorites:add");
  rig.click_named("favorites:pick:Eraser");
  EXPECT_EQ(rig.names().size(), 64u);
  EXPECT_FALSE(fs::exists(rig.dir / "history.json")) << "nothing saved";
}

// "nothing" is stored but gets no button, so shown and stored positions differ: Text is third on
// the bar but fourth in the list. Pen dropped on Text must land behind it in the stored list, and
// the hidden name must survive the move.
TEST(FavoritesBar, DraggingReordersOverShownPositions) {
  FavoritesRig rig("fav-drag", {"pen", "nothing", "eraser", "text"});
  EXPECT_FALSE(shown(rig, "favorites:tool:None"));
  rig.click_named("favorites:arrange");
  const Rect from = rig.rect("favorites:tool:Pen");
  const Rect onto = rig.rect("favorites:tool:Text");
  const Point a{(from.left + from.right) / 2, (from.top + from.bottom) / 2 + 4};
  const Point b{(onto.left + onto.right) / 2, (onto.top + onto.bottom) / 2 + 4};
  rig.frame({PointerMoved{a}});
  rig.frame({PointerButtonEvent{a, PointerButton::Primary, true, {}}});
  // The pointer travels in six steps and arrives at the height of b with the last one. Going there
  // in stages lets the bar see a drag, not a single jump.
  for (int i = 1; i <= 6; ++i) rig.frame({PointerMoved{{a.x, a.y + (b.y - a.y) * i / 6}}});
  rig.frame();
  // Dragged downwards: the line under the favourite it would land on.
  bool line_below = false;
  for (const auto& painted : rig.runner.context().shapes())
    if (const auto* l = std::get_if<LineShape>(&painted.shape.kind))
      if (l->stroke.width == 2.5f && std::abs(l->a.y - (onto.bottom + 1)) < 0.5f) line_below = true;
  EXPECT_TRUE(line_below);
  rig.frame({PointerButtonEvent{b, PointerButton::Primary, false, {}}});
  rig.frame();
  // On the bar this reads Eraser, Text, Pen.
  EXPECT_EQ(rig.names(), (std::vector<std::string>{"nothing", "eraser", "text", "pen"}));
  EXPECT_EQ(rig.saved().favorite_tools, rig.names());
}

// Works on a bare state without any frames. For each case the ledger's entry for the main toolbar
// is built afresh, and three answers are compared: whether tips are due, how many are new, and
// which are shown.
TEST(TipPill, TheLedgerDecidesWhatIsDueAndNew) {
  app::AppState s = app::construct_app_state({});
  const std::vector<std::string> all = chrome::current_toolbar_tips(s);
  ASSERT_FALSE(all.empty());
  const auto pen_tips = chrome::tips_of_tool(1);
  app::record_of<records::ToolState>(s).active_tool = 1;
  auto& ledger = s.history.config.tip_ledger;
  const struct {
    const char* what;
    // A toolbar without an entry is due but has no new tips: new means added since an entry was
    // made. An entry with open set asks for the tips again even if all were seen, and switch_on
    // false overrides everything.
    bool has_entry, all_seen, open, switch_on;
    bool due;
    std::size_t fresh;
  } cases[] = {
      {"no entry", false, false, false, true, true, 0},   {"all seen", true, true, false, true, false, 0},
      {"asked again", true, true, true, true, true, 0},   {"one missing", true, false, false, true, true, 1},
      {"tips off", false, false, false, false, false, 0},
  };
  for (const auto& c : cases) {
    ledger.clear();
    app::record_of<records::ToolbarState>(s).show_tip_bar = c.switch_on;
    if (c.has_entry) {
      auto& e = ledger["main"];
      // Leaves the last tip out when not all are to be seen, so that one, all.back(), is the tip
      // expected as new.
      e.seen = std::set<std::string>(all.begin(), all.end() - (c.all_seen ? 0 : 1));
      e.open = c.open;
    }
    EXPECT_EQ(chrome::toolbar_tips_due(s), c.due) << c.what;
    const auto fresh = chrome::new_toolbar_tips(s);
    EXPECT_EQ(fresh.size(), c.fresh) << c.what;
    const auto shown = chrome::tips_to_show(s);
    if (c.fresh) {
      EXPECT_EQ(shown.front(), all.back()) << "the new tip first";
      // The index counts within the list of shown tips, and the new one is at its front.
      s.tip_index = 0;
      EXPECT_TRUE(chrome::current_tip_is_new(s));
    } else {
      // With nothing new, the pill falls back to the tips of the tool in hand, here tool 1.
      EXPECT_EQ(shown.size(), pen_tips.size()) << c.what;
    }
  }
  // Pinning a tool with tips of its own makes the favourites' tips due again.
  ledger.clear();
  s.history.config.show_favorites_toolbar = true;
  app::record_of<records::ToolbarState>(s).show_tip_bar = true;
  app::record_of<records::ToolbarState>(s).favorites.names = {"pen"};
  const auto before = chrome::current_toolbar_tips(s);
  // Marks all the bar's present tips as seen, so anything due afterwards can only come from the
  // tool pinned next.
  ledger["favorites"].seen = std::set<std::string>(before.begin(), before.end());
  EXPECT_FALSE(chrome::toolbar_tips_due(s));
  app::record_of<records::ToolbarState>(s).favorites.names.push_back("hairpin");
  EXPECT_TRUE(chrome::toolbar_tips_due(s));
  // The count equals all the tips of tool 18, so none of them was on the bar's list before, and
  // the pen's tips, already seen, are not counted again.
  EXPECT_EQ(chrome::new_toolbar_tips(s).size(), chrome::tips_of_tool(18).size());
}

TEST(TipPill, ARechoiceNeverLandsOnTheTipShownBefore) {
  app::AppState s = app::construct_app_state({});
  s.history.config.tip_ledger["main"].seen = {};  // nothing new: the tool's own tips
  const auto all = chrome::current_toolbar_tips(s);
  s.history.config.tip_ledger["main"].seen = std::set<std::string>(all.begin(), all.end());
  for (std::uint8_t tool : {std::uint8_t(9), std::uint8_t(0), std::uint8_t(18)}) {
    // How many tips there are to choose from: eight when no tool is picked and two for each of the
    // tools 9 and 18.
    const std::uint64_t n = tool == 0 ? 8 : 2;
    for (int i = 0; i < 40; ++i) {
      // Carried over from one tool to the next, so it may come from a longer list. Hence the
      // modulo in the check: index 5 out of eight stands for 5 % 2 = 1 once only two tips remain.
      // With two tips the choice must then alternate strictly over the 40 rounds.
      const std::uint64_t previous = s.tip_index;
      app::record_of<records::ToolState>(s).active_tool = tool;
      // An emptied cache makes choose_tip see a change and choose again even though the tool is
      // the same as in the round before.
      app::record_of<records::ToolbarState>(s).tip_cache = {};  // the tool changed
      chrome::choose_tip(s);
      EXPECT_LT(s.tip_index, n);
      EXPECT_NE(s.tip_index, previous % n) << int(tool);
    }
  }
}

TEST(StatusLine, StandsAboveThePagePill) {
  RailRig rig("status-line");
  app::set_status_text(rig.state(), "Could not save the annotation file /home/me/scores/Etude.zelk: Permission denied");
  const Rect pill = rig.rect("page_pill");
  const Rect status = rig.rect("status_line");
  EXPECT_FALSE(status.intersects(pill)) << status.top << " " << status.bottom << " / " << pill.top;
  // y grows downwards, so the line's lower edge must come before the pill's upper one. This is
  // stricter than not overlapping, which would also hold for a line beside or under the pill.
  EXPECT_LT(status.bottom, pill.top);
}

TEST(TipPill, EveryCharacterItPaintsHasAGlyph) {
  // The bar's own bulb stands before each tip; no character is left to the
  // atlas's "?".
  RailRig rig("tip-glyphs");
  ui::apply_app_theme(rig.runner.context(), rig.state().history.config.theme);
  const auto tips = chrome::tips_to_show(rig.state());
  ASSERT_FALSE(tips.empty());
  for (std::size_t i = 0; i < std::min<std::size_t>(tips.size(), 4); ++i) {
    rig.state().tip_index = i;
    rig.frame();
    rig.frame();
    bool painted = false;
    for (const auto& s : rig.runner.context().shapes()) {
      const auto* t = std::get_if<TextShape>(&s.shape.kind);
      // Only text in the default family is checked, against the "proportional" font. Text that
      // names a family of its own is left out, as its glyphs come from elsewhere.
      if (!t || !t->family.empty()) continue;
      ImFont* font = rig.runner.context().family("proportional");
      ASSERT_NE(font, nullptr);
      // The loop has no step of its own: next_scalar moves pos past the bytes of the character it
      // decodes.
      for (std::size_t pos = 0; pos < t->text.size();) {
        const char32_t c = base::next_scalar(t->text, pos);
        if (c == ' ' || c == '\n') continue;
        // The lookup without fallback returns null for a missing glyph, while the ordinary one
        // would return the substitute and hide the gap. The character is first turned into the
        // number under which the atlas holds it.
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(rig.runner.context().atlas_char(c))), nullptr)
            << "U+" << std::hex << static_cast<unsigned>(c) << " in \"" << t->text << "\"";
      }
      painted = true;
    }
    // Without this a frame with no matching text would pass, since the loops above would have
    // checked nothing.
    EXPECT_TRUE(painted);
  }
}

TEST(TipPill, ItsBackgroundIsAShadowThePillAndAHighlight) {
  using ui::PaletteRow;
  // 200 wide and 40 high, with its middle at y = 40. The numbers for the shadow and the highlight
  // below are derived from this.
  const Rect pill{10, 20, 210, 60};
  for (const core::AppTheme theme :
       {core::AppTheme::DarkRosewood, core::AppTheme::SonataGold, core::AppTheme::Spruce}) {
    SCOPED_TRACE(core::enum_name(theme));
    const bool dark = theme == core::AppTheme::DarkRosewood;
    const auto shapes = chrome::tip_pill_background(pill, theme);
    ASSERT_EQ(shapes.size(), 3u);
    const auto* shadow = std::get_if<MeshShape>(&shapes[0].kind);
    ASSERT_NE(shadow, nullptr);
    ASSERT_FALSE(shadow->vertices.empty());
    float top = 1e9f, bottom = -1e9f;
    std::uint8_t darkest = 0;
    for (const auto& v : shadow->vertices) {
      EXPECT_EQ(v.color.r, 0);
      top = std::min(top, v.pos.y);
      bottom = std::max(bottom, v.pos.y);
      darkest = std::max(darkest, v.color.a);
    }
    EXPECT_EQ(darkest, dark ? 96 : 28);
    // Half the sum of the shadow's edges is its middle: 44, against the pill's 40. Together with
    // the height of 54 below, the shadow spans 17 to 71, which is 7 points of blur on each side.
    EXPECT_NEAR(top + bottom, 2 * (40 + 4), 1e-3) << "4 points below the pill";
    EXPECT_NEAR(bottom - top, 40 + 14, 1e-3) << "blurred over 14 points";

    // Each channel a + (b - a) f, rounded.
    auto mix = [&](PaletteRow from, float f) {
      const Color a = ui::palette(from, theme), b = ui::palette(PaletteRow::Accent, theme);
      // The difference is taken in int, so it may be negative without wrapping around in eight
      // bits. From 200 towards 100 at 0.10 this gives 190.
      auto c = [f](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * f)); };
      return Color{c(a.r, b.r), c(a.g, b.g), c(a.b, b.b), 255};
    };
    const auto* body = std::get_if<RectShape>(&shapes[1].kind);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->rect, pill);
    EXPECT_EQ(body->rounding, (CornerRadius{20, 20, 20, 20})) << "half the height";
    EXPECT_EQ(body->fill, mix(PaletteRow::CardSurface, 0.10f));
    EXPECT_EQ(body->stroke, (Stroke{1, mix(PaletteRow::Border, 0.55f)}));

    const auto* line = std::get_if<LineShape>(&shapes[2].kind);
    ASSERT_NE(line, nullptr);
    // The highlight lies one point inside the top edge and spans only the straight part between
    // the round ends: 10 + 20 = 30 to 210 - 20 = 190.
    EXPECT_EQ(line->a, (Point{30, 21}));
    EXPECT_EQ(line->b, (Point{190, 21}));
    EXPECT_EQ(line->stroke, (Stroke{1, dark ? Color{66, 66, 66, 14} : Color{143, 143, 143, 70}}));
  }
}

TEST(TipPill, PlacedBesideTheRailOrTheBoardAndItsButtons) {
  const struct {
    float width;
    bool rail_at_top;
  } cases[] = {{1280, false}, {1280, true}, {700, false}};
  for (const auto& c : cases) {
    RailRig rig("tip-pill", base::Rect{0, 0, c.width, 900});
    // Moves the rail into the top left corner, where the pill would otherwise stand. The pill must
    // then give way to the right of the rail by 6 points.
    if (c.rail_at_top) rig.state().history.config.rail_positions["main"] = {0, 0};
    rig.frame();  // the pills see where the rail was laid out last
    const Rect board = chrome::usable_screen(rig.state(), rig.runner.context());
    const Rect pill = rig.rect("tip_pill");
    const Rect rail = rig.rect("tool_rail");
    EXPECT_NEAR(pill.top, board.top + 12, 1) << c.width;
    EXPECT_NEAR(pill.left, c.rail_at_top ? rail.right + 6 : board.left + 12, 1) << c.width;
    // The text gets what the board leaves to the right of the pill less 162 points, but may take
    // 160 even where less is left: with 300 points of room the limit is 160, not 138.
    EXPECT_LE(rig.rect("tip_text").width(), std::max(board.right - pill.left - 12 - 150, 160.0f)) << c.width;
  }
  RailRig rig("tip-buttons");
  const auto tips = chrome::tips_to_show(rig.state());
  rig.frame();
  // Read after a frame, because the program may choose a tip of its own while drawing. The modulo
  // covers the step from the last tip back to the first.
  const std::uint64_t at = rig.state().tip_index;
  rig.click_named("tip_next");
  EXPECT_EQ(rig.state().tip_index, (at + 1) % tips.size());
  rig.click_named("tip_close");
  EXPECT_FALSE(shown(rig, "tip_pill"));
  const auto saved = core::load_history_config(rig.dir / "history.json").config;
  // Closing marks all the toolbar's tips as seen, not just the one on show, and writes that to the
  // file.
  EXPECT_EQ(saved.tip_ledger.at("main").seen.size(), chrome::current_toolbar_tips(rig.state()).size());
  // Clearing the ledger makes the tips due again, so full screen is the only reason left for the
  // pill to stay away.
  rig.state().history.config.tip_ledger.clear();
  rig.state().shell.fullscreen = true;
  rig.frame();
  EXPECT_FALSE(shown(rig, "tip_pill")) << "not in full screen";
}

TEST(ChromeFade, HalfWhileTheBoardMovesAndBackOnceItRests) {
  HeadlessRunner runner({0, 0, 800, 600});
  Context& ctx = runner.context();
  // One frame of the board: the fade is updated first and the scroll offset noted after it, so a
  // movement takes effect with the next step. The order matters for the first two values checked
  // below.
  auto step = [&](std::optional<float> scroll_y) {
    runner.frame_of([&](Context& c) {
      chrome::update_fade(c);
      if (scroll_y) chrome::note_board_scroll(c, {0, *scroll_y});
    });
    return chrome::chrome_fade(ctx);
  };
  EXPECT_EQ(chrome::chrome_fade(ctx), 1.0f) << "absent before the first update";
  EXPECT_FLOAT_EQ(step(0), 1.0f) << "the first offset is no motion";
  // The board scrolls every frame: the pills go to half over 0.15 s (9
  // frames at 60 per second), the first frame after the motion began
  // already a step down.
  std::vector<float> fades;
  for (int i = 1; i <= 12; ++i) fades.push_back(step(10.0f * i));
  EXPECT_FLOAT_EQ(fades[0], 1.0f) << "the motion is seen by the next frame's update";
  // One frame's share of the way from 1 to 0.5: 0.5 / 9 = 0.056, so 0.944. Nine such steps reach
  // the half, and the twelve frames leave some to spare.
  EXPECT_NEAR(fades[1], 1 - 0.5f * (1.0f / 60) / 0.15f, 1e-3f);
  EXPECT_FLOAT_EQ(fades.back(), 0.5f);
  for (std::size_t i = 1; i < fades.size(); ++i) EXPECT_LE(fades[i], fades[i - 1]);
  // At rest: still half until 0.18 s have passed since the last motion,
  // then back to full over 0.15 s.
  double rest = 0;
  float fade = 0.5f;
  // The bound of one second ends the loop if the fade never returns; the check on rest then fails
  // instead of the test hanging.
  while (fade == 0.5f && rest < 1) {
    // 120 is the offset of the last scrolling step, so from here on the board stands still.
    fade = step(120);
    rest += 1.0 / 60;
  }
  // The fade first moves in the frame after the 0.18 s are over, about 0.197 s. The tolerance of
  // one and a half frames allows for where the frame times fall.
  EXPECT_NEAR(rest, 0.18 + 1.0 / 60, 1.5 / 60);
  for (int i = 0; i < 10; ++i) fade = step(120);
  EXPECT_FLOAT_EQ(fade, 1.0f);
  // A move the board makes itself is no motion.
  chrome::skip_board_scroll_motion(ctx);
  step(400);
  EXPECT_FLOAT_EQ(step(400), 1.0f);
}

TEST(ChromeFade, TheFloatingPillsDrawAtTheFade) {
  RailRig rig("pill-fade");
  // The strongest alpha among the window's vertices, which shows the fade as it was really drawn.
  // A window that is unknown or was not active gives 0, so an old draw list is not mistaken for a
  // visible pill.
  auto max_alpha = [&](const char* window) {
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    unsigned top = 0;
    if (w && w->WasActive)
      for (const ImDrawVert& v : w->DrawList->VtxBuffer) top = std::max(top, (v.col >> IM_COL32_A_SHIFT) & 0xFFu);
    return top;
  };
  rig.frame();
  EXPECT_EQ(max_alpha("page_pill"), 255u);
  // The board moving, as the board tells it every frame.
  auto& record = chrome::board_scroll_record(rig.runner.context());
  for (int i = 0; i < 12; ++i) {
    // Stamped anew before each frame, so the time since the last motion never reaches the 0.18 s
    // after which the pills come back.
    record.last_motion = rig.runner.context().input().time;
    rig.frame();
  }
  EXPECT_FLOAT_EQ(chrome::chrome_fade(rig.runner.context()), 0.5f);
  // Half of 255 is 127.5; the tolerance of 1 accepts either way of rounding.
  EXPECT_NEAR(max_alpha("page_pill"), 128, 1);
}

TEST(Grip, OpenHandOverItClosedWhileHeld) {
  RailRig rig("grip-cursor");
  const Rect grip = rig.rect("tool_rail:grip");
  const Point on{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
  auto shape = [&] { return frame_pointer_shape(rig.runner.context()); };
  // Over the board the rail asks for no shape, and the empty result leaves the pointer as it is.
  rig.frame({PointerMoved{{900, 500}}});
  EXPECT_FALSE(shape());
  rig.frame({PointerMoved{on}});
  EXPECT_EQ(shape(), PointerShape::Grab);
  rig.frame({PointerButtonEvent{on, PointerButton::Primary, true, {}}});
  EXPECT_EQ(shape(), PointerShape::Grabbing);
  // The closed hand belongs to the press and not to hovering, so it has to last while the pointer
  // carries the rail along.
  rig.frame({PointerMoved{{on.x + 30, on.y + 10}}});
  EXPECT_EQ(shape(), PointerShape::Grabbing) << "dragged";
  rig.frame({PointerButtonEvent{{on.x + 30, on.y + 10}, PointerButton::Primary, false, {}}});
  rig.frame({PointerMoved{{900, 500}}});
  EXPECT_FALSE(shape());
  // What the window makes them from: 16 by 16, the hot spot on the hand.
  for (PointerShape kind : {PointerShape::Grab, PointerShape::Grabbing}) {
    const PointerPicture p = pointer_picture(kind);
    ASSERT_EQ(p.image.rgba.size(), 16u * 16 * 4);
    // Rows of 16 pixels with four bytes each, alpha last. A hot spot at (8, 8), for example, would
    // be read at (8 * 16 + 8) * 4 + 3 = 547.
    EXPECT_EQ(p.image.rgba[(static_cast<std::size_t>(p.hot_y) * 16 + p.hot_x) * 4 + 3], 255) << "opaque";
  }
}

}  // namespace tolvarine::client::chrome
