// The magic pen's dial in headless frames of the board with the pen's frame
// step before it: the hold that opens the dial, the choice rule, the lent
// tools and their way back to the pen, the stamp dial, Escape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "../board/board_rig.hpp"
#include "../tools/canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/magic_pen/dial.hpp"
#include "tolvarine/client/magic_pen/dial_press.hpp"
#include "tolvarine/client/magic_pen/frame_step.hpp"
#include "tolvarine/client/overlays/comment_fields.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/icons/rail_icons.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"

namespace tolvarine::client::magic_pen {
namespace {

using base::Point;
using core::Tool;
using toolkit::Key;
using toolkit::KeyEvent;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using toolkit::TextEvent;
namespace maps = core::markup_maps;

TEST(MagicPenDial, CentreAndChoiceRule) {
  const base::Rect area{0, 0, 600, 500};
  struct Clamp {
    Point p;
    base::Rect area;
    float margin;
    Point want;
  };
  const Clamp clamps[] = {
      {{10, 10}, area, 122, {122, 122}},
      {{590, 495}, area, 122, {478, 378}},
      {{300, 250}, area, 122, {300, 250}},
      {{10, 10}, {0, 0, 200, 500}, 122, {100, 122}},  // narrower than the dial: centred across
      {{10, 490}, area, 94, {94, 406}},
  };
  for (const Clamp& c : clamps) {
    const Point got = clamp_dial_center(c.p, c.area, c.margin);
    EXPECT_FLOAT_EQ(got.x, c.want.x);
    EXPECT_FLOAT_EQ(got.y, c.want.y);
  }
  struct Choice {
    Point offset;
    std::size_t entries;
    std::optional<std::size_t> want;
  };
  const Choice choices[] = {
      {{0, -21.9f}, 5, std::nullopt},  // the dead zone
      {{0, -90}, 5, 0},                // straight above
      {{85, -28}, 5, 1},               // clockwise
      {{-85, -28}, 5, 4},
      {{0, 90}, 4, 2},
      {{90, 0}, 4, 1},
      {{-30, -89}, 4, 0},  // within the top sector's half width
      {{90, 0}, 0, std::nullopt},
  };
  for (const Choice& c : choices) EXPECT_EQ(dial_selection(c.offset, c.entries), c.want);
  // Either side of the sector edges, degrees clockwise from the top, the
  // last sector's far edge wrapping round to entry 0.
  struct Edge {
    float degrees;
    std::size_t entries, want;
  };
  const Edge edges[] = {{44, 4, 0},  {46, 4, 1},  {59, 3, 0},  {61, 3, 1},  {179, 3, 1},
                        {181, 3, 2}, {299, 3, 2}, {301, 3, 0}, {359, 5, 0}, {1, 5, 0}};
  for (const Edge& e : edges) {
    const float a = e.degrees * std::numbers::pi_v<float> / 180;
    EXPECT_EQ(dial_selection({60 * std::sin(a), -60 * std::cos(a)}, e.entries), e.want) << e.degrees;
  }
  // The default list, as the dial shows it.
  EXPECT_EQ(core::magic_pen_dial_tools(core::parse_magic_pen_tools({}), false),
            (std::vector<Tool>{Tool::Eraser, Tool::Text, Tool::Comment, Tool::Audio, Tool::Mover}));
}

struct PenRig : board::BoardRig {
  PenRig() {
    pages(1, {600, 800}, 1.0f);
    settle(2);
    app::record_of<records::ToolState>(state).active_tool = app::record_of<records::ToolState>(state).previous_tool =
        core::tool_byte(Tool::MagicPen);
    state.history.config.username = "ann";
    before_board = [this](toolkit::Context& context) { magic_pen_frame_step(state, context); };
  }
  Point at(float x, float y) const {
    const base::Rect r = app::record_of<records::BoardRecord>(state).page_rects.at(0);
    return {r.left + x * r.width(), r.top + y * r.height()};
  }
  void press(Point p) {
    frame({PointerMoved{p}});
    frame({PointerButtonEvent{p, PointerButton::Primary, true, {}}});
  }
  void release(Point p) {
    frame({PointerButtonEvent{p, PointerButton::Primary, false, {}}});
    frame();
  }
  void click(Point p) {
    press(p);
    release(p);
  }
  void wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) frame();
  }
  void key(Key k) {
    frame({KeyEvent{k, true, false, {}}});
    frame({KeyEvent{k, false, false, {}}});
  }
  // Holds still at the point until the dial opens; the button stays down.
  void hold(Point p) {
    press(p);
    wait(kDialHoldSeconds);
  }
  Point centre() const { return *app::record_of<records::ToolState>(state).canvas_press.dial_anchor; }
  // The entry of an n-entry dial, `radius` from its centre.
  Point entry(std::size_t i, std::size_t n, float radius = 90) const {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) -
                    std::numbers::pi_v<float> / 2;
    return {centre().x + radius * std::cos(a), centre().y + radius * std::sin(a)};
  }
  // Holds the pen at the normalised point, then releases it on entry `i` of
  // the tool dial.
  void choose(std::size_t i, Point held_at = {0.5f, 0.3f}) {
    hold(at(held_at.x, held_at.y));
    ASSERT_TRUE(std::holds_alternative<records::MagicPenDialPress>(
        app::record_of<records::ToolState>(state).canvas_press.press));
    const std::size_t n = magic_pen_dial(state).size();
    frame({PointerMoved{entry(i, n)}});
    release(entry(i, n));
  }
  bool pen_again() const {
    return app::record_of<records::ToolState>(state).active_tool == core::tool_byte(Tool::MagicPen) &&
           std::holds_alternative<records::PressIdle>(app::record_of<records::ToolState>(state).canvas_press.press);
  }
  template <typename Decode>
  auto records(std::string_view map, Decode decode) {
    auto txn = state.document.markup_doc->read();
    return core::collect_map_records(txn, map, decode);
  }
};

TEST(MagicPenDial, OpensOnlyForAStillHoldOnThePage) {
  struct Case {
    const char* name;
    std::vector<Point> wander;  // pointer offsets during the hold
    double seconds;
    bool opens;
  };
  const Case cases[] = {
      {"still for the hold time", {}, kDialHoldSeconds, true},
      {"too short", {}, 0.4, false},
      {"within 8 px", {{5, 5}, {0, 0}}, kDialHoldSeconds, true},
      {"wanders 9 px and comes back", {{9, 0}, {0, 0}}, kDialHoldSeconds, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenRig rig;
    const Point o = rig.at(0.5f, 0.3f);
    rig.press(o);
    for (Point d : c.wander) rig.frame({PointerMoved{{o.x + d.x, o.y + d.y}}});
    rig.wait(c.seconds);
    const auto* dial = std::get_if<records::MagicPenDialPress>(
        &app::record_of<records::ToolState>(rig.state).canvas_press.press);
    ASSERT_EQ(dial != nullptr, c.opens);
    if (dial) {
      EXPECT_NEAR(dial->pos.x, 0.5f, 0.002f);
      EXPECT_NEAR(dial->pos.y, 0.3f, 0.002f);
      EXPECT_TRUE(dial->held);
    }
    rig.release(o);
    // A hold that opens the dial leaves no ink; one that does not is a tap
    // or a stroke of the pen.
    EXPECT_EQ(rig.records(maps::strokes, core::stroke_entry_as_stored).empty(), c.opens);
  }
}

TEST(MagicPenDial, ReleaseStickyClicksAndEscape) {
  PenRig rig;
  // Released in the dead zone the dial stays, waiting for a click.
  rig.hold(rig.at(0.5f, 0.3f));
  rig.release(rig.centre());
  auto* dial = std::get_if<records::MagicPenDialPress>(
      &app::record_of<records::ToolState>(rig.state).canvas_press.press);
  ASSERT_TRUE(dial);
  EXPECT_TRUE(dial->sticky);
  // A click 330 px out closes it; the next press draws only after every button is up.
  rig.click(rig.entry(1, 5, 330));
  EXPECT_TRUE(rig.pen_again());
  // A click 300 px out in an entry's sector chooses it (the text tool, right of the top).
  rig.hold(rig.at(0.5f, 0.3f));
  rig.release(rig.centre());
  rig.click(rig.entry(1, 5, 300));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Text));
  // Choosing another tool on the rail ends the lent one.
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(Tool::Pen);
  rig.frame();
  EXPECT_TRUE(
      std::holds_alternative<records::PressIdle>(app::record_of<records::ToolState>(rig.state).canvas_press.press));
  // Escape closes the tool dial and keeps the pen.
  app::record_of<records::ToolState>(rig.state).active_tool = core::tool_byte(Tool::MagicPen);
  rig.hold(rig.at(0.5f, 0.3f));
  rig.release(rig.centre());
  rig.key(Key::Escape);
  EXPECT_TRUE(rig.pen_again());
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).canvas_press.dial_anchor);
}

TEST(MagicPenDial, LentToolsReturnToThePen) {
  PenRig rig;
  auto& t = app::record_of<records::ToolState>(rig.state);
  t.remembered.magic_pen_tools = {Tool::ZelkStamp, Tool::Text, Tool::Eraser, Tool::Mover, Tool::Ligado};
  app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = true;

  // A text box at the anchor; writing it returns to the pen with it as the pen's item.
  rig.choose(1);
  EXPECT_EQ(t.active_tool, core::tool_byte(Tool::Text));
  ASSERT_TRUE(t.text_editor_anchor);
  EXPECT_NEAR(t.text_editor_anchor->pos.y, 0.3f, 0.002f);
  rig.frame({TextEvent{"Dolce"}});
  rig.key(Key::Enter);
  const auto texts = rig.records(maps::texts, core::text_entry_as_stored);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(rig.pen_again());
  EXPECT_EQ(t.canvas_press.magic_pen_item, (core::MarkupKind{core::MarkupVariant::Text, texts[0].id}));

  // The stamp dial opens at the same anchor; "a" writes a right-hand stamp.
  rig.choose(0);
  const auto* stamp_dial = std::get_if<records::StampDialPress>(&t.canvas_press.press);
  ASSERT_TRUE(stamp_dial);
  EXPECT_NEAR(stamp_dial->pos.y, 0.3f, 0.002f);
  rig.frame();
  rig.click(rig.entry(3, 5, 62));
  const auto stamps = rig.records(maps::zelk_stamps, core::zelk_stamp_entry_in_view);
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_EQ(stamps[0].finger, core::RightHandFinger::A);
  EXPECT_EQ(stamps[0].author, "ann");
  EXPECT_TRUE(stamps[0].id.starts_with("zelk-"));
  EXPECT_TRUE(rig.pen_again());
  EXPECT_EQ(t.canvas_press.magic_pen_item, (core::MarkupKind{core::MarkupVariant::ZelkStamp, stamps[0].id}));
  // Escape on the stamp dial returns to the pen, writing nothing.
  rig.choose(0);
  rig.key(Key::Escape);
  EXPECT_TRUE(rig.pen_again());
  EXPECT_EQ(rig.records(maps::zelk_stamps, core::zelk_stamp_entry_in_view).size(), 1u);

  // A lent ligado runs from the anchor to the next click.
  rig.choose(4, {0.5f, 0.6f});
  EXPECT_EQ(t.active_tool, core::tool_byte(Tool::Ligado));
  rig.frame({PointerMoved{rig.at(0.7f, 0.6f)}});
  ASSERT_TRUE(app::record_of<records::PaintState>(rig.state).ligado_drag.current);
  rig.click(rig.at(0.7f, 0.6f));
  const auto ligados = rig.records(maps::ligados, core::ligado_entry_as_stored);
  ASSERT_EQ(ligados.size(), 1u);
  EXPECT_NEAR(ligados[0].start.x, 0.5f, 0.002f);
  EXPECT_NEAR(ligados[0].end.x, 0.7f, 0.002f);
  EXPECT_TRUE(rig.pen_again());
  EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).ligado_drag.current);

  // A lent mover: a click on empty paper returns at once; a click on an
  // item keeps the mover, and the drag that follows moves it and returns.
  rig.choose(3);
  EXPECT_EQ(t.active_tool, core::tool_byte(Tool::Mover));
  rig.click(rig.at(0.1f, 0.9f));
  rig.frame();
  EXPECT_TRUE(rig.pen_again());
  rig.choose(3);
  const Point box = rig.at(texts[0].pos.x, texts[0].pos.y);
  const Point on_box{box.x + 8, box.y + 4};
  rig.click(on_box);
  rig.frame();
  EXPECT_EQ(t.active_tool, core::tool_byte(Tool::Mover));
  // Past the double-click time (a second press at once would open the
  // text box's editor, as a double click with the mover does).
  for (int i = 0; i < 30; ++i) rig.frame();
  rig.press(on_box);
  for (int i = 1; i <= 6; ++i) rig.frame({PointerMoved{{on_box.x, on_box.y + 10.0f * i}}});
  rig.release({on_box.x, on_box.y + 60});
  rig.frame();
  EXPECT_TRUE(rig.pen_again());
  const auto moved = rig.records(maps::texts, core::text_entry_as_stored);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_GT(moved[0].pos.y, texts[0].pos.y + 0.05f);
}

// The barre, the comment and the fretboard diagram lent from the dial: each
// starts at the anchor, writes one record as one undo step and returns to
// the pen with it as the pen's item.
TEST(MagicPenDial, BarreCommentAndFretboardFromTheDial) {
  struct Case {
    const char* name;
    Tool tool;
    // Finishes the lent action; the map and the id of the record written.
    std::function<std::pair<std::string_view, std::string>(PenRig&)> finish;
  };
  const auto only_id = [](auto records) {
    EXPECT_EQ(records.size(), 1u);
    return records.empty() ? std::string() : records[0].id;
  };
  const Case cases[] = {
      {"barre: level preview, second click, fret dial", Tool::Barre,
       [&](PenRig& rig) {
         rig.frame({PointerMoved{rig.at(0.7f, 0.4f)}});
         const auto& preview = app::record_of<records::PaintState>(rig.state).barre_drag;
         EXPECT_TRUE(preview.current);
         if (preview.current) {
           EXPECT_NEAR(preview.current->second.x, 0.7f, 0.002f);
           EXPECT_NEAR(preview.current->second.y, 0.3f, 0.002f);  // kept at the anchor's height
         }
         rig.click(rig.at(0.7f, 0.4f));
         const auto& pending = app::record_of<records::ToolState>(rig.state).ranges.pending_barre;
         EXPECT_TRUE(pending);
         if (pending) {
           EXPECT_NEAR(pending->start.x, 0.5f, 0.002f);
           EXPECT_NEAR(pending->end.x, 0.7f, 0.002f);
           EXPECT_NEAR(pending->end.y, 0.3f, 0.002f);
         }
         // Fret V, four sectors clockwise from the top of the fret dial.
         const Point c = rig.at(0.5f, 0.3f);
         const float a = 4 * 24 * std::numbers::pi_v<float> / 180;
         rig.click({c.x + 100 * std::sin(a), c.y - 100 * std::cos(a)});
         const auto barres = tools::stored_records<core::BarreData>(rig.state, maps::barres);
         if (!barres.empty()) {
           EXPECT_TRUE(barres[0].label.ends_with(".V")) << barres[0].label;
           EXPECT_NEAR(barres[0].end.y, barres[0].start.y, 1e-6);
         }
         return std::pair{maps::barres, only_id(barres)};
       }},
      {"comment: its field at the anchor", Tool::Comment,
       [&](PenRig& rig) {
         auto& field = app::record_of<records::OverlayState>(rig.state).comment;
         EXPECT_TRUE(field.anchor);
         if (field.anchor) {
           EXPECT_NEAR(field.anchor->pos.y, 0.3f, 0.002f);
         }
         field.buffer = "Breathe here";
         overlays::commit_new_comment(rig.state);
         const auto comments = tools::stored_records<core::CommentData>(rig.state, maps::comments);
         if (!comments.empty()) {
           EXPECT_EQ(comments[0].text, "Breathe here");
         }
         return std::pair{maps::comments, only_id(comments)};
       }},
      {"fretboard: its editor at the anchor, closed with Escape", Tool::FretboardDiagram,
       [&](PenRig& rig) {
         auto& editor = app::record_of<records::OverlayState>(rig.state).fretboard_editor;
         EXPECT_TRUE(editor);
         if (!editor) return std::pair{maps::fretboard_diagrams, std::string()};
         EXPECT_NEAR(editor->item.pos.x, 0.5f, 0.002f);
         EXPECT_NEAR(editor->item.pos.y, 0.3f, 0.002f);
         editor->item.dots.push_back({1, 2, 1});
         rig.key(Key::Escape);
         return std::pair{maps::fretboard_diagrams, only_id(tools::stored_records<core::FretboardDiagramData>(
                                                        rig.state, maps::fretboard_diagrams))};
       }},
  };
  {
    // The fretboard entry shows the rail's drawn icon in a 16-point box.
    PenRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools = {Tool::Barre, Tool::Comment,
                                                                                Tool::FretboardDiagram};
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = true;
    rig.hold(rig.at(0.5f, 0.3f));
    rig.frame({PointerMoved{rig.centre()}});
    const Point e = rig.entry(2, 3);
    const base::Rect box{e.x - 8, e.y - 12, e.x + 8, e.y + 4};  // raised 4 with fewer than 9 entries
    const auto& shapes = rig.runner.context().shapes();
    const auto icons = ui::icon_shapes(ui::IconKind::Fretboard, box, {237, 228, 214, 255});
    EXPECT_FALSE(icons.empty());
    for (const auto& icon : icons)
      EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const auto& s) { return s.shape == icon; }));
    rig.release(rig.centre());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PenRig rig;
    app::record_of<records::ToolState>(rig.state).remembered.magic_pen_tools = {Tool::Barre, Tool::Comment,
                                                                                Tool::FretboardDiagram};
    app::record_of<records::ToolbarState>(rig.state).guitar_toolbar_shown = true;
    const std::size_t entry = c.tool == Tool::Barre ? 0 : c.tool == Tool::Comment ? 1 : 2;
    rig.choose(entry);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(c.tool));
    rig.frame();
    const auto [map, id] = c.finish(rig);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(rig.pen_again());
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).canvas_press.magic_pen_item->id, id);
    EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).barre_drag.current);
    auto& doc = *rig.state.document.markup_doc;
    auto records = doc.get_or_create_map(map);
    EXPECT_EQ(records.keys(doc.read()), std::vector<std::string>{id});
    ASSERT_TRUE(rig.state.document.markup_undo->undo());
    EXPECT_EQ(records.length(doc.read()), 0u) << "one undo step takes the record away";
  }
}

}  // namespace
}  // namespace tolvarine::client::magic_pen
