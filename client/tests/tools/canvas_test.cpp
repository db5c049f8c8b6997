// The page canvas with the drawing tools, in headless frames of the board:
// synthetic pointer input, the markup document and its undo checked.

#include <gtest/gtest.h>

#include "canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/markup/geometry/highlighter.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using toolkit::KeyEvent;
using toolkit::Modifiers;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using toolkit::TextEvent;
using tools::CanvasRig;
namespace maps = core::markup_maps;

// Gives steps + 1 evenly spaced points with both ends included, so 12 steps make 13 points, and a
// drag along them sends one move per point after the first. Steps must be at least 1, since at
// zero the only t would be 0 / 0. Callers pass normalised page points as well as screen points;
// the arithmetic is the same for both.
std::vector<base::Point> line(base::Point a, base::Point b, int steps) {
  std::vector<base::Point> out;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
  }
  return out;
}

// Each case draws the same shallow path on a rig of its own, so neither the stroke count nor the
// single undo at the end can depend on the case before it.
TEST(Canvas, InkToolsDrawAndCommitOneUndoStep) {
  struct Case {
    const char* name;
    Tool tool;
    bool straight;
    Modifiers modifiers;
    std::size_t points;  // 0: at least 3
    float width;
  };
  Modifiers shift;
  shift.shift = true;
  const Case cases[] = {
      {"pencil", Tool::Pen, false, {}, 0, 2.0f},
      {"highlighter at least 6 wide", Tool::Highlighter, false, {}, 0, 15.0f},
      {"straight line", Tool::Pen, true, {}, 2, 2.0f},
      {"straight line with shift", Tool::Pen, true, shift, 2, 2.0f},
      {"magic pen", Tool::MagicPen, false, {}, 0, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(c.tool);
    // Set in every case, also where it is false, so the freehand rows do not rest on the starting
    // value of the flag.
    app::record_of<records::ToolState>(rig.state).pen_straight_line = c.straight;
    rig.drag(line(rig.at(0.2f, 0.2f), rig.at(0.6f, 0.25f), 12), c.modifiers);
    const auto strokes = rig.strokes();
    ASSERT_EQ(strokes.size(), 1u);
    const auto& s = strokes[0];
    // With points at 0 only the floor of 3 is checked, which leaves the exact length of a freehand
    // stroke open. With points at 2 the next check sets the upper limit as well: the path has 13
    // points, so the 11 between its ends must be gone.
    EXPECT_GE(s.points.size(), c.points ? c.points : 3u);
    if (c.points) {
      EXPECT_EQ(s.points.size(), c.points);
    }
    // The test sets no thickness, so these widths rest on the values a new rig starts with, and a
    // change of those values shows up here.
    EXPECT_FLOAT_EQ(s.thickness, c.width);
    EXPECT_NEAR(s.points.front().x, 0.2f, 0.01f);
    if (c.modifiers.shift) {
      // Without the snap the end would lie 0.05 of the page lower, which is 40 points down over
      // 240 across, or about 9 degrees off level.
      EXPECT_FLOAT_EQ(s.points[1].y, s.points[0].y);  // snapped level
    }
    // A committed stroke becomes the selection. Later tests that draw first and then try another
    // tool have to reckon with that.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
              (core::MarkupKind{core::MarkupVariant::Stroke, s.id}));
    // The stroke must have reached the markup kept in the app state too, not just the document
    // that strokes() reads. The plain frame at the end of drag is the last chance for that.
    EXPECT_TRUE(rig.state.document.markup.strokes.contains(s.id));
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).live_stroke);
    // One undo call has to empty the document again, so everything from press to release must be a
    // single undo step.
    ASSERT_TRUE(rig.state.document.markup_undo->undo());
    EXPECT_TRUE(rig.strokes().empty());
  }
}

// One rig serves the whole test and the first dot stays in the document, so each later count of 1
// means that nothing was added.
TEST(Canvas, TapsWithThePen) {
  CanvasRig rig;
  rig.tool(Tool::Pen);
  rig.tap(rig.at(0.5f, 0.5f));
  ASSERT_EQ(rig.strokes().size(), 1u);
  EXPECT_EQ(rig.strokes()[0].points.size(), 1u);
  // The highlighter never places a dot.
  rig.tool(Tool::Highlighter);
  rig.tap(rig.at(0.3f, 0.3f));
  EXPECT_EQ(rig.strokes().size(), 1u);
  // A tap on a comment is the comment's, not a dot.
  core::CommentData comment;
  comment.id = "comment-1";
  comment.pos = {0.7f, 0.7f};
  // Written straight into the document and not through a tool. The tap sends its move in a frame
  // before the press, so the comment has one frame to reach the canvas before it is pressed.
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::comments, comment.id, comment);
  rig.tool(Tool::Pen);
  rig.tap(rig.at(0.7f, 0.7f));
  EXPECT_EQ(rig.strokes().size(), 1u);
  // A straight line that ends where it began leaves nothing.
  app::record_of<records::ToolState>(rig.state).pen_straight_line = true;
  // The middle point is 16 points below the others (0.02 of 800), so the pointer really travels,
  // yet the first and last points are equal and the line has no length. The pen is still the
  // active tool from the step before.
  rig.drag({rig.at(0.1f, 0.1f), rig.at(0.1f, 0.12f), rig.at(0.1f, 0.1f)});
  EXPECT_EQ(rig.strokes().size(), 1u);
}

// The stages run on one document and build on each other: the mover changes the upper stroke, the
// eraser takes the lower one, and the text stages count the boxes written so far.
TEST(Canvas, EraserMoverAndText) {
  CanvasRig rig;
  rig.tool(Tool::Pen);
  rig.drag(line(rig.at(0.2f, 0.3f), rig.at(0.6f, 0.3f), 10));
  rig.drag(line(rig.at(0.2f, 0.6f), rig.at(0.6f, 0.6f), 10));
  ASSERT_EQ(rig.strokes().size(), 2u);

  // The mover drags the stroke it presses.
  rig.tool(Tool::Mover);
  // Drawing left the lower stroke selected. Clearing the selection makes the mover find its stroke
  // from the press alone.
  app::record_of<records::ToolState>(rig.state).selection.reset();
  // The press lands in the middle of the upper stroke, which runs from 0.2 to 0.6 at height 0.3,
  // and the drag takes it 0.1 down.
  rig.drag(line(rig.at(0.4f, 0.3f), rig.at(0.4f, 0.4f), 8));
  // The stroke is found by its height, as the map says nothing about drawing order. Moved or not,
  // the upper stroke lies above 0.5 (at 0.4 or 0.3) and the lower one stays at 0.6, so the lookup
  // cannot confuse them; the check after it proves the full move.
  auto moved = std::find_if(rig.state.document.markup.strokes.begin(), rig.state.document.markup.strokes.end(),
                            [](const auto& e) { return e.second.points.front().y < 0.5f; });
  ASSERT_NE(moved, rig.state.document.markup.strokes.end());
  EXPECT_NEAR(moved->second.points.front().y, 0.4f, 0.01f);

  // The eraser scrubs across the lower one; undo brings it back.
  rig.tool(Tool::Eraser);
  // The path goes from 0.5 to 0.7 and meets the lower stroke at 0.6, halfway along. The moved
  // stroke at 0.4 is above its start and must survive, which the next two checks confirm.
  rig.drag(line(rig.at(0.3f, 0.5f), rig.at(0.3f, 0.7f), 8));
  ASSERT_EQ(rig.strokes().size(), 1u);
  EXPECT_NEAR(rig.strokes()[0].points.front().y, 0.4f, 0.01f);
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_EQ(rig.strokes().size(), 2u);

  // The text tool: a tap opens the editor, Enter writes the box.
  rig.tool(Tool::Text);
  rig.tap(rig.at(0.8f, 0.1f));
  ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).text_editor_anchor);
  // The text goes in after the tap's closing frame, when the editor is already open. Enter is then
  // pressed and released in frames of their own.
  rig.frame({TextEvent{"Dolce"}});
  rig.frame({KeyEvent{toolkit::Key::Enter, true, false, {}}});
  rig.frame({KeyEvent{toolkit::Key::Enter, false, false, {}}});
  const auto texts = rig.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Dolce");
  EXPECT_NEAR(texts[0].pos.x, 0.8f, 0.01f);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).text_editor_anchor);
  // Escape closes a new editor without writing.
  rig.tap(rig.at(0.8f, 0.5f));
  rig.frame({TextEvent{"x"}});
  rig.frame({KeyEvent{toolkit::Key::Escape, true, false, {}}});
  // The text tool is still in hand after the first box was written, so the second tap opened an
  // editor too. Both checks are needed: the editor is closed, and the count of boxes is still the
  // one from "Dolce".
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).text_editor_anchor);
  EXPECT_EQ(rig.texts().size(), 1u);
}

TEST(Canvas, TypedTextIsKeptWhenTheUserMovesOn) {
  // Picking another tool, or tapping elsewhere on the page, writes the text;
  // only Escape drops it.
  struct Case {
    const char* name;
    bool tap_elsewhere;
    // Read only when tap_elsewhere is false; in the tap case the text tool simply stays in hand.
    Tool next;
  };
  const Case cases[] = {
      {"another tool", false, Tool::Pen},
      {"the eraser", false, Tool::Eraser},
      {"no tool, the text tool put down", false, Tool::None},
      {"a tap elsewhere on the page", true, Tool::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(Tool::Text);
    rig.tap(rig.at(0.3f, 0.2f));
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).text_editor_anchor);
    rig.frame({TextEvent{"cresc. poco a poco"}});
    if (c.tap_elsewhere) {
      rig.tap(rig.at(0.7f, 0.8f));
    } else {
      // The tool is changed in the state with no input event, so the text can only be written by a
      // later frame that notices the change. Two plain frames are given for that.
      rig.tool(c.next);
      rig.frame();
      rig.frame();
    }
    const auto texts = rig.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "cresc. poco a poco");
    // The box belongs where the editor was opened, at 0.3, and not at the second tap's 0.7.
    EXPECT_NEAR(texts[0].pos.x, 0.3f, 0.01f);
  }
}

TEST(Canvas, TheTextBoxEditorSetsRightToLeftTextAgainstItsRightEdge) {
  struct Case {
    const char* typed;
    bool right_to_left;
  };
  // The last case begins with a Latin letter and is still expected to count as right-to-left, so
  // the first letter alone does not decide.
  const Case cases[] = {{"Dolce", false}, {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true}, {"a \xD8\xA8", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CanvasRig rig;
    rig.tool(Tool::Text);
    const base::Point at = rig.at(0.2f, 0.1f);
    rig.tap(at);
    rig.frame({TextEvent{c.typed}});
    rig.frame();
    // The buffer holds the text just as typed in every case; only the way it is drawn depends on
    // the direction.
    ASSERT_EQ(app::record_of<records::ToolState>(rig.state).text_editor_buffer, c.typed);
    // The field draws left-to-right text itself; right-to-left text is ours,
    // its line ending at the right of the 150 px field.
    std::optional<toolkit::TextShape> painted;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && !t->text.empty()) painted = *t;
    // Any text shape that is not empty counts, so for left-to-right text the whole frame must hold
    // none at all. If there were several, the last one would be kept.
    ASSERT_EQ(painted.has_value(), c.right_to_left);
    if (painted) {
      // The text must start in the right half of the field, between 75 and 150 px from the tapped
      // point. Text set against the left edge would start close to at.x and fail here.
      EXPECT_GT(painted->pos.x, at.x + 75);
      EXPECT_LT(painted->pos.x, at.x + 150);
    }
  }
}

TEST(Canvas, TheHoverPickFollowsTheToolsPickTable) {
  struct Case {
    const char* name;
    Tool tool;
    bool drag;  // a drag start instead of a click
    bool picks;
  };
  const Case cases[] = {
      {"pencil click on a text box", Tool::Pen, false, false},
      {"mover click", Tool::Mover, false, true},
      {"text tool click", Tool::Text, false, true},
      {"comment tool click", Tool::Comment, false, false},
      {"tape tool click on a tape", Tool::MaskingTape, false, false},
      {"tape tool drag start on a tape", Tool::MaskingTape, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    core::TextData text;
    text.id = "text-1";
    text.pos = {0.5f, 0.5f};
    text.text = "cresc.";
    text.size = 16;
    // Both records are stored in every case, so a case that expects no pick fails because of the
    // tool and not for lack of a target.
    core::store_record_in_doc(*rig.state.document.markup_doc, maps::texts, text.id, text);
    core::MaskingTapeData tape;
    tape.id = "tape-1";
    tape.start = {0.1f, 0.1f};
    tape.end = {0.3f, 0.2f};
    core::store_record_in_doc(*rig.state.document.markup_doc, maps::masks, tape.id, tape);
    rig.tool(c.tool);
    const bool on_tape = c.tool == Tool::MaskingTape;
    // The tape is hit at its centre. The text is hit 0.005 past its position, 3 points right and 4
    // down on this page, so the press falls just inside the box.
    const base::Point p = on_tape ? rig.at(0.2f, 0.15f) : rig.at(0.505f, 0.505f);
    if (c.drag) rig.drag({p, {p.x + 20, p.y}, {p.x + 40, p.y}});
    else rig.tap(p);
    // (The pencil's tap places a dot of its own, which is then the selection.)
    const auto& picked = app::record_of<records::ToolState>(rig.state).selection;
    // Compared by id, so an empty selection and a selection of something else both count as not
    // picked.
    EXPECT_EQ(picked && picked->id == (on_tape ? "tape-1" : "text-1"), c.picks);
  }
}

TEST(Canvas, BrushRingAtThePointer) {
  struct Case {
    const char* name;
    Tool tool;
    float thickness;
    // In these rows the radii follow from half the width r as r + 0.5 and r + 1.75. Width 2 gives
    // r = 1, hence 1.5 and 2.75; the highlighter's 3 is raised to 6, so r = 3 gives 3.5 and 4.75.
    std::vector<float> radii;
    records::CanvasPress press = records::PressIdle{};
  };
  const Case cases[] = {
      {"pencil", Tool::Pen, 2, {1.5f, 2.75f}},
      {"highlighter at least 6", Tool::Highlighter, 3, {3.5f, 4.75f}},
      {"mover over a stroke: the grab cursor only", Tool::Mover, 2, {}},
      {"eraser", Tool::Eraser, 2, {}},
      {"magic pen", Tool::MagicPen, 2, {1.5f, 2.75f}},
      {"magic pen with its dial open elsewhere", Tool::MagicPen, 2, {}, records::MagicPenDialPress{{0.5f, 0.5f}, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(Tool::Pen);
    // The stroke runs through the point probed below, so the mover has something under the pointer
    // to grab.
    rig.drag(line(rig.at(0.2f, 0.5f), rig.at(0.8f, 0.5f), 10));
    rig.tool(c.tool);
    // Both tools get the value, so a case need not say which field its tool reads. It is set after
    // the drawing, which leaves the stroke under the pointer at its starting width.
    app::record_of<records::ToolState>(rig.state).remembered.pen_thickness =
        app::record_of<records::ToolState>(rig.state).remembered.highlighter_thickness = c.thickness;
    app::record_of<records::ToolState>(rig.state).canvas_press.press = c.press;
    const base::Point p = rig.at(0.5f, 0.5f);
    rig.frame({PointerMoved{p}});
    std::vector<float> radii;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* circle = std::get_if<toolkit::CircleShape>(&s.shape.kind); circle && circle->center == p)
        radii.push_back(circle->radius);
    // The order counts as well as the values: the inner ring is painted first. Circles centred
    // elsewhere were left out above.
    EXPECT_EQ(radii, c.radii);
  }
}

TEST(Canvas, VoiceHighlighterDragsAndTaps) {
  struct Case {
    const char* name;
    std::vector<base::Point> path;  // normalised; one point is a tap
    std::uint8_t voice;
    // Differs from voice in the tap case, where a remembered 7 is stored as 1, while 2 is stored
    // unchanged.
    std::uint8_t stored_voice;
  };
  const Case cases[] = {
      {"a drag along a voice", line({0.2f, 0.5f}, {0.7f, 0.45f}, 40), 2, 2},
      {"a tap on a note", {{0.4f, 0.3f}}, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(Tool::VoiceHighlighter);
    app::record_of<records::ToolState>(rig.state).remembered.voice = c.voice;
    std::vector<base::Point> screen;
    // The table holds normalised points because screen positions are known only once the rig has
    // laid out its page.
    for (base::Point p : c.path) screen.push_back(rig.at(p.x, p.y));
    if (screen.size() == 1) {
      rig.tap(screen[0]);
    } else {
      rig.drag(screen);
    }
    EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).live_voice_highlight);
    auto txn = rig.state.document.markup_doc->read();
    const auto written = core::collect_map_records(txn, maps::voice_highlights, [](const crdt::Value& v) {
      return core::stored_record_from_value<core::VoiceHighlightData>(v);
    });
    ASSERT_EQ(written.size(), 1u);
    const auto& v = written[0];
    EXPECT_EQ(v.voice, c.stored_voice);
    if (c.path.size() == 1) {
      ASSERT_EQ(v.points.size(), 1u);
      EXPECT_NEAR(v.points[0].x, 0.4f, 0.002f);
    } else {
      // Sampled to 24 points, then two rounds of corner cutting: 96.
      EXPECT_EQ(v.points.size(), 96u);
      // The smoothing must not pull in the ends of the drag: both stay within 0.01 of the page
      // width, or 6 points.
      EXPECT_NEAR(v.points.front().x, 0.2f, 0.01f);
      EXPECT_NEAR(v.points.back().x, 0.7f, 0.01f);
    }
    EXPECT_TRUE(rig.state.document.markup.voice_highlights.contains(v.id));
  }
}

// Calls the function directly, without a rig. The result says whether the stroke was changed, and
// drawn_points keeps the freehand points so that they can come back.
TEST(Canvas, SmartInkShowsTheShapeWhileResting) {
  records::SmartInkStroke ink{core::SmartInkTracker(core::pack_magic_pen_settings(true, true, 220)), {}, false};
  core::StrokeData stroke;
  ink.drawn_points = {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.3f, 0.1f}};
  stroke.points = ink.drawn_points;
  // The shape is in page points and the stroke is normalised: 60 / 600 and 80 / 800 give 0.1, and
  // 180 / 600 gives 0.3. The three drawn points become the two ends of the line.
  ink.tracker.shape = core::InkShape{core::InkShapeKind::Line, {{60, 80}, {180, 80}}};
  EXPECT_TRUE(apply_smart_ink_shape(ink, stroke, 600, 800));
  EXPECT_EQ(stroke.points, (std::vector<core::Point>{{0.1f, 0.1f}, {0.3f, 0.1f}}));
  // The same shape again changes nothing, so the answer is false.
  EXPECT_FALSE(apply_smart_ink_shape(ink, stroke, 600, 800));
  // With the shape gone the stroke must go back to all the drawn points, including the one added
  // since, and not to the two-point line.
  ink.tracker.shape.reset();
  ink.drawn_points.push_back({0.4f, 0.1f});
  EXPECT_TRUE(apply_smart_ink_shape(ink, stroke, 600, 800));
  EXPECT_EQ(stroke.points, ink.drawn_points);
}

// The current page is the one with the largest visible area: a narrow page
// showing more of its height loses to a wide one showing less.
TEST(Canvas, TheCurrentPageHasTheLargestVisibleArea) {
  struct Case {
    const char* name;
    float scroll;  // content points
    std::uint64_t want;
  } cases[] = {
      {"wide page 240 high against narrow page 350 high", 560, 0},
      {"wide page 40 high against narrow page 550 high", 760, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board::BoardRig rig;
    rig.pages(3, {600, 800}, 1.0f);
    rig.state.document.page_sizes[1] = {150, 800};
    rig.settle(2);
    // The scroll is given in viewport heights, here taken as 600 points, so 560 is about 0.93 of
    // one. The frames that follow let it take effect before the rects are read.
    app::record_of<records::BoardRecord>(rig.state).pending_scroll_viewports = c.scroll / 600;
    rig.settle(3);
    const auto& rects = app::record_of<records::BoardRecord>(rig.state).page_rects;
    const base::Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
    // Page 0 is cut off by the top of the view and page 1 by its bottom, so these two differences
    // are the visible heights.
    const float h0 = rects[0].bottom - view.top, h1 = view.bottom - rects[1].top;
    ASSERT_GT(h0, 0);
    ASSERT_GT(h1, h0);  // by height the narrow page would win both
    EXPECT_EQ(rig.state.document.current_page, c.want);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
