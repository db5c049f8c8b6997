// The passage audition tool on the pages of a score engraved by LilyPond, in
// headless frames of the board: a drag spans the passage and prepares it, a
// drag on its edges moves only them, the pointer near an edge shows the way
// it resizes, taps play, pause, sound a note and stop, and the painter's
// marks follow (the box being dragged, the frame with its caption and play
// button, hidden while a press is held). The players run on a hand-moved
// clock and render on a std::thread of their own.

#include "tolvarine/client/audition/passage_input.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <limits>
#include <thread>

#include "../playback/playback_rig.hpp"
#include "../tools/canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/audition.hpp"
#include "tolvarine/client/audition/verdict_marks.hpp"
#include "tolvarine/client/playback/score_playback.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/core/playback/score_playback.hpp"

namespace tolvarine::client::audition {
namespace {

// The three LilyPond pages at twice their size: bars 1 and 2 (c d e f, g1)
// on the first, its staff 40 px below the page's top.
struct AuditionBoard : tools::CanvasRig {
  playback::HandClock clock;
  AuditionBoard() {
    playback::open_three_pages(state);
    clock.attach(state);
    pages(3, {297.64f, 419.53f}, 2.0f);
    tool(core::Tool::PassageAudition);
    settle(2);
  }
  const score_reader::PageNotation& page0() const { return state.document.reading->pages[0]; }
  // The first system of page 0 with a margin around its staff (small
  // enough for the play button above it to stay on the page).
  base::Rect first_system() const {
    const auto& staff = page0().staves[0];
    const float pad = 0.25f * (staff.bottom - staff.top);
    return {page0().measures.front().x0 - 0.01f, staff.top - pad, page0().measures.back().x1 + 0.01f,
            staff.bottom + pad};
  }
  base::Rect screen(base::Rect n) const {
    const base::Point a = at(n.left, n.top), b = at(n.right, n.bottom);
    return {a.x, a.y, b.x, b.y};
  }
  base::Rect passage_box() const {
    const audition::AuditionRegion& r = *app::record_of<audition::AuditionRecord>(state).region;
    return screen({r.left, r.top, r.right, r.bottom});
  }
  // A drag in a few steps from one screen point to another.
  void drag_from_to(base::Point a, base::Point b) {
    std::vector<base::Point> path{a};
    for (int i = 1; i <= 4; ++i) {
      const float f = static_cast<float>(i) / 4;
      path.push_back({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)});
    }
    drag(std::move(path));
  }
  void select_first_system() {
    const base::Rect s = screen(first_system());
    drag_from_to({s.left, s.top}, {s.right, s.bottom});
  }
  bool playing() {
    return app::record_of<audition::AuditionRecord>(state).player &&
           !core::score_player_is_stopped(*app::record_of<audition::AuditionRecord>(state).player);
  }
  ImGuiMouseCursor cursor_at(base::Point p) {
    frame({toolkit::PointerMoved{p}});
    runner.context().make_current();
    return ImGui::GetMouseCursor();
  }
  toolkit::Color accent() { return ui::palette(ui::PaletteRow::Accent, ui::effective_app_theme(runner.context())); }
  template <class T>
  std::vector<T> shapes_of() {
    std::vector<T> out;
    for (const auto& s : runner.context().shapes())
      if (const auto* k = std::get_if<T>(&s.shape.kind)) out.push_back(*k);
    return out;
  }
  // The bounds of the dashes drawn `width` wide in `color`; none without any.
  std::optional<base::Rect> dashes(float width, toolkit::Color color) {
    std::optional<base::Rect> box;
    for (const toolkit::LineShape& l : shapes_of<toolkit::LineShape>()) {
      if (l.stroke.width != width || l.stroke.color != color) continue;
      const base::Rect r{std::min(l.a.x, l.b.x), std::min(l.a.y, l.b.y), std::max(l.a.x, l.b.x),
                         std::max(l.a.y, l.b.y)};
      box = box ? base::Rect{std::min(box->left, r.left), std::min(box->top, r.top), std::max(box->right, r.right),
                             std::max(box->bottom, r.bottom)}
                : r;
    }
    return box;
  }
  bool has_outline(base::Rect want, float width, toolkit::Color color) {
    for (const toolkit::RectShape& r : shapes_of<toolkit::RectShape>())
      if (r.stroke.width == width && r.stroke.color == color && std::abs(r.rect.left - want.left) < 0.01f &&
          std::abs(r.rect.top - want.top) < 0.01f && std::abs(r.rect.right - want.right) < 0.01f &&
          std::abs(r.rect.bottom - want.bottom) < 0.01f)
        return true;
    return false;
  }
  bool has_disc(base::Point centre, float radius) {
    for (const toolkit::CircleShape& c : shapes_of<toolkit::CircleShape>())
      if (std::abs(c.center.x - centre.x) < 0.01f && std::abs(c.center.y - centre.y) < 0.01f &&
          std::abs(c.radius - radius) < 0.01f)
        return true;
    return false;
  }
  bool has_text(std::string_view text) {
    for (const toolkit::TextShape& t : shapes_of<toolkit::TextShape>())
      if (t.text == text) return true;
    return false;
  }
};

void expect_near_rect(base::Rect got, base::Rect want, float tolerance, const char* what) {
  EXPECT_NEAR(got.left, want.left, tolerance) << what;
  EXPECT_NEAR(got.top, want.top, tolerance) << what;
  EXPECT_NEAR(got.right, want.right, tolerance) << what;
  EXPECT_NEAR(got.bottom, want.bottom, tolerance) << what;
}

TEST(PassageAuditionDrag, ADragOverTheFirstSystemSelectsItsBarsAndShowsTheBoxMeanwhile) {
  AuditionBoard rig;
  const base::Rect want = rig.first_system();
  const base::Rect s = rig.screen(want);
  // Dragged from the bottom right to the top left: the corners in any order.
  const base::Point from{s.right, s.bottom}, to{s.left, s.top};
  rig.frame({toolkit::PointerMoved{from}});
  rig.frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
  for (int i = 1; i <= 4; ++i) {
    const float f = static_cast<float>(i) / 4;
    rig.frame({toolkit::PointerMoved{{from.x + f * (to.x - from.x), from.y + f * (to.y - from.y)}}});
  }
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).drag.active);
  const auto box = rig.dashes(1.5f, rig.accent());
  ASSERT_TRUE(box) << "the box being dragged";
  expect_near_rect(*box, s, 1.0f, "drag box");
  rig.frame({toolkit::PointerButtonEvent{to, toolkit::PointerButton::Primary, false, {}}});
  rig.frame();

  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).drag.active);
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).region);
  const audition::AuditionRegion& r = *app::record_of<audition::AuditionRecord>(rig.state).region;
  EXPECT_EQ(r.page_index, 0u);
  // Within the 1 px the pointer's positions are rounded to.
  expect_near_rect({r.left, r.top, r.right, r.bottom}, want, 2.0f / s.width(), "region");
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage);
  const auto& p = *app::record_of<audition::AuditionRecord>(rig.state).passage;
  ASSERT_TRUE(p.readable) << p.culprit.value_or("");
  EXPECT_EQ(p.bar_count, 2u);
  ASSERT_EQ(p.notes.size(), 5u);
  EXPECT_EQ(p.notes[0].name, "C4");
  EXPECT_FALSE(rig.dashes(1.5f, rig.accent())) << "no box once the drag ended";
}

TEST(PassageAuditionDrag, AGrabbedEdgeOrCornerMovesOnlyItsOwnCoordinates) {
  struct Case {
    const char* grip;
    base::Point at;                 // of the frame, 0..1 across and down
    bool left, top, right, bottom;  // which coordinates change
  } cases[] = {
      {"right edge", {1, 0.5f}, false, false, true, false},      {"left edge", {0, 0.5f}, true, false, false, false},
      {"bottom edge", {0.5f, 1}, false, false, false, true},     {"top left corner", {0, 0}, true, true, false, false},
      {"bottom right corner", {1, 1}, false, false, true, true},
  };
  for (const Case& c : cases) {
    AuditionBoard rig;
    rig.select_first_system();
    const audition::AuditionRegion before = *app::record_of<audition::AuditionRecord>(rig.state).region;
    const base::Rect f = rig.passage_box();
    const base::Point grip{f.left + c.at.x * f.width(), f.top + c.at.y * f.height()};
    // 3 px outside the edge still grabs it.
    const base::Point start{grip.x + (c.at.x == 1   ? 3.0f
                                      : c.at.x == 0 ? -3.0f
                                                    : 0.0f),
                            grip.y + (c.at.y == 1   ? 3.0f
                                      : c.at.y == 0 ? -3.0f
                                                    : 0.0f)};
    rig.drag_from_to(start, {start.x - 30, start.y - 12});
    ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).region) << c.grip;
    const audition::AuditionRegion& after = *app::record_of<audition::AuditionRecord>(rig.state).region;
    EXPECT_EQ(after.left != before.left, c.left) << c.grip;
    EXPECT_EQ(after.top != before.top, c.top) << c.grip;
    EXPECT_EQ(after.right != before.right, c.right) << c.grip;
    EXPECT_EQ(after.bottom != before.bottom, c.bottom) << c.grip;
    EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage) << c.grip << ": prepared again";
  }
}

TEST(PassageAuditionDrag, ADragThatEndsOffItsPageLeavesThePassageAlone) {
  AuditionBoard rig;
  rig.select_first_system();
  const audition::AuditionRegion before = *app::record_of<audition::AuditionRecord>(rig.state).region;
  const base::Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
  const base::Point from = rig.at(0.5f, 0.6f), off{page.right + 60, from.y};
  rig.frame({toolkit::PointerMoved{from}});
  rig.frame({toolkit::PointerButtonEvent{from, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerMoved{{from.x + 40, from.y + 20}}});
  EXPECT_TRUE(rig.dashes(1.5f, rig.accent()));
  rig.frame({toolkit::PointerMoved{off}});
  EXPECT_FALSE(rig.dashes(1.5f, rig.accent())) << "no box while its corner is off the page";
  rig.frame({toolkit::PointerButtonEvent{off, toolkit::PointerButton::Primary, false, {}}});
  rig.frame();
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).region);
  const audition::AuditionRegion& after = *app::record_of<audition::AuditionRecord>(rig.state).region;
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).drag.active);
}

TEST(PassageAuditionPointer, NearAnEdgeThePointerShowsTheWayItResizes) {
  AuditionBoard rig;
  rig.select_first_system();
  const base::Rect f = rig.passage_box();
  const float mx = (f.left + f.right) / 2, my = (f.top + f.bottom) / 2;
  // Far from the passage the pointer is what the tool makes it anyway.
  const ImGuiMouseCursor away = rig.cursor_at(rig.at(0.5f, 0.6f));
  struct Case {
    const char* where;
    base::Point at;
    ImGuiMouseCursor cursor;
  } cases[] = {
      {"5 left of the left edge, 3 below the top", {f.left - 5, f.top + 3}, ImGuiMouseCursor_ResizeNWSE},
      {"on the bottom right corner", {f.right, f.bottom}, ImGuiMouseCursor_ResizeNWSE},
      {"on the top right corner", {f.right + 2, f.top - 2}, ImGuiMouseCursor_ResizeNESW},
      {"on the bottom left corner", {f.left, f.bottom + 8}, ImGuiMouseCursor_ResizeNESW},
      {"on the right edge", {f.right - 6, my}, ImGuiMouseCursor_ResizeEW},
      {"on the top edge", {mx, f.top}, ImGuiMouseCursor_ResizeNS},
      {"9 below the bottom edge", {mx, f.bottom + 9}, away},
      {"20 from every edge", {f.left + 20, my}, away},
  };
  for (const Case& c : cases) EXPECT_EQ(rig.cursor_at(c.at), c.cursor) << c.where;
}

TEST(PassageAuditionEdges, OfTwoFacingEdgesTheNearerIsGrabbed) {
  // A frame 10 px wide: both side edges are in reach of its middle.
  const base::Rect f{100, 100, 110, 200};
  struct Case {
    base::Point at;
    audition::PassageEdges edges;
  } cases[] = {
      {{105, 150}, {true, false, false, false}},  // a tie: the left
      {{107, 150}, {false, true, false, false}},  // nearer the right
      {{92, 92}, {true, false, true, false}},     // 8 out on both axes
      {{91.9f, 150}, {}},                         // just out of reach
      {{105, 208.5f}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(audition::passage_edges_at(f, c.at), c.edges) << c.at.x << "," << c.at.y;
}

TEST(PassageAuditionTaps, ThePlayButtonANoteInsideAndOutside) {
  AuditionBoard rig;
  rig.select_first_system();
  const base::Rect f = rig.passage_box();
  const base::Rect button = audition::passage_play_button(f);
  EXPECT_NEAR(button.right, f.right, 1e-3);
  EXPECT_NEAR(button.bottom, f.top - 4, 1e-3);

  // The play button plays, and pauses a second time.
  rig.tap({button.left + 1, button.top + 1});
  ASSERT_TRUE(rig.playing());
  ASSERT_TRUE(playback::player_rendered(app::record_of<audition::AuditionRecord>(rig.state).player));
  rig.clock.advance(1.0f);
  rig.tap({button.right - 1, button.bottom - 1});
  EXPECT_FALSE(rig.playing());
  EXPECT_NEAR(app::record_of<audition::AuditionRecord>(rig.state).resume_secs, 1.0f, 0.05f);

  // A tap on the third note sounds it and moves the audition to its onset.
  const auto& note = app::record_of<audition::AuditionRecord>(rig.state).passage->notes[2];
  rig.tap(rig.at(note.x, note.y));
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).note_player);
  EXPECT_NEAR(app::record_of<audition::AuditionRecord>(rig.state).resume_secs, note.onset_secs, 1e-3);
  ASSERT_TRUE(app::record_of<playback::ScorePlaybackRecord>(rig.state).note_flash);
  EXPECT_EQ(app::record_of<playback::ScorePlaybackRecord>(rig.state).note_flash->label, note.name);

  // Inside the frame away from the notes it plays again; outside it stops.
  rig.tap({f.right - 3, f.top + 3});
  EXPECT_TRUE(rig.playing());
  rig.tap(rig.at(0.5f, 0.6f));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).player);
  EXPECT_EQ(app::record_of<audition::AuditionRecord>(rig.state).resume_secs, 0.0f);
  EXPECT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).region) << "the passage stays";
}

TEST(PassageAuditionTaps, WithThePassageOnAnotherPageATapStopsIt) {
  AuditionBoard rig;
  rig.select_first_system();
  ASSERT_TRUE(audition::start_playback(rig.state));
  app::record_of<audition::AuditionRecord>(rig.state).region->page_index = 1;
  app::record_of<audition::AuditionRecord>(rig.state).passage->page_index = 1;
  rig.tap(rig.at(0.5f, 0.5f));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).player);
}

TEST(PassageAuditionTaps, ATapOnABarLoopsItASecondEndsTheLoopAndAnotherBarMovesIt) {
  AuditionBoard rig;
  rig.select_first_system();
  // The first system's two bars, each looping over its second of the
  // passage.
  const auto& staff = rig.page0().staves[0];
  const auto& m = rig.page0().measures;
  ASSERT_GE(m.size(), 2u);
  namespace au = core::audition;
  audition::VerdictMarks& marks = audition::verdict_marks(rig.state);
  marks.bars = {{au::LoopRange{0.0f, 2.0f}, m[0].x0, m[0].x1, staff.top, staff.bottom},
                {au::LoopRange{2.0f, 4.0f}, m[1].x0, m[1].x1, staff.top, staff.bottom}};
  // On the staff's top line, clear of the notes below it.
  const base::Point first = rig.at((m[0].x0 + m[0].x1) / 2, staff.top);
  const base::Point second = rig.at((m[1].x0 + m[1].x1) / 2, staff.top);

  rig.tap(first);
  EXPECT_EQ(marks.loop, (au::AuditionLoop{true, {0.0f, 2.0f}}));
  EXPECT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).player)
      << "a bar's tap loops it, it does not play the passage";
  rig.tap(first);
  EXPECT_FALSE(marks.loop.on);
  rig.tap(first);
  rig.tap(second);
  EXPECT_EQ(marks.loop, (au::AuditionLoop{true, {2.0f, 4.0f}}));

  // Right of the last bar the passage plays.
  const base::Rect f = rig.passage_box();
  rig.tap({f.right - 3, f.top + 3});
  EXPECT_TRUE(rig.playing());
  EXPECT_TRUE(marks.loop.on) << "the loop stands";

  // A new passage starts without a loop, its own bars laid out.
  const audition::AuditionRegion r = *app::record_of<audition::AuditionRecord>(rig.state).region;
  audition::select_region(rig.state, r.page_index, r.left, r.top, r.right, r.bottom);
  rig.settle(1);
  ASSERT_EQ(marks.bars.size(), 2u);
  EXPECT_FALSE(marks.loop.on);
  rig.tap(first);
  EXPECT_TRUE(marks.loop.on) << "a tap on one of its bars loops it";
  EXPECT_EQ(marks.loop.range.first, 0.0f);
}

TEST(PassageAuditionMarks, TheFrameItsCaptionAndPlayButtonAsTheAuditionStands) {
  AuditionBoard rig;
  const toolkit::Color grey{138, 132, 122, 255};
  // Chosen while the score is not read yet: a thin grey outline.
  const base::Rect system = rig.screen(rig.first_system());
  auto reading = std::move(rig.state.document.reading);
  rig.state.document.reading.reset();
  rig.drag_from_to({system.left, system.top}, {system.right, system.bottom});
  ASSERT_FALSE(app::record_of<audition::AuditionRecord>(rig.state).passage);
  const base::Rect f = rig.passage_box();
  const base::Rect button = audition::passage_play_button(f);
  const base::Point centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  rig.frame();
  EXPECT_TRUE(rig.has_outline(f, 1.0f, grey));
  EXPECT_TRUE(rig.has_text("Reading the score\u2026"));
  EXPECT_FALSE(rig.has_disc(centre, 11));

  // Read: the accent outline, the summary and the play button.
  rig.state.document.reading = std::move(reading);
  audition::prepare_audition(rig.state);
  ASSERT_TRUE(app::record_of<audition::AuditionRecord>(rig.state).passage);
  rig.frame();
  EXPECT_TRUE(rig.has_outline(f, 2.0f, rig.accent()));
  EXPECT_TRUE(rig.has_text(app::record_of<audition::AuditionRecord>(rig.state).passage->summary));
  EXPECT_TRUE(rig.has_disc(centre, 11));

  // Playing, the audition's playhead names the chord it stands on.
  ASSERT_TRUE(audition::start_playback(rig.state));
  ASSERT_TRUE(playback::player_rendered(app::record_of<audition::AuditionRecord>(rig.state).player));
  rig.frame();
  EXPECT_TRUE(rig.has_text("C4"));

  // A press on the page hides the frame and the playhead until it ends.
  const base::Point p = rig.at(0.5f, 0.5f);
  rig.frame({toolkit::PointerMoved{p}});
  rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
  rig.frame();
  EXPECT_FALSE(rig.has_outline(f, 2.0f, rig.accent()));
  EXPECT_FALSE(rig.has_disc(centre, 11));
  EXPECT_FALSE(rig.has_text("C4"));
  rig.frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}});
  rig.frame();
  EXPECT_TRUE(rig.has_outline(f, 2.0f, rig.accent()));
  audition::halt_player(rig.state);

  // Unreadable: dashed grey, the reason as the caption, no play button.
  app::record_of<audition::AuditionRecord>(rig.state).passage->readable = false;
  app::record_of<audition::AuditionRecord>(rig.state).passage->summary = "Passage contains unreadable notation";
  rig.frame();
  const auto dashed = rig.dashes(1.5f, grey);
  ASSERT_TRUE(dashed);
  expect_near_rect(*dashed, f, 0.01f, "dashed frame");
  EXPECT_TRUE(rig.has_text("Passage contains unreadable notation"));
  EXPECT_FALSE(rig.has_disc(centre, 11));

  // Another tool takes every mark away.
  rig.tool(core::Tool::Pen);
  rig.frame();
  EXPECT_FALSE(rig.dashes(1.5f, grey));
  EXPECT_FALSE(rig.has_text("Passage contains unreadable notation"));
}

}  // namespace
}  // namespace tolvarine::client::audition
