// What the editors and dials over the page draw and take in headless
// frames: the chord box editor's strings, frets, dots and marks and its
// clicks and drags, the keyboard panel inside the page overlays, and the
// barre and piano guide dials painted round their centres.

#include <gtest/gtest.h>

#include <cmath>

#include "../tools/canvas_rig.hpp"
#include "../ui/widget_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/overlays/diagram_editors.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/dials/choice_dials.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/markup/geometry/fretboard.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::overlays {
namespace {

using toolkit::CircleShape;
using toolkit::LineShape;
using toolkit::TextShape;
using tools::CanvasRig;
using tools::stored_records;
using ui::WidgetRig;
namespace maps = core::markup_maps;

// A small box for the tests to build on: the grid has rows 0 to 3 and starts at fret 1. With w0 at
// 192 the strings stand 0.2 * 192 = 38.4 points apart and a row is 0.28 * 192 = 53.76 high.
core::FretboardDiagramData chord_box() {
  core::FretboardDiagramData d;
  d.id = "f1";
  d.num_frets = 4;
  d.starting_fret = 1;
  d.size = 48;  // w0 = 192
  return d;
}

// The chord box editor alone in a widget window at the top-left corner.
struct FretboardEditorRig {
  // Declared ahead of `rig`, since the body that `rig` runs each frame reads and writes the state,
  // the editor, `done` and `card`.
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  records::FretboardEditorState editor;
  // Passed to the editor's content by reference. The rig never resets it, so once true it stays
  // true unless the content clears it.
  bool done = false;
  // Read from the cursor before the content draws, because drawing moves the cursor. It holds a
  // real position only after a frame, which the constructor runs.
  base::Point card;  // the card's top-left corner
  WidgetRig rig{[this](toolkit::Context& c) {
    card = {ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y};
    fretboard_editor_content(state, c, editor, done);
  }};
  // The diagram goes in before the first frame, so that frame already draws the test's box and the
  // shapes can be read right after construction.
  explicit FretboardEditorRig(core::FretboardDiagramData d) {
    editor.item = std::move(d);
    rig.frame();
  }
  // Worked out afresh from the working copy on each call, so it follows whatever the clicks have
  // changed.
  FretboardEditorLayout layout() const { return fretboard_editor_layout(editor.item); }
  // The middle of a cell (row 255: the marks above the grid) on the screen.
  base::Point cell(std::uint8_t string, std::uint8_t row) const {
    const FretboardEditorLayout l = layout();
    // The room left of and above the grid depends on the starting fret and the tuning, so it is
    // asked of the core and not fixed here.
    const auto m = core::fretboard_diagram_margins(l.w0, editor.item.starting_fret, editor.item.tuning);
    // String 6 is the leftmost and string 1 the rightmost: string 2 lies four gaps in, 0.8 * 192 =
    // 153.6 points from the grid's left edge.
    const float x = card.x + l.margin + m.left + core::string_x_offset(string, l.w0);
    // The marks have no row of their own in the grid, so 255 must not go through the row formula.
    // They are aimed at 0.095 * 192 = 18.24 points above the top line; row 1 would be 1.5 * 53.76
    // = 80.64 below it.
    const float y = card.y + (row == core::kMarkerRow
                                  ? l.margin + m.top - 0.095f * l.w0
                                  : l.margin + m.top + (static_cast<float>(row) + 0.5f) * 0.28f * l.w0);
    return {x, y};
  }
  // One event per frame: the pointer is over `a` before the press and passes the midpoint before
  // it reaches `b`, so the editor sees a real drag and not a jump. The last, empty frame draws the
  // result.
  void drag(base::Point a, base::Point b) {
    rig.frame({toolkit::PointerMoved{a}});
    rig.frame({toolkit::PointerButtonEvent{a, toolkit::PointerButton::Primary, true, {}}});
    rig.frame({toolkit::PointerMoved{{(a.x + b.x) / 2, (a.y + b.y) / 2}}});
    rig.frame({toolkit::PointerMoved{b}});
    rig.frame({toolkit::PointerButtonEvent{b, toolkit::PointerButton::Primary, false, {}}});
    rig.frame();
  }
};

TEST(FretboardEditor, DrawsTheBoxAtItsBaseWidth) {
  core::FretboardDiagramData d = chord_box();
  // Starting above fret 1 brings the numeral "V" beside the grid and a top line without the nut's
  // thickness.
  d.starting_fret = 5;
  d.dots = {{2, 1, 3}, {4, 4, 0}};  // the second lies below a 4-row grid
  // A barre is row, lowest string, highest string: here row 0 across all six.
  d.barre = core::FretTriple{0, 1, 6};
  // Indexed by string less one: 1 is open, 2 is muted. So string 1 gets the "O" and string 6 the
  // "X".
  d.open_mute = {1, 0, 0, 0, 0, 2};
  FretboardEditorRig r(d);
  const FretboardEditorLayout l = r.layout();
  EXPECT_FLOAT_EQ(l.w0, 192);
  EXPECT_FLOAT_EQ(l.margin, 0.13f * 192);
  // The checks below go by drawing order: 0 to 5 are strings 1 to 6, 6 is the top line, 7 to 10
  // the fret lines and 11 the barre.
  const auto lines = r.rig.shapes<LineShape>();
  // Six strings, the top line, four fret lines and the barre.
  ASSERT_EQ(lines.size(), 12u);
  // The left margin of 0.34 and top margin of 0.19 of the width are written out, not taken from
  // the core, so a change to the drawn proportions shows up here.
  const float gx = r.card.x + l.margin + 0.34f * 192, gy = r.card.y + l.margin + 0.19f * 192, row = 0.28f * 192;
  // Line i is string i + 1, so the first one stands five gaps from the left edge and the last at
  // the edge itself.
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(lines[i].a.x, gx + 0.2f * 192 * static_cast<float>(5 - i), 1e-3) << i;
    EXPECT_NEAR(lines[i].a.y, gy, 1e-3);
    EXPECT_NEAR(lines[i].b.y, gy + 4 * row, 1e-3);
  }
  // 0.02 * 192 = 3.84, so the half-point minimum does not come into play at this size.
  EXPECT_NEAR(lines[6].stroke.width, std::max(0.02f * 192, 0.5f), 1e-4);  // no nut above fret V
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(lines[6 + k].a.y, gy + static_cast<float>(k) * row, 1e-3);
  EXPECT_NEAR(lines[11].stroke.width, 0.136f * 192, 1e-3);
  // Only the dot in row 1 is left; row 4 would be a fifth row.
  const auto dots = r.rig.shapes<CircleShape>();
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_NEAR(dots[0].center.x, gx + 0.8f * 192, 1e-3);
  EXPECT_NEAR(dots[0].center.y, gy + 1.5f * row, 1e-3);
  std::vector<std::string> texts;
  for (const auto& t : r.rig.shapes<TextShape>()) texts.push_back(t.text);
  // In drawing order: the visible dot's finger, the two marks, the fret numeral, the button. The
  // barre adds no text.
  EXPECT_EQ(texts, (std::vector<std::string>{"3", "O", "X", "V", "Done"}));
}

// Each click on a cell steps its dot through no dot, finger 0, 1 to 5 and back to none, which
// makes seven clicks a full round. A click above the grid steps that string's mark from none to
// open to muted to none.
TEST(FretboardEditor, ClicksAndDrags) {
  using Dots = std::vector<core::FretTriple>;
  struct Click {
    std::uint8_t string, row;
  };
  struct Case {
    const char* name;
    Dots dots;
    // Pairs of string and row, clicked in order; row 255 aims at the marks.
    std::vector<Click> clicks;
    Dots want_dots;
    // By string less one. Left empty it means all zero, so the dot cases also check that no mark
    // was touched.
    std::array<std::uint8_t, 6> want_marks;
  } cases[] = {
      {"a new dot", {}, {{3, 2}}, {{3, 2, 0}}, {}},
      {"six clicks raise the finger to 5", {}, std::vector<Click>(6, {1, 0}), {{1, 0, 5}}, {}},
      {"the seventh takes it off", {}, std::vector<Click>(7, {1, 0}), {}, {}},
      {"a finger goes up by one", {{5, 1, 2}}, {{5, 1}}, {{5, 1, 3}}, {}},
      {"marks go open, muted, none",
       {},
       {{6, 255}, {2, 255}, {2, 255}, {4, 255}, {4, 255}, {4, 255}},
       {},
       {0, 2, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::FretboardDiagramData d = chord_box();
    d.dots = c.dots;
    // A new rig for each case, so no dots or marks carry over.
    FretboardEditorRig r(d);
    for (const Click& k : c.clicks) r.rig.click(r.cell(k.string, k.row));
    EXPECT_EQ(r.editor.item.dots, c.want_dots);
    EXPECT_EQ(r.editor.item.open_mute, c.want_marks);
    EXPECT_FALSE(r.done);
  }
}

TEST(FretboardEditor, DragsLayAndLiftABarre) {
  core::FretboardDiagramData d = chord_box();
  // One dot for each side of the rule: strings 2 and 4 in row 1 fall under the coming barre,
  // string 1 lies past its end, and string 3 is in another row.
  d.dots = {{2, 1, 1}, {4, 1, 2}, {1, 1, 3}, {3, 2, 0}};
  FretboardEditorRig r(d);
  // Dragged from the high string to the low one, yet stored lowest first as {1, 2, 6}.
  r.drag(r.cell(6, 1), r.cell(2, 1));
  EXPECT_EQ(r.editor.item.barre, (core::FretTriple{1, 2, 6}));
  // The dots of row 1 under the barre are gone; string 1 and row 2 stay.
  EXPECT_EQ(r.editor.item.dots, (std::vector<core::FretTriple>{{1, 1, 3}, {3, 2, 0}}));
  // The same span in the other direction lifts the barre, so the direction of the drag does not
  // matter. The dots it replaced do not come back.
  r.drag(r.cell(2, 1), r.cell(6, 1));
  EXPECT_FALSE(r.editor.item.barre);
  // Into another row, or from the marks above the grid: nothing.
  r.drag(r.cell(6, 1), r.cell(2, 2));
  r.drag(r.cell(6, 255), r.cell(2, 1));
  EXPECT_FALSE(r.editor.item.barre);
  EXPECT_EQ(r.editor.item.dots.size(), 2u);
  // A drag that starts on a mark is not taken for a click on it either: string 6 stays unmarked.
  EXPECT_EQ(r.editor.item.open_mute, (std::array<std::uint8_t, 6>{}));
  // "Done" in the bottom bar.
  const FretboardEditorLayout l = r.layout();
  r.rig.click({r.card.x + l.size.x / 2, r.card.y + l.size.y - l.bar / 2});
  EXPECT_TRUE(r.done);
}

TEST(DiagramEditorsOnThePage, FretboardClicksThenDoneWriteOneStep) {
  CanvasRig rig;
  core::FretboardDiagramData d = chord_box();
  d.pos = {0.1f, 0.1f};
  // The second member names the stored diagram being edited; nullopt stands for one not stored
  // yet, so Done adds a record.
  app::record_of<records::OverlayState>(rig.state).fretboard_editor = records::FretboardEditorState{d, std::nullopt, 0};
  rig.frame();
  const base::Point at = rig.at(0.1f, 0.1f);
  const FretboardEditorLayout l = fretboard_editor_layout(d);
  // No left margin is added here, unlike in the box that starts at fret 5.
  const float gx = at.x + l.margin, gy = at.y + l.margin + 0.19f * l.w0;
  // Two gaps from string 6 is string 4, and half a row down is the middle of row 0.
  rig.tap({gx + 0.2f * l.w0 * 2, gy + 0.5f * 0.28f * l.w0});  // string 4, row 0
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).fretboard_editor->item.dots,
            (std::vector<core::FretTriple>{{4, 0, 0}}));
  rig.tap({at.x + l.size.x / 2, at.y + l.size.y - l.bar / 2});
  EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).fretboard_editor);
  const auto stored = stored_records<core::FretboardDiagramData>(rig.state, maps::fretboard_diagrams);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].dots, (std::vector<core::FretTriple>{{4, 0, 0}}));
  // A single undo must empty the map again: the dot and the new diagram were written together.
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_TRUE(stored_records<core::FretboardDiagramData>(rig.state, maps::fretboard_diagrams).empty());
}

TEST(DiagramEditorsOnThePage, TheStoredDiagramGivesWayToItsEditor) {
  CanvasRig rig;
  core::FretboardDiagramData d = chord_box();
  d.pos = {0.5f, 0.5f};
  d.dots = {{3, 1, 0}};
  app::record_of<records::OverlayState>(rig.state).fretboard_editor = records::FretboardEditorState{d, std::nullopt, 0};
  // Stores the diagram without a click on Done, so the next frame has a stored one to draw.
  ASSERT_TRUE(commit_fretboard_editor(rig.state));
  // Counts the circles at the top level of the frame; those nested in a composite shape would not
  // be counted.
  auto dots = [&] {
    std::size_t n = 0;
    for (const auto& s : rig.runner.context().shapes()) n += std::holds_alternative<CircleShape>(s.shape.kind);
    return n;
  };
  rig.frame();
  EXPECT_EQ(dots(), 1u);  // the stored diagram
  // The stored record keeps its dot while the working copy has none, so a circle in the next frame
  // could only come from the stored diagram being drawn as well.
  core::FretboardDiagramData emptied = d;
  emptied.dots.clear();
  app::record_of<records::OverlayState>(rig.state).fretboard_editor = records::FretboardEditorState{emptied, d.id, 0};
  rig.frame();
  EXPECT_EQ(dots(), 0u);  // only the editor's working copy, without the dot
}

TEST(DiagramEditorsOnThePage, KeyboardPanelFingersKeys) {
  CanvasRig rig;
  core::PianoKeyboardData kb;
  kb.id = "k1";
  kb.octaves = 2;
  kb.scale = 1;
  kb.pos = {0.1f, 0.1f};
  app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor = records::PianoKeyboardEditorState{
      kb, std::nullopt, 0};
  rig.frame();
  // Its buttons' labels are painted.
  std::vector<std::string> texts;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) texts.push_back(t->text);
  for (const char* label : {"\u266D down", "\u266F up", "2 oct", "1\u20135", "RH", "Done"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
  // A click on key 4 gives it the thumb; "Done" writes it.
  const float scale = core::keyboard_inspector_scale(2).scale;
  // The panel's top-left corner: the editor is laid out from the diagram's own position on the
  // page.
  const base::Point at = rig.at(0.1f, 0.1f);
  std::optional<base::Point> key;
  // Key 4's place is searched for, not computed: the scan goes row by row in steps of one point
  // and stops at the first hit. That hit is on the key's edge, so the tap goes one point further
  // in, after the 14 points between the panel's corner and the keys.
  for (float y = 0; y < 100 && !key; y += 1)
    for (float x = 0; x < 320 && !key; x += 1)
      if (core::keyboard_key_at(2, scale, x, y) == 4) key = base::Point{at.x + 14 + x + 1, at.y + 14 + y + 1};
  ASSERT_TRUE(key);
  rig.tap(*key);
  ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor);
  // A key and its finger, 1 being the thumb.
  EXPECT_EQ(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor->item.keys,
            (std::vector<core::KeyDot>{{4, 1}}));
  const base::Point size = piano_keyboard_editor_size(kb);
  rig.tap({at.x + size.x / 2, at.y + size.y - 15});
  EXPECT_FALSE(app::record_of<records::OverlayState>(rig.state).piano_keyboard_editor);
  const auto stored = stored_records<core::PianoKeyboardData>(rig.state, maps::piano_keyboards);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].keys, (std::vector<core::KeyDot>{{4, 1}}));
  // Done also leaves the written keyboard selected, under the id it had in the editor.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
            (core::MarkupKind{core::MarkupVariant::PianoKeyboard, "k1"}));
}

// The frame's texts and circles.
struct Painted {
  std::vector<TextShape> texts;
  std::vector<CircleShape> circles;
  // The first text that reads exactly `s`, or null. The pointer leads into `texts`, so it is good
  // only as long as this object is.
  const TextShape* text(std::string_view s) const {
    for (const auto& t : texts)
      if (t.text == s) return &t;
    return nullptr;
  }
};
// Copies the shapes of the latest frame, so later frames do not change what was collected. The
// order of drawing is kept.
Painted painted(CanvasRig& rig) {
  Painted p;
  for (const auto& s : rig.runner.context().shapes()) {
    if (const auto* t = std::get_if<TextShape>(&s.shape.kind)) p.texts.push_back(*t);
    if (const auto* c = std::get_if<CircleShape>(&s.shape.kind)) p.circles.push_back(*c);
  }
  return p;
}

// Colours are compared for exact equality below, so the tests count on the rig running in this
// theme.
toolkit::Color gold(ui::PaletteRow row) { return ui::palette(row, core::AppTheme::SonataGold); }

TEST(DialsOnThePage, BarreFretDialFollowsThePointer) {
  struct Case {
    const char* name;
    base::Point offset;
    const char* picked;  // none: no numeral highlighted
  } cases[] = {
      {"straight up", {0, -50}, "I"},
      {"straight right", {50, 0}, "V"},
      {"straight left", {-50, 0}, "XII"},
      {"within 10 points", {0, -9}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(core::Tool::Barre);
    rig.drag({rig.at(0.3f, 0.4f), rig.at(0.4f, 0.4f), rig.at(0.5f, 0.4f)});
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).ranges.pending_barre);
    // The dial stands round the point where the drag began, not where it was let go.
    const base::Point centre = rig.at(0.3f, 0.4f);
    rig.frame({toolkit::PointerMoved{{centre.x + c.offset.x, centre.y + c.offset.y}}});
    ASSERT_TRUE(app::record_of<records::OverlayState>(rig.state).barre_dial.open);
    const Painted p = painted(rig);
    // Other circles may be in the frame, so the disc is told by its radius together with its
    // centre.
    const auto disc = std::find_if(p.circles.begin(), p.circles.end(), [&](const CircleShape& s) {
      return s.radius == 92 && std::hypot(s.center.x - centre.x, s.center.y - centre.y) < 1e-3f;
    });
    EXPECT_NE(disc, p.circles.end());
    // All fifteen numerals are checked, so a second one highlighted by mistake fails too; near the
    // centre every one must keep the plain colour.
    for (std::uint8_t fret = 1; fret <= 15; ++fret) {
      const std::string numeral(core::position_numeral(fret));
      const TextShape* t = p.text(numeral);
      ASSERT_NE(t, nullptr) << numeral;
      EXPECT_EQ(t->size, 11);
      // The null test has to come first: comparing a string with a null pointer is undefined.
      const bool picked = c.picked && numeral == c.picked;
      EXPECT_EQ(t->color, gold(picked ? ui::PaletteRow::Accent : ui::PaletteRow::BodyText)) << numeral;
    }
  }
}

TEST(DialsOnThePage, PianoGuideDialPicksAsItWrites) {
  struct Case {
    const char* name;
    core::PianoGuideKind kind;
    base::Point offset;  // of the pointer from the guide's end
    std::size_t picked;  // the sector the release writes
  } cases[] = {
      {"substitution to the right", core::PianoGuideKind::Substitution, {60, 0}, 5},
      {"substitution downwards", core::PianoGuideKind::Substitution, {0, 60}, 3},
      {"hand distribution to the left", core::PianoGuideKind::HandDistribution, {-60, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    // The pending guide is put in place directly, so the test needs no drag over the page; the
    // dial opens round its second point.
    app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide = records::PendingPianoGuide{
        0, {}, c.kind, {0.2f, 0.3f}, {0.4f, 0.3f}, 0};
    // Read before the release, as the stored style is expected to be this one with a single part
    // replaced.
    const core::PianoGuideStyle style_before =
        app::record_of<records::ToolState>(rig.state).remembered.piano_guide_style;
    const base::Point end = rig.at(0.4f, 0.3f);
    const base::Point to{end.x + c.offset.x, end.y + c.offset.y};
    rig.frame({toolkit::PointerMoved{end}});
    rig.frame({toolkit::PointerButtonEvent{end, toolkit::PointerButton::Primary, true, {}}});
    // The button is still down here: the dial is painted during the hold, and only the release
    // further down writes the guide.
    rig.frame({toolkit::PointerMoved{to}});
    const Painted p = painted(rig);
    const auto items = tools::piano_guide_dial_items(c.kind);
    // The picked label is the one the pointer points at, in the accent.
    const auto picked = std::find_if(p.texts.begin(), p.texts.end(),
                                     [&](const TextShape& t) { return t.color == gold(ui::PaletteRow::Accent); });
    ASSERT_NE(picked, p.texts.end());
    EXPECT_EQ(picked->text, items.at(c.picked).label);
    // A positive dot product puts the label on the pointer's side of the centre. For the offset
    // {0, 60} it comes to dy * 60, so the label must lie below.
    const float dx = picked->pos.x - end.x, dy = picked->pos.y - end.y;
    EXPECT_GT(dx * c.offset.x + dy * c.offset.y, 0);
    rig.frame({toolkit::PointerButtonEvent{to, toolkit::PointerButton::Primary, false, {}}});
    const auto guides = stored_records<core::PianoGuideData>(rig.state, maps::piano_guides);
    ASSERT_EQ(guides.size(), 1u);
    // The same index chose the expected label above, so what the dial highlights and what the
    // release writes cannot drift apart unnoticed.
    EXPECT_EQ(guides[0].style,
              core::set_piano_guide_style_part(style_before, c.kind, static_cast<std::uint8_t>(c.picked)));
  }
}

}  // namespace
}  // namespace tolvarine::client::overlays
