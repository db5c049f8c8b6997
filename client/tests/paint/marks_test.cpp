// The stamp, diagram, guide, fretboard, comment, voice-note and tape rows of
// the page painter in headless frames: one record in a real markup document,
// the page painted, the frame's shapes checked (places at zoom 1 and 2 and in
// a quarter turn, sizes, colours, selection marks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <set>

#include "paint_rig.hpp"
#include "playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/paint/marks/diagram.hpp"
#include "tolvarine/client/playback/note_players.hpp"
#include "tolvarine/client/playback/staff_playback.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/comment_signs.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/staff_bars/edit.hpp"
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

// The selection colour, matched exactly by the helpers below. The staff tool's handles and their
// marks are stroked in it too.
constexpr Color kBlue{30, 144, 255, 255};

// Rings in the selection colour: (centre, radius).
std::vector<std::pair<base::Point, float>> rings(const FrameShapes& shapes) {
  // A clear fill is required, so filled discs with a blue outline, such as the staff handles, are
  // left out. The result keeps the paint order, which the tests rely on when they compare by
  // index.
  std::vector<std::pair<base::Point, float>> out;
  for (const CircleShape& c : all_of<CircleShape>(shapes))
    if (c.stroke.color == kBlue && c.fill.a == 0) out.push_back({c.center, c.radius});
  return out;
}

// Finds outlines by exact stroke colour and a clear fill. Open comment pins and staff bars are
// outlined in colours of their own, so their tests pass the colour.
std::vector<RectShape> frames(const FrameShapes& shapes, Color color = kBlue) {
  std::vector<RectShape> out;
  for (const RectShape& r : all_of<RectShape>(shapes))
    if (r.stroke.color == color && r.fill.a == 0) out.push_back(r);
  return out;
}

// Returns the first text shape whose whole string matches, or null. The pointer looks into the
// list passed in, so it is good only while that list is unchanged; callers check it before reading
// the size or colour.
const TextShape* text_of(const FrameShapes& shapes, std::string_view text) {
  for (const PaintedShape& s : shapes)
    if (const TextShape* t = shape_as<TextShape>(s); t && t->text == text) return t;
  return nullptr;
}

// Fields not set afterwards keep the type's defaults. The author "ann" matters in the private
// comment and voice note tests, which sign in under that name.
template <class T>
T record(std::string id) {
  T r{};
  r.id = std::move(id);
  r.author = "ann";
  return r;
}

// A rig with fonts, at a zoom: the page keeps 400 by 600 page points.
struct Rig : PaintRig {
  // The page's top left corner stays at (100, 50) at every zoom, and only its far corner moves:
  // (500, 650) at zoom 1, (900, 1250) at zoom 2. The clip equals the page, so marks inside it are
  // painted whole.
  explicit Rig(float zoom = 1) {
    ui::install_font_definitions(runner.context());
    input.zoom = zoom;
    input.page_rect = {100, 50, 100 + 400 * zoom, 50 + 600 * zoom};
    input.clip_rect = input.page_rect;
  }
  // Sets the selection alone. The record must be stored separately under the same id, or there is
  // nothing to draw a selection mark on.
  void select(V variant, std::string id) {
    app::record_of<records::ToolState>(state).selection = core::MarkupKind{variant, std::move(id), 0};
  }
  // Turns page points, not page fractions, into screen places: {100, 300} at zoom 2 is (100 + 200,
  // 50 + 600) = (300, 650).
  base::Point screen(base::Point page_points) const {
    return {input.page_rect.left + page_points.x * input.zoom, input.page_rect.top + page_points.y * input.zoom};
  }
};

}  // namespace

// Calls the diagram painter directly, without a record, to pin down the order of its output
// (rectangles, lines, dots), the scaling by 2 and which shapes take the colour of the call.
TEST(InstrumentDiagram, ShapesReachTheScreen) {
  Rig rig;
  core::DiagramShapes shapes;
  shapes.rects.push_back({0, 0, 5, 5, {10, 20, 30, 0}});
  shapes.lines.push_back({{{0, 0}, {14, 0}}, 0.4f, true});
  shapes.dots.push_back({10, 10, 3});
  FrameShapes kept;
  // The pass needs the draw list of a window that is open, so the painting happens inside a frame
  // and between Begin and End.
  rig.runner.frame_of([&](Context& context) {
    ImGui::Begin("w");
    paint::PaintPass pass(rig.state, context, rig.output, rig.input, ImGui::GetWindowDrawList());
    // The empty diagram has to come first: the check after it wants a frame with no shapes at all.
    paint::instrument_diagram(pass, {100, 50}, core::DiagramShapes{}, {0, 0, 0, 255}, 2);
    EXPECT_TRUE(context.shapes().empty()) << "nothing to draw adds nothing";
    paint::instrument_diagram(pass, {100, 50}, shapes, {0, 0, 255, 255}, 2);
    ImGui::End();
  });
  const FrameShapes& out = rig.runner.context().shapes();
  ASSERT_EQ(out.size(), 3u);
  const auto* rect = shape_as<RectShape>(out[0]);
  ASSERT_TRUE(rect);
  // The shape's own alpha of 0 wins over the blue passed in. With alpha 0 the colour channels go
  // to 0 as well, so {10, 20, 30, 0} arrives as all zeros.
  EXPECT_EQ(rect->fill, (Color{0, 0, 0, 0})) << "a clear rectangle keeps its own (clear) colour";
  EXPECT_EQ(rect->rect, (base::Rect{100, 50, 110, 60}));
  // Width 0.4: dashes of 4 and gaps of 3 (times the scale), 0.8 wide: 28 long is 8, gap 6, 8, gap 6.
  const auto* dashes = shape_as<CompositeShape>(out[1]);
  ASSERT_TRUE(dashes);
  // The dashes run from 0 to 8 and from 14 to 22; the last gap fills 22 to 28, so no third piece
  // follows. The whole dashed line counts as one composite among the three shapes.
  ASSERT_EQ(dashes->shapes.size(), 2u);
  const auto& first = std::get<PathShape>(dashes->shapes[0].kind);
  EXPECT_EQ(first.points.front(), (base::Point{100, 50}));
  expect_near(first.points.back(), {108, 50});
  EXPECT_FLOAT_EQ(first.stroke.width, 0.8f);
  expect_near(std::get<PathShape>(dashes->shapes[1].kind).points.front(), {114, 50});
  const auto* dot = shape_as<CircleShape>(out[2]);
  ASSERT_TRUE(dot);
  // The place is the origin plus twice the diagram's own: 100 + 2 x 10 and 50 + 2 x 10. The radius
  // doubles from 3 to 6, and the dot takes the colour of the call.
  EXPECT_EQ(dot->center, (base::Point{120, 70}));
  EXPECT_FLOAT_EQ(dot->radius, 6);
  EXPECT_EQ(dot->fill, (Color{0, 0, 255, 255}));
}

TEST(DashedPolyline, DashesFollowCorners) {
  // The line is 5 + 10 = 15 long. The first dash covers 0 to 7, so it turns the corner at 5 and
  // ends 2 further down. The gap lasts to 10, and the second dash would run to 17 but is cut at
  // 15.
  const auto pieces = paint::dashed_polyline({{0, 0}, {5, 0}, {5, 10}}, 7, 3, {1, {}});
  ASSERT_EQ(pieces.size(), 2u);
  const auto& bent = std::get<PathShape>(pieces[0].kind).points;
  ASSERT_EQ(bent.size(), 3u);  // through the corner
  expect_near(bent[2], {5, 2});
  const auto& last = std::get<PathShape>(pieces[1].kind).points;
  expect_near(last.front(), {5, 5});
  expect_near(last.back(), {5, 10});  // the line ends inside a dash
}

// Each case stores and selects one guide, then compares its rings in paint order. On the 400 by
// 600 page, x 0.25 and 0.75 are 100 and 300, and y 0.5 and 0.6 are 300 and 360.
TEST(GuidePainting, HandlesOfTheSelectedGuide) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> put;
    std::vector<std::pair<base::Point, float>> want;  // in page points, radius
  };
  // The stored end lies lower than the start, at 360 against 300. A bow ruler's ring must ignore
  // that and stay at 300, while a shift guide's ring must follow it.
  auto violin = [](core::ViolinGuideKind kind) {
    return [kind](Rig& rig) {
      auto g = record<core::ViolinGuideData>("g");
      g.kind = kind, g.start = {0.25f, 0.5f}, g.end = {0.75f, 0.6f}, g.width = 1;
      rig.put(g);
      rig.select(V::ViolinGuide, "g");
    };
  };
  // This guide is stored from right to left, so its first ring is at x 300. The notches count from
  // the left all the same: notch 0 lands at x 100, and each sits 4 page points above the line. The
  // capture copies the notches, so a case can run at both zooms.
  auto piano = [](core::PianoGuideKind kind, std::vector<float> notches) {
    return [=](Rig& rig) {
      auto g = record<core::PianoGuideData>("g");
      g.kind = kind, g.start = {0.75f, 0.5f}, g.end = {0.25f, 0.6f}, g.notches = notches, g.width = 1;
      rig.put(g);
      rig.select(V::PianoGuideEnd, "g");
    };
  };
  // The opening is held between 6 and 32 and split evenly about the line: 2 becomes 6, giving
  // handles at 303 and 297, and 50 becomes 32, giving 316 and 284. An arrow has no opening
  // handles, whatever its aperture.
  auto hairpin = [](core::HairpinKind kind, float aperture) {
    return [=](Rig& rig) {
      auto g = record<core::HairpinGuideData>("g");
      g.kind = kind, g.start = {0.25f, 0.5f}, g.end = {0.75f, 0.5f}, g.aperture = aperture, g.width = 1;
      rig.put(g);
      rig.select(V::HairpinGuide, "g");
    };
  };
  const std::vector<Case> cases = {
      {"a bow ruler's end ring is level", violin(core::ViolinGuideKind::BowRuler), {{{100, 300}, 6}, {{300, 300}, 6}}},
      {"a shift guide's sits at its end", violin(core::ViolinGuideKind::Shift), {{{100, 300}, 6}, {{300, 360}, 6}}},
      {"a pedal line's end is level, notches above",
       piano(core::PianoGuideKind::PedalLine, {0, 0.5f, 1}),
       {{{300, 300}, 6}, {{100, 300}, 6}, {{100, 296}, 4}, {{200, 296}, 4}, {{300, 296}, 4}}},
      {"a substitution's end is true",
       piano(core::PianoGuideKind::Substitution, {}),
       {{{300, 300}, 6}, {{100, 360}, 6}}},
      {"an arrow has its ends only", hairpin(core::HairpinKind::Arrow, 12), {{{100, 300}, 6}, {{300, 300}, 6}}},
      {"a crescendo opens 6 apart at least",
       hairpin(core::HairpinKind::Crescendo, 2),
       {{{100, 300}, 6}, {{300, 300}, 6}, {{300, 303}, 4}, {{300, 297}, 4}}},
      {"and 32 apart at most",
       hairpin(core::HairpinKind::Crescendo, 50),
       {{{100, 300}, 6}, {{300, 300}, 6}, {{300, 316}, 4}, {{300, 284}, 4}}},
  };
  // Places go through screen() and so follow the zoom, while the radii are compared as they are: 6
  // for the ends and 4 for the notches and openings at both zooms.
  for (float zoom : {1.0f, 2.0f}) {
    for (const Case& c : cases) {
      Rig rig(zoom);
      c.put(rig);
      const auto got = rings(rig.paint());
      // Stops on a wrong count, because the loop below indexes the wanted rings with the painted
      // ones.
      ASSERT_EQ(got.size(), c.want.size()) << c.what << " at zoom " << zoom;
      for (std::size_t i = 0; i < got.size(); ++i) {
        expect_near(got[i].first, rig.screen(c.want[i].first), 1e-2f);
        EXPECT_FLOAT_EQ(got[i].second, c.want[i].second) << c.what << ": ring sizes are screen sizes";
      }
      // The same stored guide is painted again without its selection, which shows that the rings
      // come from the selection and not from the guide.
      app::record_of<records::ToolState>(rig.state).selection.reset();
      EXPECT_TRUE(rings(rig.paint()).empty()) << c.what << ": no rings unselected";
    }
  }
}

TEST(InstrumentDiagrams, SelectionFrames) {
  for (float zoom : {1.0f, 2.0f}) {
    {
      Rig rig(zoom);
      auto k = record<core::PianoKeyboardData>("k");
      // The stored scale 2 is above the limit of 1.5. The frame must fit the keyboard as drawn,
      // not as stored: at zoom 2 it is 163.5 x 2 + 6 = 333 wide.
      k.pos = {0.25f, 0.5f}, k.octaves = 2, k.scale = 2.0f;
      rig.put(k);
      rig.select(V::PianoKeyboard, "k");
      const auto f = frames(rig.paint());
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NEAR(f[0].rect.width(), 163.5f * zoom + 6, 1e-3) << "the scale is held at 1.5";
      EXPECT_NEAR(f[0].rect.height(), 69 * zoom + 6, 1e-3);
      // The margin is 3 screen pixels on each side at every zoom, which is why the widths above
      // add 6 after the zoom and not before it.
      expect_near({f[0].rect.left, f[0].rect.top}, {rig.screen({100, 300}).x - 3, rig.screen({100, 300}).y - 3});
      EXPECT_FLOAT_EQ(f[0].stroke.width, 1.5f);
      EXPECT_EQ(f[0].rounding.nw, 3);
    }
    {
      // A small stored scale is drawn at 0.5; the frame fits that drawing.
      Rig rig(zoom);
      auto fb = record<core::ViolinFingerboardData>("fb");
      fb.pos = {0.25f, 0.5f}, fb.scale = 0.3f, fb.position_window = 1;
      rig.put(fb);
      rig.select(V::ViolinFingerboard, "fb");
      const FrameShapes& shapes = rig.paint();
      // A position window of 1 is labelled in words, so the label also shows that the fingerboard
      // itself was drawn.
      ASSERT_TRUE(text_of(shapes, "1st Pos."));
      const auto f = frames(shapes);
      ASSERT_EQ(f.size(), 1u);
      EXPECT_NEAR(f[0].rect.width(), 25.5f * zoom + 6, 1e-3);
      EXPECT_NEAR(f[0].rect.height(), 39 * zoom + 6, 1e-3);
    }
    {
      Rig rig(zoom);
      auto c = record<core::ChordStampData>("c");
      c.pos = {0.5f, 0.5f}, c.size = 20;
      rig.put(c);
      rig.select(V::ChordStamp, "c");
      const auto f = frames(rig.paint());
      ASSERT_EQ(f.size(), 1u);
      // A chord has no fixed width, so the wanted frame is worked out with the geometry functions
      // from the same chord, style and size, at the anchor (200, 300) in page points.
      const core::ShapeBounds b = core::piano_layout_bounds(core::chord_symbol_runs(c.chord, c.style, 200, 300, 20));
      EXPECT_NEAR(f[0].rect.left, rig.screen({b.min_x, 0}).x - 3, 1e-3);
      EXPECT_NEAR(f[0].rect.right, rig.screen({b.max_x, 0}).x + 3, 1e-3);
    }
  }
}

// Pins the sizes that follow from a stored size of 20. At zoom 1.5 that is 30 on screen, and each
// part of a stamp takes its own share of it.
TEST(FingeringStamps, GlyphsSizesAndOutlines) {
  {
    Rig rig;
    auto s = record<core::ZelkStampData>("rh");
    s.pos = {0.5f, 0.5f}, s.finger = core::RightHandFinger::M, s.size = 20, s.color = {200, 0, 0, 255};
    rig.put(s);
    const FrameShapes& shapes = rig.paint();
    const TextShape* m = text_of(shapes, "m");
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->size, 20);
    EXPECT_EQ(m->color, (Color{200, 0, 0, 255}));
  }
  {
    Rig rig(1.5f);
    auto s = record<core::StringStampData>("st");
    s.pos = {0.5f, 0.5f}, s.number = core::StringNumber::S3, s.size = 20;
    rig.put(s);
    rig.select(V::StringStamp, "st");
    const FrameShapes& shapes = rig.paint();
    const auto circles = all_of<CircleShape>(shapes);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_FLOAT_EQ(circles[0].radius, 21.0f);
    EXPECT_FLOAT_EQ(circles[0].stroke.width, 2.4f);
    const TextShape* digit = text_of(shapes, "3");
    ASSERT_TRUE(digit);
    EXPECT_FLOAT_EQ(digit->size, 28.5f);
    const auto outline = frames(shapes);
    ASSERT_EQ(outline.size(), 1u);
    const base::Point c = circles[0].center;
    EXPECT_LE(outline[0].rect.left, c.x - 21);
    EXPECT_GE(outline[0].rect.bottom, c.y + 21) << "the outline holds the whole circle";
  }
  {
    Rig rig(1.5f);
    auto s = record<core::StringStampData>("x");
    s.pos = {0.5f, 0.5f}, s.number = core::StringNumber::X, s.size = 20;
    rig.put(s);
    const FrameShapes& shapes = rig.paint();
    // The X stands without a circle and is larger than a digit: 1.2 x 30 = 36.
    EXPECT_TRUE(all_of<CircleShape>(shapes).empty());
    ASSERT_TRUE(text_of(shapes, "X"));
    EXPECT_FLOAT_EQ(text_of(shapes, "X")->size, 36.0f);
  }
}

TEST(NotationStamps, FontsAndSizes) {
  struct Case {
    core::NotationSymbol symbol;
    std::string glyph;
    float size;
    std::string family;
  };
  // With a stored size of 20 each symbol has its own factor: 1.3 for the dynamic (26), 0.6 for the
  // written word (12) and 1 for the fermata (20).
  const Case cases[] = {
      {core::NotationSymbol::DynamicMF, "\uE52D", 26, "smufl"},
      {core::NotationSymbol::CrescText, "cresc.", 12, "italic"},
      {core::NotationSymbol::Fermata, "\U0001D110", 20, ""},
  };
  for (const Case& c : cases) {
    Rig rig;
    auto s = record<core::NotationStampData>("n");
    s.pos = {0.5f, 0.5f}, s.symbol = c.symbol, s.size = 20;
    rig.put(s);
    const TextShape* t = text_of(rig.paint(), c.glyph);
    ASSERT_TRUE(t) << c.glyph;
    EXPECT_FLOAT_EQ(t->size, c.size);
    EXPECT_EQ(t->family, c.family);
  }
}

// The stored position belongs to the unturned page, and the painter turns it into the view. Both
// the glyph and its selection outline have to land there.
TEST(Stamps, PlacedInTheViewOfAQuarterTurn) {
  for (float zoom : {1.0f, 2.0f}) {
    Rig rig(zoom);
    rig.rotation = 1;
    auto s = record<core::LhStampData>("lh");
    s.pos = {0.2f, 0.3f}, s.finger = core::LeftHandFinger::F0, s.size = 30;
    core::store_record_in_doc(*rig.state.document.markup_doc, core::markup_maps::lh_stamps, s.id, s);
    rig.select(V::LhStamp, "lh");
    const FrameShapes& shapes = rig.paint();
    ASSERT_TRUE(text_of(shapes, "0")) << "finger index 4 reads 0";
    const auto outline = frames(shapes);
    ASSERT_EQ(outline.size(), 1u);
    // The centre of the outline is compared, so the margin round the glyph does not matter here.
    const base::Point c{(outline[0].rect.left + outline[0].rect.right) / 2,
                        (outline[0].rect.top + outline[0].rect.bottom) / 2};
    // A quarter turn takes (x, y) to (1 - y, x): the stored (0.2, 0.3) becomes (0.7, 0.2), or page
    // points (280, 120). At zoom 2 that is screen (660, 290).
    expect_near(c, rig.screen({0.7f * 400, 0.2f * 600}), 0.01f);
  }
}

// Feeds the painter values outside what it draws: 3 frets still give four rows, 12 give five, and
// a start at fret 24 is labelled as fret 19.
TEST(FretboardDiagrams, GridLabelsAndFrame) {
  auto diagram = [](std::uint8_t starting_fret, std::uint8_t num_frets, std::vector<std::string> tuning) {
    auto d = record<core::FretboardDiagramData>("f");
    d.pos = {0.25f, 0.25f}, d.size = 48, d.starting_fret = starting_fret, d.num_frets = num_frets;
    d.tuning = std::move(tuning);
    d.dots = {{1, 4, 1}, {2, 1, 6}};  // row 4 of a 4-row grid is off the grid
    return d;
  };
  const std::vector<std::string> standard{"E", "B", "G", "D", "A", "E"};
  {
    Rig rig;
    rig.put(diagram(3, 3, standard));
    rig.select(V::FretboardDiagram, "f");
    const FrameShapes& shapes = rig.paint();
    const auto lines = all_of<LineShape>(shapes);
    EXPECT_EQ(lines.size(), 6u + 1 + 4) << "six strings, the top line, four rows";
    EXPECT_TRUE(text_of(shapes, "III"));
    // Of the two dots one is dropped for its row. The other is drawn, but without a number, since
    // its finger is 6.
    EXPECT_EQ(all_of<CircleShape>(shapes).size(), 1u) << "the dot below the grid is not drawn";
    EXPECT_FALSE(text_of(shapes, "6")) << "finger 6 has no number";
    const auto f = frames(shapes);
    ASSERT_EQ(f.size(), 1u);
    // The frame covers the labels as well as the grid, and its parts grow with the size of 48:
    // 16.32 is 0.34 of it, 53.76 is 1.12 and 9.12 is 0.19. The last 4 is the margin of both sides
    // together.
    EXPECT_NEAR(f[0].rect.width(), 48 + 16.32f + 4, 1e-3);
    EXPECT_NEAR(f[0].rect.height(), 53.76f + 9.12f + 4, 1e-3);
  }
  {
    Rig rig(2);
    rig.put(diagram(24, 12, {"E", "B", "G", "D", "A", "D"}));
    const FrameShapes& shapes = rig.paint();
    EXPECT_TRUE(text_of(shapes, "XIX"));
    // The tuning is stored in the opposite order to the label: the last entry, D, is written
    // first.
    EXPECT_TRUE(text_of(shapes, "D A D G B E"));
    EXPECT_EQ(all_of<LineShape>(shapes).size(), 6u + 1 + 5);
  }
}

TEST(CommentPins, ColoursRingsAndBadge) {
  auto put_comment = [](Rig& rig, std::string id) {
    auto c = record<core::CommentData>(std::move(id));
    c.pos = {0.5f, 0.5f}, c.color = {1, 2, 3, 255};
    rig.put(c);
  };
  // Finds a pin's body as the first opaque rectangle 28 pixels wide, at any zoom. If there is none
  // it returns a default colour, which matches none of the wanted ones, so the comparison fails.
  auto body_fill = [](const FrameShapes& shapes) {
    for (const RectShape& r : all_of<RectShape>(shapes))
      if (r.fill.a == 255 && std::fabs(r.rect.width() - 28) < 1e-3 && r.fill != Color{0, 0, 0, 45}) return r.fill;
    return Color{};
  };
  {
    Rig rig;
    put_comment(rig, "c");
    EXPECT_EQ(body_fill(rig.paint()), (Color{248, 192, 40, 255})) << "the comment's colour has no effect";
    app::record_of<comments::CommentPinState>(rig.state).open_comment_id = "c";
    const FrameShapes& open = rig.paint();
    EXPECT_EQ(body_fill(open), (Color{255, 208, 55, 255}));
    EXPECT_EQ(frames(open, {70, 160, 245, 255}).size(), 1u);
  }
  {
    Rig rig(2);
    put_comment(rig, "c");
    auto map = rig.state.document.markup_doc->get_or_create_map(core::markup_maps::comment_signs);
    {
      // The block ends the write transaction before the next paint reads the document. The sign is
      // stored under the comment's own id, which ties it to the pin.
      auto txn = rig.state.document.markup_doc->write();
      const auto sign = core::encode_comment_sign(core::make_comment_sign(3, false, 0));
      map.insert(txn, "c", crdt::Value::bytes(core::Bytes(sign.begin(), sign.end())));
      txn.commit();
    }
    app::record_of<comments::CommentPinState>(rig.state).open_comment_id = "c";
    const FrameShapes& shapes = rig.paint();
    // The pin is open here too, yet its body has the sign's red and not the brighter yellow of an
    // open pin without a sign. Being open shows in the ring alone.
    EXPECT_EQ(body_fill(shapes), (Color{215, 87, 87, 255}));
    const auto ring = frames(shapes, {70, 160, 245, 255});
    ASSERT_EQ(ring.size(), 1u);
    // The ring is the body's 28 pixels plus 2.5 on each side.
    EXPECT_NEAR(ring[0].rect.width(), 33, 1e-3) << "pins keep their screen size at zoom 2";
  }
  {
    Rig rig;
    // The signed-in name is the comment's author, and the comment's id is listed as private,
    // before the page is painted.
    rig.state.history.config.username = "ann";
    put_comment(rig, "p");
    rig.state.document.markup.private_comments.insert("p");
    const FrameShapes& shapes = rig.paint();
    bool badge = false;
    for (const CircleShape& c : all_of<CircleShape>(shapes))
      badge = badge || (c.fill == Color{40, 30, 18, 255} && c.center == base::Point{300 + 14 - 1, 350 - 11 + 1});
    EXPECT_TRUE(badge) << "the lock sits on the pin's top-right corner";
  }
}

TEST(CommentPins, PulseHalo) {
  const std::vector<comments::CommentPulse> pulses{{"c", 10.0}, {"other", 10.0}};
  // The intensity is a sine that fades over 1200 ms. After 100 ms it is a quarter of the way
  // through a 400 ms half wave, with 11/12 of the strength left: 0.707 x 11/12 is about 0.648.
  // After 400 ms the wave is back at 0.
  EXPECT_NEAR(comments::comment_pulse_intensity(pulses, "c", 10.1), std::sin(std::acos(-1.0) / 4) * 11 / 12, 1e-4);
  EXPECT_NEAR(comments::comment_pulse_intensity(pulses, "c", 10.4), 0, 1e-4);
  EXPECT_EQ(comments::comment_pulse_intensity(pulses, "c", 9.9), 0) << "a pulse in the future";
  EXPECT_EQ(comments::comment_pulse_intensity(pulses, "c", 11.25), 0) << "1200 ms or more is over";
  EXPECT_TRUE(comments::comment_pulse_halo({0, 0, 28, 22}, 0).empty());
  const auto halo = comments::comment_pulse_halo({0, 0, 28, 22}, 0.5f);
  // Two rectangles lie round the pin, and the outer one is half as strong: red 51 against 102 and
  // alpha 64 against 127.
  ASSERT_EQ(halo.size(), 2u);
  const auto& inner = std::get<RectShape>(halo[0].kind);
  EXPECT_EQ(inner.stroke.color, (Color{102, 22, 22, 127}));
  EXPECT_FLOAT_EQ(inner.rect.left, -7);
  EXPECT_EQ(std::get<RectShape>(halo[1].kind).stroke.color, (Color{51, 11, 11, 64}));
}

TEST(VoiceNotes, IconRingAndBadge) {
  for (float zoom : {1.0f, 2.0f}) {
    Rig rig(zoom);
    auto n = record<core::AudioData>("a");
    n.pos = {0.5f, 0.5f};
    rig.put(n);
    const FrameShapes& plain = rig.paint();
    const auto discs = all_of<CircleShape>(plain);
    ASSERT_FALSE(discs.empty());
    EXPECT_FLOAT_EQ(discs[0].radius, 15) << "the icon keeps its size at every zoom";
    // The disc is 1.8 screen pixels below the anchor at either zoom; the offset does not grow with
    // the page.
    EXPECT_EQ(discs[0].center, (base::Point{rig.screen({200, 300}).x, rig.screen({200, 300}).y + 1.8f}));
    EXPECT_FALSE(text_of(plain,
                         "\u266A"
                         "1"))
        << "no takes, no badge";
    rig.select(V::Audio, "a");
    auto map = rig.state.document.markup_doc->get_or_create_map(core::markup_maps::audio_takes);
    {
      // The take has a key of its own, "t1", and names the note it belongs to in its first field,
      // "a". The transaction is committed and closed before the page is painted again.
      auto txn = rig.state.document.markup_doc->write();
      map.insert(txn, "t1", crdt::Value::bytes(core::encode_echo_take({"a", "bo", 1.0f, {1}})));
      txn.commit();
    }
    // The viewer is now the note's author, and the take is by someone else, so it waits for this
    // viewer's review.
    rig.state.history.config.username = "ann";
    const FrameShapes& shapes = rig.paint();
    bool ring = false, bright = false, dot = false;
    for (const CircleShape& c : all_of<CircleShape>(shapes)) {
      // One pass over the circles looks for three things: the selection ring of radius 18.5, the
      // brighter disc of the selected icon and the dot for unreviewed takes.
      ring = ring || (c.radius == 18.5f && c.stroke.color == Color{50, 150, 255, 255});
      bright = bright || c.fill == Color{240, 50, 65, 255};
      dot = dot || c.fill == Color{210, 160, 92, 255};
    }
    EXPECT_TRUE(ring && bright);
    EXPECT_TRUE(text_of(shapes,
                        "\u266A"
                        "1"));
    EXPECT_TRUE(dot) << "ann's note has a take she has not reviewed";
    // The host of a room reviews every pin's takes; anyone else's only outside it.
    rig.state.history.config.username = "host";
    // Paints a new frame on each call, so each answer reflects the user name and document source
    // set just before it.
    const auto has_dot = [&] {
      const auto circles = all_of<CircleShape>(rig.paint());
      return std::any_of(circles.begin(), circles.end(), [](const CircleShape& c) {
        return c.fill == Color{210, 160, 92, 255};
      });
    };
    EXPECT_FALSE(has_dot());
    // The user is still not the note's author. The two room documents differ in their last number
    // alone: with 1 the dot shows, with 2 it does not.
    rig.state.document.source = app::RoomDocument{"ROOM42", std::nullopt, 1};
    EXPECT_TRUE(has_dot());
    rig.state.document.source = app::RoomDocument{"ROOM42", std::nullopt, 2};
    EXPECT_FALSE(has_dot());
  }
}

TEST(MaskingTapes, OrderMirrorAndHandles) {
  auto tape = [](std::string id, base::Point a, base::Point b, std::int64_t created) {
    auto t = record<core::MaskingTapeData>(std::move(id));
    t.start = a, t.end = b, t.created_at = created;
    return t;
  };
  // Collects the tape bodies in paint order. The width limit of 50 pixels keeps out smaller opaque
  // rectangles; the tapes here are 100 and 200 wide at zoom 1.
  auto bodies = [](const FrameShapes& shapes) {
    std::vector<base::Rect> out;
    for (const RectShape& r : all_of<RectShape>(shapes))
      if (r.fill.a == 255 && r.rect.width() > 50) out.push_back(r.rect);
    return out;
  };
  for (float zoom : {1.0f, 2.0f}) {
    Rig rig(zoom);
    // The newer tape is stored first, so an order by storage would fail: the tapes are painted by
    // created_at, 1 before 9, and the newer one lies on top.
    rig.put(tape("new", {0.75f, 0.5f}, {0.25f, 0.25f}, 9));  // given right to left, bottom to top
    rig.put(tape("old", {0.25f, 0.25f}, {0.5f, 0.5f}, 1));
    rig.select(V::MaskingTapeEnd, "new");
    const FrameShapes& shapes = rig.paint();
    const auto b = bodies(shapes);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0].right, rig.screen({200, 0}).x, 1e-3) << "the older tape first";
    // The tape was given from x 300 back to x 100, so its body must have the two sides sorted, or
    // its width would be negative.
    EXPECT_NEAR(b[1].left, rig.screen({100, 0}).x, 1e-3);
    EXPECT_NEAR(b[1].right, rig.screen({300, 0}).x, 1e-3);
    const auto handles = rings(shapes);
    ASSERT_EQ(handles.size(), 2u);
    EXPECT_FLOAT_EQ(handles[0].second, 6);
    // The handles keep the stored direction, unlike the body: the first one is at the tape's
    // start, page point (300, 300), which is its lower right corner.
    expect_near(handles[0].first, rig.screen({300, 300}));
  }
}

// A flash a peer writes into the tape's shared state lifts the tape here
// too, from the frame that first sees it; the flash the tape had when this
// client first met it is not played again.
TEST(MaskingTapes, APeersFlashLiftsTheTape) {
  auto opaque_bodies = [](const FrameShapes& shapes) {
    std::size_t n = 0;
    for (const RectShape& r : all_of<RectShape>(shapes))
      if (r.fill.a == 255 && r.rect.width() > 50) ++n;
    return n;
  };
  // Writes the whole state again under the tape's id with a new sequence number. The state stays
  // Covered, so the number alone tells the painter that there is a new flash of 3000 ms.
  auto flash = [](Rig& rig, std::uint32_t seq) {
    auto map = rig.state.document.markup_doc->get_or_create_map(core::markup_maps::mask_states);
    auto txn = rig.state.document.markup_doc->write();
    (void)map.insert(
        txn, "tape",
        crdt::Value::bytes(core::to_record_bytes(core::MaskStateData{core::MaskState::Covered, seq, 3000})));
  };
  Rig rig;
  auto tape = record<core::MaskingTapeData>("tape");
  tape.start = {0.25f, 0.25f}, tape.end = {0.75f, 0.5f};
  rig.put(tape);
  // This flash has to be in the document before the first paint. That paint takes its number as
  // already seen, and the tape stays opaque; number 2 then differs from it and lifts the tape.
  flash(rig, 1);
  EXPECT_EQ(opaque_bodies(rig.paint()), 1u) << "an old flash";
  flash(rig, 2);
  EXPECT_EQ(opaque_bodies(rig.paint()), 0u) << "lifted for three seconds";
}

// A selected bar is outlined in a translucent blue of its own, so frames() needs the colour. The
// line stays 1 pixel wide at zoom 2.
TEST(StaffBars, SelectionFrame) {
  Rig rig(2);
  auto bar = record<core::StaffBarData>("s");
  bar.pos = {0.25f, 0.25f}, bar.length = 120, bar.space = 6;
  rig.put(bar);
  EXPECT_FALSE(all_of<LineShape>(rig.paint()).empty());
  rig.select(V::StaffBar, "s");
  const auto f = frames(rig.paint(), {18, 86, 153, 153});
  ASSERT_EQ(f.size(), 1u);
  EXPECT_FLOAT_EQ(f[0].stroke.width, 1.0f);
}

// The staff tool's handles and play button on the bar it works on: three
// discs with their marks at the layout's handle points, the play disc in
// the theme's accent, the disc radius following the zoom but never under 5;
// a bar that is only selected gets the frame alone.
TEST(StaffBars, HandlesAndPlayButtonOnTheBarTheToolWorksOn) {
  for (const float zoom : {0.5f, 2.0f}) {
    Rig rig(zoom);
    auto bar = record<core::StaffBarData>("s");
    bar.pos = {0.25f, 0.25f}, bar.length = 120, bar.space = 6;
    rig.put(bar);
    // Both settings are needed for the handles: the staff tool in hand and this bar as its current
    // one. Nothing is selected at this point.
    app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Staff);
    app::record_of<records::ToolState>(rig.state).staff.current_staff = "s";
    const FrameShapes& shapes = rig.paint();
    const core::StaffLayout layout = core::layout_staff_bar(bar);
    // The layout's radius of 6.6 gives 3.3 at zoom 0.5, which is raised to 5, and 13.2 at zoom 2.
    const float e = std::max(layout.handle_radius * zoom, 5.0f);
    if (zoom == 0.5f) {
      EXPECT_FLOAT_EQ(e, 5.0f) << "a handle of 6.6 at half size keeps a radius of 5";
    }
    const base::Point origin = rig.screen({100, 150});
    // The layout's points are page points counted from the bar's own position, so they are scaled
    // and then added to its place on the screen.
    auto at = [&](core::ShapePoint p) { return base::Point{origin.x + p.x * zoom, origin.y + p.y * zoom}; };
    std::vector<CircleShape> discs;
    for (const CircleShape& c : all_of<CircleShape>(shapes))
      if (c.fill == Color{244, 244, 244, 230}) discs.push_back(c);
    ASSERT_EQ(discs.size(), 3u) << zoom;
    // The discs are compared by index, so this is also the order they are painted in: left, right,
    // scale.
    const core::ShapePoint points[] = {layout.left_handle, layout.right_handle, layout.scale_handle};
    for (std::size_t i = 0; i < 3; ++i) {
      expect_near(discs[i].center, at(points[i]));
      EXPECT_FLOAT_EQ(discs[i].radius, e);
      EXPECT_EQ(discs[i].stroke, (Stroke{1.5f, kBlue}));
    }
    // The move cross, the length arrows (a shaft and four heads) and the
    // resize corner: nine blue strokes of 1.5.
    std::size_t marks = 0;
    for (const LineShape& l : all_of<LineShape>(shapes)) marks += l.stroke == Stroke{1.5f, kBlue};
    // Ten lines in all: two for the cross, five for the arrows and three for the corner. Their
    // width stays 1.5 at both zooms, so the whole stroke can be compared.
    EXPECT_EQ(marks, 2u + 5u + 3u);
    // The accent is read from the theme in force and not written out, so the test holds under
    // another theme.
    const Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
    std::optional<CircleShape> play;
    for (const CircleShape& c : all_of<CircleShape>(shapes))
      if (c.fill == accent) play = c;
    ASSERT_TRUE(play);
    expect_near(play->center, at(layout.corner_handle));
    EXPECT_FLOAT_EQ(play->radius, e);
    const auto triangles = all_of<PathShape>(shapes);
    // The bar has no events, and the play triangle is the one path shape in the frame.
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].fill, (Color{255, 255, 255, 255}));
    ASSERT_EQ(triangles[0].points.size(), 3u);
    // The second point is the triangle's tip, level with the disc's centre and 0.4675 of its
    // radius to the right: about 2.34 for a radius of 5.
    expect_near(triangles[0].points[1], {play->center.x + 0.85f * 0.55f * e, play->center.y});
    EXPECT_EQ(frames(shapes, {18, 86, 153, 153}).size(), 1u) << "the bar the tool works on is framed";

    // Selected with another tool in hand: the frame, no handles.
    app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Mover);
    rig.select(V::StaffBar, "s");
    const FrameShapes& selected = rig.paint();
    EXPECT_EQ(frames(selected, {18, 86, 153, 153}).size(), 1u);
    for (const CircleShape& c : all_of<CircleShape>(selected)) EXPECT_NE(c.fill, (Color{244, 244, 244, 230}));
    EXPECT_TRUE(all_of<PathShape>(selected).empty());
  }
}

// While the bar plays, the event that sounds is drawn in the accent and the
// play button shows a stop square; the accent moves from event to event and
// is gone after the last one.
TEST(StaffBars, TheSoundingEventTakesTheAccent) {
  Rig rig(1);
  // The clock is attached before playback starts, and the test moves it by hand. At 60 beats a
  // minute each quarter note lasts one second, so the first sounds from 0 to 1 and the second from
  // 1 to 2.
  playback::HandClock clock;
  clock.attach(rig.state);
  rig.state.history.config.metronome.bpm = 60;
  auto bar = record<core::StaffBarData>("s");
  bar.pos = {0.25f, 0.25f}, bar.length = 160, bar.space = 6;
  const core::StaffEvent quarter{core::NoteValue::Quarter, false, {{2, core::StaffAccidental::None}}};
  bar.events = {quarter, quarter};
  rig.put(bar);
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Staff);
  app::record_of<records::ToolState>(rig.state).staff.current_staff = "s";
  playback::toggle_staff_playback(rig.state, "s");
  // The player must exist and have its sound rendered before the clock moves; otherwise the
  // colours checked below would say nothing about playback.
  ASSERT_TRUE(app::record_of<playback::NotePlayersRecord>(rig.state).staff.player);
  ASSERT_TRUE(playback::player_rendered(app::record_of<playback::NotePlayersRecord>(rig.state).staff.player));
  const Color accent = ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(rig.runner.context()));
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  // Where the accent is: the x of the accented note heads (left of the
  // others for the first note, right of them for the second), and whether
  // a stem took it too.
  struct Accent {
    std::vector<float> accented, plain;
    bool stem = false;
  };
  // The layout tells which text a note head is drawn with. Heads are then picked out of the
  // painted texts by that string, and sorted by whether they have the accent.
  const auto head_glyph = std::find_if(layout.glyphs.begin(), layout.glyphs.end(), [](const core::StaffGlyph& g) {
    return g.kind == core::StaffGlyphKind::Notehead;
  });
  ASSERT_NE(head_glyph, layout.glyphs.end());
  const std::string head = head_glyph->text;
  auto accent_of = [&] {
    Accent a;
    const FrameShapes& shapes = rig.paint();
    for (const TextShape& t : all_of<TextShape>(shapes))
      if (t.text == head) (t.color == accent ? a.accented : a.plain).push_back(t.pos.x);
    for (const LineShape& l : all_of<LineShape>(shapes)) a.stem |= l.stroke.color == accent;
    return a;
  };
  // Paints a frame of its own at the clock's present time, so it sees the same moment as the
  // accent_of call before it.
  auto stop_square = [&] {
    for (const RectShape& r : all_of<RectShape>(rig.paint()))
      if (r.fill == Color{255, 255, 255, 255}) return true;
    return false;
  };
  clock.advance(0.5f);
  Accent a = accent_of();
  ASSERT_EQ(a.accented.size(), 1u) << "the first note";
  ASSERT_EQ(a.plain.size(), 1u);
  EXPECT_LT(a.accented[0], a.plain[0]);
  EXPECT_TRUE(a.stem) << "and its stem";
  EXPECT_TRUE(stop_square());
  // The clock now stands at 1.5 seconds, inside the second note. Both notes share one pitch, so x
  // is what tells their heads apart.
  clock.advance(1.0f);
  a = accent_of();
  ASSERT_EQ(a.accented.size(), 1u) << "the second note";
  ASSERT_EQ(a.plain.size(), 1u);
  EXPECT_GT(a.accented[0], a.plain[0]);
  // Waits for the background rendering to finish before the clock jumps to 6.5 seconds, well past
  // the two seconds of music.
  platform::wait_for_render_workers();
  clock.advance(5.0f);
  a = accent_of();
  EXPECT_TRUE(a.accented.empty()) << "the bar has played";
  EXPECT_FALSE(a.stem);
  EXPECT_FALSE(stop_square());
  EXPECT_EQ(all_of<PathShape>(rig.paint()).size(), 1u) << "the play triangle is back";
}

// The armed staff tool over an empty part of the page shows the bar a click
// would place there, in the armed colour; over a bar, on another page or
// unarmed it shows none.
TEST(StaffBars, TheArmedToolShowsTheBarAClickWouldPlace) {
  Rig rig(1);
  auto bar = record<core::StaffBarData>("s");
  bar.pos = {0.25f, 0.25f}, bar.length = 120, bar.space = 6;
  rig.put(bar);
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(core::Tool::Staff);
  // The armed colour differs from that of the stored bar, so counting lines in it counts the ghost
  // alone.
  rig.state.history.config.last_staff_armed.color = {200, 10, 20, 255};
  const Color armed{200, 10, 20, 255};
  // The pointer and hover state stay in the rig's input after the call, so a later plain paint()
  // still has them.
  auto ghost_lines = [&](base::Point pointer, bool hovered) {
    rig.input.response = {hovered, pointer};
    std::size_t n = 0;
    for (const LineShape& l : all_of<LineShape>(rig.paint())) n += l.stroke.color == armed;
    return n;
  };
  const base::Point empty = rig.screen({100, 450});
  EXPECT_EQ(ghost_lines(empty, true), 0u) << "not armed";
  app::record_of<records::ToolState>(rig.state).staff.ghost_armed = true;
  EXPECT_GE(ghost_lines(empty, true), 5u) << "the five staff lines at least";
  // Builds the wanted bar with the core function for new bars, from the pointer's page point (100,
  // 450), the page size and the armed settings.
  const core::StaffBarData placed = core::new_staff_bar("x", "", 0, 100, 450, std::nullopt, 400, 600,
                                                        rig.state.history.config.last_staff_armed);
  const core::StaffLayout layout = core::layout_staff_bar(placed);
  // This paint still has the pointer over the empty place, left there by the last ghost_lines
  // call.
  const auto lines = all_of<LineShape>(rig.paint());
  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [&](const LineShape& l) { return l.stroke.color == armed; });
  ASSERT_NE(first, lines.end());
  // The first line in the armed colour is the first staff line. The bar's position is a page
  // fraction and is multiplied out, while the layout's offsets already are page points.
  expect_near(first->a, rig.screen({placed.pos.x * 400 + layout.staff_lines[0].x0,
                                    placed.pos.y * 600 + layout.staff_lines[0].y0}));
  // The stored bar starts at page point (100, 150) and is 120 long, so (110, 150) is on it.
  EXPECT_EQ(ghost_lines(rig.screen({110, 150}), true), 0u) << "on the bar a click writes a note";
  EXPECT_EQ(ghost_lines(empty, false), 0u) << "the pointer is not over this page";
  // The pointer is back over the empty place and the tool is still armed, so the running drag is
  // the one reason left for showing no ghost.
  app::record_of<records::ToolState>(rig.state).staff.drag.active = true;
  EXPECT_EQ(ghost_lines(empty, true), 0u) << "while a drag runs";
}

TEST(PianoStamps, TextsSizesAndOutlines) {
  struct Case {
    core::PianoStampSymbol symbol;
    core::PianoHand hand;
    bool editorial;
    std::string text;
    float size;
  };
  // A hand puts its letter before the finger and an editorial mark adds brackets. From a size of
  // 20 a finger is drawn at 0.8 (16), with or without them, and the pedal sign at 1.6 (32).
  const Case cases[] = {
      {core::PianoStampSymbol::Finger3, core::PianoHand::Right, true, "(R3)", 16},
      {core::PianoStampSymbol::Finger3, core::PianoHand::None, false, "3", 16},
      {core::PianoStampSymbol::PedalDown, core::PianoHand::None, false, "\U0001D1AE", 32},
  };
  for (const Case& c : cases) {
    Rig rig;
    auto s = record<core::PianoStampData>("p");
    s.pos = {0.5f, 0.5f}, s.symbol = c.symbol, s.hand = c.hand, s.editorial = c.editorial, s.size = 20;
    rig.put(s);
    rig.select(V::PianoStamp, "p");
    const FrameShapes& shapes = rig.paint();
    const TextShape* t = text_of(shapes, c.text);
    ASSERT_TRUE(t) << c.text;
    EXPECT_FLOAT_EQ(t->size, c.size);
    EXPECT_EQ(frames(shapes).size(), 1u);
  }
}

TEST(PianoMarks, DrawnRoundTheirAnchorWithAnOutline) {
  Rig rig(2);
  auto m = record<core::PianoMarkData>("m");
  m.pos = {0.5f, 0.5f}, m.size = 20, m.mark = core::HarmonyMark{core::RomanNumeral::IV, std::nullopt, {}};
  rig.put(m);
  rig.select(V::PianoMark, "m");
  const FrameShapes& shapes = rig.paint();
  ASSERT_TRUE(text_of(shapes, "IV"));
  EXPECT_FLOAT_EQ(text_of(shapes, "IV")->size, 32) << "0.8 of the size at zoom 2";
  const auto outline = frames(shapes);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_GT(outline[0].rect.width(), 0) << "the outline holds the drawing";
  // The drawing is centred across its anchor, so the outline's middle is at 100 + 200 x 2 = 500.
  // The height is not checked.
  EXPECT_NEAR((outline[0].rect.left + outline[0].rect.right) / 2, rig.screen({200, 300}).x, 1e-3);
}

TEST(ViolinStamps, ShapesWordsAndBoxes) {
  // Takes the symbol as its number in the enumeration, so the cases below depend on the order of
  // ViolinSymbol's values.
  auto stamp = [](std::uint8_t symbol) {
    auto s = record<core::ViolinStampData>("v");
    s.pos = {0.5f, 0.5f}, s.symbol = static_cast<core::ViolinSymbol>(symbol), s.size = 20;
    return s;
  };
  {
    Rig rig;
    rig.put(stamp(0));  // down-bow: a bar and two legs
    const FrameShapes& shapes = rig.paint();
    EXPECT_EQ(all_of<LineShape>(shapes).size(), 2u);
    ASSERT_EQ(all_of<RectShape>(shapes).size(), 1u);
    const base::Rect bar = all_of<RectShape>(shapes)[0].rect;
    // All offsets are shares of the size 20 from the anchor (300, 350): 0.32 to either side, and
    // 0.3 down to 0.16 above it, which makes a bar 12.8 wide and 2.8 high.
    expect_near({bar.left, bar.top}, {300 - 6.4f, 350 - 6});
    expect_near({bar.right, bar.bottom}, {300 + 6.4f, 350 - 3.2f});
  }
  {
    Rig rig(2);
    rig.put(stamp(13));  // string I in a circle
    rig.select(V::ViolinStamp, "v");
    const FrameShapes& shapes = rig.paint();
    const auto circles = all_of<CircleShape>(shapes);
    ASSERT_EQ(circles.size(), 1u);
    // Size 20 at zoom 2 is 40 on screen; the circle's radius and the numeral's size are each half
    // of that.
    EXPECT_FLOAT_EQ(circles[0].radius, 20);
    ASSERT_TRUE(text_of(shapes, "I"));
    EXPECT_FLOAT_EQ(text_of(shapes, "I")->size, 20);
    EXPECT_EQ(frames(shapes).size(), 1u);
  }
  {
    Rig rig;
    rig.put(stamp(17));
    ASSERT_TRUE(text_of(rig.paint(), "sul G"));
    // The words are set at 0.55 of the stamp's size, 11 for 20.
    EXPECT_FLOAT_EQ(text_of(rig.paint(), "sul G")->size, 11);
  }
}

}  // namespace tolvarine::client::paint
