// The score playing over the board in headless frames: the playhead and the
// tapped note's name painted, the dial's handle grabbed and dragged to
// another page, pen strokes held off meanwhile, and the board following the
// playhead onto the next page. The players run on a hand-moved clock.

#include "tolvarine/client/playback/score_dial.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "../board/board_rig.hpp"
#include "../playback/playback_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/markup/doc/collect.hpp"
#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::client::playback {
namespace {

using playback::PlaybackKeyframe;

// Two steps on page 0 and one on page 1 over two whole notes at 120 beats a
// minute.
playback::PassagePlan two_page_plan() {
  playback::PassagePlan plan;
  plan.bpm = 120;
  plan.notes = {core::ScoreNote{60, 0, 1, 1, 2}, core::ScoreNote{62, 1, 2, 1, 2}, core::ScoreNote{64, 1, 1, 1, 1}};
  // The steps start at 0, 1 and 2 seconds. The tests pick them by index, and the third is the only
  // one on page 1, so a drag or seek to that page can end nowhere but at 2 seconds.
  plan.keyframes = {
      {{"C4"}, 0, 0.0f, 0.5f, 0.30f, 0.25f, 0.35f, 0, 0},
      {{"D4"}, 0, 1.0f, 0.7f, 0.32f, 0.25f, 0.35f, 0, 0},
      {{"E4", "G4"}, 1, 2.0f, 0.3f, 0.20f, 0.15f, 0.25f, 0, 0},
  };
  // Two whole notes are 8 beats, and at 120 beats a minute a beat lasts 0.5 seconds, which gives 4
  // seconds.
  plan.length_secs = 4;
  return plan;
}

// A two-page board with the passage already playing from its start and the pen chosen. Playback
// time stands still until a test advances the clock, so positions can be compared with exact step
// times.
struct PlayingBoard : board::BoardRig {
  // The reader that attach() leaves in the state holds its own share of the time point, so
  // advance() here is seen by it and it does not depend on this member's lifetime.
  HandClock clock;
  PlayingBoard() {
    pages(2, {600, 800}, 0.5f);
    // Attached before play_plan, so that the simulated output and clock are already set when the
    // passage starts.
    clock.attach(state);
    // With the pen active, a press that gets past the dial can leave a stroke, which is what
    // strokes() is there to count.
    app::record_of<records::ToolState>(state).active_tool = core::tool_byte(core::Tool::Pen);
    // step_score is what moves current_page along with the playhead, so the rig's frames need it
    // for the board to follow. The lambda captures this, so a copied or moved rig would still step
    // the first one's state.
    before_board = [this](toolkit::Context& c) {
      chrome::clear_registry(c);
      playback::step_score(state, c);
    };
    settle(2);
    // These checks are EXPECT because gtest's fatal assertions cannot be used in a constructor. A
    // failure here is recorded and the test body still runs.
    EXPECT_TRUE(playback::play_plan(state, two_page_plan(), 1, std::nullopt, 0));
    EXPECT_TRUE(samples_arrived(state));
    frame();
  }
  // Read afresh on each call because scrolling moves the rectangles; a copy kept across a scroll
  // would be stale. An index without a rectangle makes at() throw.
  base::Rect page(std::size_t i) const { return app::record_of<records::BoardRecord>(state).page_rects.at(i); }
  // The screen place of a step: its x, and the top and bottom of its staff.
  base::Point top_of(const PlaybackKeyframe& k) const {
    // A step's coordinates are fractions of its page: x 0.5 on a page reaching from 40 to 340
    // gives 190 on the screen.
    const base::Rect r = page(k.page_index);
    return {r.left + k.x * r.width(), r.top + k.y_top * r.height()};
  }
  float bottom_of(const PlaybackKeyframe& k) const {
    const base::Rect r = page(k.page_index);
    return r.top + k.y_bottom * r.height();
  }
  // The pointer arrives in one frame and the button goes down in the next, so the press meets a
  // board that has already seen the pointer at p. The button stays down until release() is called.
  void press(base::Point p) {
    frame({toolkit::PointerMoved{p}});
    frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
  }
  // The second frame carries no events and lets the state settle after the button comes up, before
  // a test reads it.
  void release(base::Point p) {
    frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
  // Counts over the whole markup document without regard to page, so one number covers a stray
  // stroke on either page.
  std::size_t strokes() {
    auto txn = state.document.markup_doc->read();
    return core::collect_map_records(txn, core::markup_maps::strokes, core::stroke_entry_as_stored).size();
  }
  // Taken from the theme in effect in the runner's context, so the colour comparison does not
  // depend on which theme that is.
  toolkit::Color accent() { return ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(runner.context())); }
  std::vector<toolkit::RectShape> rects() {
    std::vector<toolkit::RectShape> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* r = std::get_if<toolkit::RectShape>(&s.shape.kind)) out.push_back(*r);
    return out;
  }
  // The fill must match exactly, while each edge may differ by just under 0.01, to absorb float
  // rounding in the page arithmetic.
  bool has_rect(base::Rect want, toolkit::Color fill) {
    for (const auto& r : rects())
      if (r.fill == fill && std::abs(r.rect.left - want.left) < 0.01f && std::abs(r.rect.top - want.top) < 0.01f &&
          std::abs(r.rect.right - want.right) < 0.01f && std::abs(r.rect.bottom - want.bottom) < 0.01f)
        return true;
    return false;
  }
  float played() { return played_secs(state); }
};

TEST(ScorePlayhead, PaintedAtTheStepOfThePlaybackTime) {
  PlayingBoard rig;
  const auto plan = two_page_plan();
  // The advances add up: the playback time is 0, then 1.2, then 2.5 seconds, which falls in the
  // steps starting at 0, 1 and 2.
  struct Case {
    float advance;
    std::size_t step;
  } cases[] = {{0.0f, 0}, {1.2f, 1}, {1.3f, 2}};
  for (const Case& c : cases) {
    rig.clock.advance(c.advance);
    rig.settle(3);
    const PlaybackKeyframe& k = plan.keyframes[c.step];
    // Worked out after the frames have settled, because following the playhead may have scrolled
    // the pages.
    const base::Point top = rig.top_of(k);
    // The painted bar is 4 wide and reaches 6 past the staff at both ends. The published rectangle
    // adds another 6 above and below, so it ends 12 past the staff.
    const float T = top.y - 6, B = rig.bottom_of(k) + 6;
    EXPECT_TRUE(rig.has_rect({top.x - 2, T, top.x + 2, B}, rig.accent())) << c.step;
    const auto published = chrome::find_rect(rig.runner.context(), "score_playhead");
    ASSERT_TRUE(published) << c.step;
    EXPECT_NEAR(published->top, T - 6, 0.01f);
    EXPECT_NEAR(published->bottom, B + 6, 0.01f);
    EXPECT_NEAR(published->left, top.x - 2, 0.01f);
    // The view follows the area around the step: 0.04 across and 0.03 over
    // its staff on each side, kept on the page.
    const auto follow = playback::view_follow_target(rig.state);
    ASSERT_TRUE(follow) << c.step;
    EXPECT_EQ(follow->key, c.step);
    EXPECT_EQ(follow->page_index, k.page_index);
    // All three steps lie far enough inside the page that the widened area never meets an edge, so
    // the plain sums hold here.
    EXPECT_FLOAT_EQ(follow->left, k.x - 0.04f) << c.step;
    EXPECT_FLOAT_EQ(follow->right, k.x + 0.04f) << c.step;
    EXPECT_FLOAT_EQ(follow->top, k.y_top - 0.03f) << c.step;
    EXPECT_FLOAT_EQ(follow->bottom, k.y_bottom + 0.03f) << c.step;
  }
  // The board followed the playhead onto page 1.
  EXPECT_EQ(rig.state.document.current_page, 1u);
  const base::Point on_page_1 = rig.top_of(plan.keyframes[2]);
  const base::Rect view = *app::record_of<records::BoardRecord>(rig.state).board_viewport;
  // current_page alone does not show that the board scrolled; the step's whole staff has to lie
  // inside the viewport.
  EXPECT_GT(on_page_1.y, view.top);
  EXPECT_LT(rig.bottom_of(plan.keyframes[2]), view.bottom);
}

TEST(ScorePlayhead, ATappedNoteNameFadesOverItsLastThirdOfASecond) {
  PlayingBoard rig;
  struct Case {
    float elapsed;
    // The middle range leaves room for the real time that passes between setting the flash and
    // painting it.
    int min_alpha, max_alpha;  // of the pill; -1: no pill at all
  } cases[] = {{0.5f, 255, 255}, {1.1f, 110, 130}, {1.3f, -1, -1}};
  for (const Case& c : cases) {
    playback::NoteFlash flash;
    flash.label = "A4";
    flash.page_index = 0;
    flash.x = 0.2f;
    flash.y = 0.8f;
    // The flash ages by the toolkit's clock and not by the hand-moved one, so its start is set
    // back by the elapsed time instead of advancing rig.clock.
    flash.started = toolkit::Clock::now() -
                    std::chrono::duration_cast<toolkit::Clock::duration>(std::chrono::duration<float>(c.elapsed));
    app::record_of<playback::ScorePlaybackRecord>(rig.state).note_flash = flash;
    rig.frame();
    const float X = rig.page(0).left + 0.2f * rig.page(0).width();
    // The pill's bottom edge is sought 10 above this height, which is 19 above the flash's own
    // point.
    const float P = rig.page(0).top + 0.8f * rig.page(0).height() - 9;
    std::optional<int> alpha;
    // The pill is recognised by its bottom edge and its horizontal centre, leaving its size free.
    // With no match alpha stays empty, which is what the last case expects.
    for (const auto& r : rig.rects())
      if (std::abs(r.rect.bottom - (P - 10)) < 0.01f && std::abs((r.rect.left + r.rect.right) / 2 - X) < 0.01f)
        alpha = r.fill.a;
    if (c.min_alpha < 0) {
      EXPECT_FALSE(alpha) << c.elapsed;
      continue;
    }
    ASSERT_TRUE(alpha) << c.elapsed;
    EXPECT_GE(*alpha, c.min_alpha) << c.elapsed;
    EXPECT_LE(*alpha, c.max_alpha) << c.elapsed;
  }
}

TEST(ScoreDial, APressOnTheHeadArmsAndOneBesideDoesNot) {
  PlayingBoard rig;
  const PlaybackKeyframe k = two_page_plan().keyframes[0];
  const base::Point top = rig.top_of(k);
  // Offsets are from the top of the step's staff. The pairs bracket the edges of the head: 30
  // above arms and 31 does not, 9 to the side arms and 11 does not.
  struct Case {
    base::Point offset;
    bool arms;
  } cases[] = {{{0, -30}, true}, {{0, 10}, true}, {{9, -5}, true}, {{11, 0}, false}, {{0, -31}, false}};
  for (const Case& c : cases) {
    const base::Point p{top.x + c.offset.x, top.y + c.offset.y};
    rig.press(p);
    EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_armed_id != 0, c.arms)
        << c.offset.x << "," << c.offset.y;
    rig.release(p);
    EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_armed_id, 0u);
  }
  // The presses on the handle reached no pen, and moved no playback.
  const std::size_t beside = rig.strokes();
  rig.press({top.x, top.y - 20});
  rig.release({top.x, top.y - 20});
  EXPECT_EQ(rig.strokes(), beside);
  // A press without movement arms the dial but starts no drag, so the release has nothing to seek.
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_NEAR(rig.played(), 0.0f, 1e-3);
}

TEST(ScoreDial, DraggedToAnotherPageItPreviewsAndSeeksThere) {
  PlayingBoard rig;
  const auto plan = two_page_plan();
  // 20 above the staff's top lies within the part of the head that arms the dial.
  const base::Point grip{rig.top_of(plan.keyframes[0]).x, rig.top_of(plan.keyframes[0]).y - 20};
  const base::Point target = rig.top_of(plan.keyframes[2]);
  rig.press(grip);
  for (const base::Point p : {base::Point{grip.x + 20, grip.y + 40}, base::Point{target.x + 30, target.y + 60},
                              base::Point{target.x, target.y + 5}})
    rig.frame({toolkit::PointerMoved{p}});
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.position);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.position->first, 1u);
  // The preview stands at page 1's step and the playhead is painted there.
  EXPECT_EQ(playback::entry_at_playhead(rig.state), plan.keyframes[2]);
  EXPECT_EQ(toolkit::frame_pointer_shape(rig.runner.context()), toolkit::PointerShape::Grabbing);
  EXPECT_NEAR(rig.played(), 0.0f, 1e-3);
  rig.release({target.x, target.y + 5});
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).pressed_step);
  // The release lands on the start of the previewed step, 2 seconds.
  EXPECT_NEAR(rig.played(), 2.0f, 1e-3);
  // The pen drew nothing on either page while the dial was dragged.
  EXPECT_EQ(rig.strokes(), 0u);
}

TEST(ScoreDial, WithNoToolTheHandleIsGrabbedAndTheRestOfThePageScrollsTheBoard) {
  PlayingBoard rig;
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  rig.frame();
  const auto plan = two_page_plan();
  const base::Point head = rig.top_of(plan.keyframes[0]);
  const base::Point grip{head.x, head.y - 20};
  // Over the handle the pointer offers the grab; beside it, nothing.
  rig.frame({toolkit::PointerMoved{grip}});
  EXPECT_EQ(toolkit::frame_pointer_shape(rig.runner.context()), toolkit::PointerShape::Grab);
  rig.frame({toolkit::PointerMoved{{head.x + 40, head.y}}});
  EXPECT_NE(toolkit::frame_pointer_shape(rig.runner.context()), toolkit::PointerShape::Grab);

  // A press and release on the handle without moving changes nothing.
  rig.press(grip);
  EXPECT_NE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_armed_id, 0u);
  rig.release(grip);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_armed_id, 0u);
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_NEAR(rig.played(), 0.0f, 1e-3);

  // The handle dragged onto page 1's step previews and seeks there.
  const base::Point target = rig.top_of(plan.keyframes[2]);
  rig.press(grip);
  for (const base::Point p : {base::Point{grip.x + 20, grip.y + 40}, base::Point{target.x, target.y + 5}})
    rig.frame({toolkit::PointerMoved{p}});
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_EQ(toolkit::frame_pointer_shape(rig.runner.context()), toolkit::PointerShape::Grabbing);
  EXPECT_EQ(playback::entry_at_playhead(rig.state), plan.keyframes[2]);
  rig.release({target.x, target.y + 5});
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_NEAR(rig.played(), 2.0f, 1e-3);

  // Away from the handle a drag still moves the board with the pointer (the
  // view followed the playhead down to page 1: the pages move down).
  const float before = rig.offset();
  // The drag below takes 60 off the offset, so there must be more than that to scroll back.
  ASSERT_GT(before, 60);
  // Read after the seek has scrolled the board, so that the press lands on page 1 where it now
  // stands.
  const base::Rect page = rig.page(1);
  const base::Point from{page.left + 40, page.top + 0.3f * page.height()};
  rig.press(from);
  // Three moves of 20, each in its own frame, make the 60 by which the offset must fall.
  for (int i = 1; i <= 3; ++i) rig.frame({toolkit::PointerMoved{{from.x, from.y + 20.0f * static_cast<float>(i)}}});
  rig.release({from.x, from.y + 60});
  EXPECT_FALSE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.running);
  EXPECT_NEAR(rig.offset(), before - 60, 1.0f);
}

TEST(ScoreDial, GrabbedOnALaterPageItSeeksOnThatPage) {
  PlayingBoard rig;
  const auto plan = two_page_plan();
  // 2.5 seconds is halfway through the last step's first second, so the later seek to 2 shows a
  // move back to the step's start, not a playhead left alone.
  rig.clock.advance(2.5f);
  rig.settle(3);
  ASSERT_EQ(playback::entry_at_playhead(rig.state), plan.keyframes[2]);
  const base::Point head = rig.top_of(plan.keyframes[2]);
  const base::Point grip{head.x, head.y - 20};
  rig.press(grip);
  for (const base::Point p : {base::Point{grip.x + 15, grip.y + 20}, base::Point{grip.x + 30, grip.y + 40}})
    rig.frame({toolkit::PointerMoved{p}});
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.position);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag.position->first, 1u);
  rig.release({grip.x + 30, grip.y + 40});
  EXPECT_NEAR(rig.played(), 2.0f, 1e-3);
}

TEST(ScoreDial, AReleaseBeforeAnyPositionSeeksNothing) {
  PlayingBoard rig;
  rig.clock.advance(0.5f);
  // Held by reference, so the checks after the frame see what the dial's step left in the record.
  auto& drag = app::record_of<playback::ScorePlaybackRecord>(rig.state).dial_drag;
  drag.running = true;
  // The same id is passed to score_dial_step below, which makes that call the drag's owner. No
  // button is down in that frame and no position was ever set, so the step meets a release with
  // nowhere to go.
  drag.owner = 7;
  drag.passage = two_page_plan();
  bool held = false;
  rig.runner.frame_of([&](toolkit::Context& c) {
    tools::CanvasContext canvas;
    canvas.full_page_rect = canvas.page_rect = rig.page(0);
    held = playback::score_dial_step(rig.state, c, canvas, 7);
  });
  // The frame that ends the drag still counts as held by the dial, even though nothing was sought.
  EXPECT_TRUE(held);
  EXPECT_FALSE(drag.running);
  EXPECT_FALSE(drag.passage);
  EXPECT_NEAR(rig.played(), 0.5f, 1e-3);
}

TEST(ScoreDial, TheNearestPageRectangleOfAPoint) {
  const std::vector<base::Rect> pages = {{0, 0, 100, 200}, {0, 220, 100, 420}};
  struct Case {
    base::Point at;
    std::uint64_t page;
    base::Point normalised;
  } cases[] = {{{50, 100}, 0, {0.5f, 0.5f}}, {{50, 215}, 1, {0.5f, 0}}, {{150, 320}, 1, {1, 0.5f}}};
  for (const Case& c : cases) {
    const auto found = playback::nearest_page_rect(pages, c.at);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, c.page);
    EXPECT_FLOAT_EQ(found->second.x, c.normalised.x);
    EXPECT_FLOAT_EQ(found->second.y, c.normalised.y);
  }
  // Without any pages there is no nearest one, and the result is empty.
  EXPECT_FALSE(playback::nearest_page_rect({}, {0, 0}));
}

}  // namespace
}  // namespace tolvarine::client::playback
