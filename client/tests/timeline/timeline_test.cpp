// The rehearsal timeline: the moves of its position, playback on the frame's
// clock, its marks taken from the markup document, the tool it parks, and
// the frame's step.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/timeline/commands.hpp"
#include "tolvarine/client/timeline/state.hpp"
#include "tolvarine/client/timeline/texts.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/selection.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/records/compact_codec.hpp"

namespace tolvarine::client::timeline {
namespace {

namespace maps = core::markup_maps;
using Times = std::vector<std::uint64_t>;

TimelineState with_times(Times times, std::optional<std::uint64_t> position = std::nullopt) {
  TimelineState t;
  t.open = true;
  t.times = std::move(times);
  t.position = position;
  return t;
}

// A record id whose version-7 UUID was made at `ms`.
std::string id_at(std::string_view kind, std::uint64_t ms, unsigned n = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%08llx-%04llx-7000-8000-%012x", static_cast<unsigned long long>(ms >> 16),
                static_cast<unsigned long long>(ms & 0xffff), n);
  return std::string(kind) + "-" + buf;
}

TEST(TimelineMoves, StepsStartSeekAndThePresent) {
  using Move = std::function<void(TimelineState&)>;
  struct Case {
    const char* what;
    Times times;
    std::optional<std::uint64_t> from;
    Move move;
    std::optional<std::uint64_t> to;
  };
  const Move back = step_back, forward = step_forward, start = go_to_start;
  const auto seek = [](std::size_t n) { return [n](TimelineState& t) { timeline_seek(t, n); }; };
  const Times three{10, 20, 30};
  const Case cases[] = {
      {"back from the present shows two", three, std::nullopt, back, 20},
      {"back again shows one", three, 20, back, 10},
      {"back again shows none", three, 10, back, 9},
      {"back from none stays at none", three, 9, back, 9},
      {"back between marks takes the newest showing away", three, 25, back, 10},
      {"back without marks is the present", {}, 5, back, std::nullopt},
      {"forward from none shows one", three, 9, forward, 10},
      {"forward from one shows two", three, 10, forward, 20},
      {"forward onto the newest is the present", three, 20, forward, std::nullopt},
      {"forward at the present stays there", three, std::nullopt, forward, std::nullopt},
      {"start is before the first mark", three, std::nullopt, start, 9},
      {"start without marks is the present", {}, 20, start, std::nullopt},
      {"seek 0 with a first time of 0", {0, 5}, std::nullopt, seek(0), 0},
      {"seek 2 shows two", three, std::nullopt, seek(2), 20},
      {"seek to the count is the present", three, 10, seek(3), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TimelineState t = with_times(c.times, c.from);
    t.playing = true;
    t.elapsed_ms = 40;
    c.move(t);
    EXPECT_EQ(t.position, c.to);
    EXPECT_FALSE(t.playing) << "every move stops playback";
    EXPECT_EQ(t.elapsed_ms, 0u);
  }
}

TEST(TimelineMoves, PlayPauseSpeedAndRecheck) {
  TimelineState t = with_times({10, 20, 30});
  // Play at the present starts before the first mark; play again pauses
  // where it is.
  timeline_toggle_play(t);
  EXPECT_TRUE(t.playing);
  EXPECT_EQ(t.position, 9u);
  t.position = 20;
  t.elapsed_ms = 100;
  timeline_toggle_play(t);
  EXPECT_FALSE(t.playing);
  EXPECT_EQ(t.position, 20u);
  EXPECT_EQ(t.elapsed_ms, 0u);
  // Without marks nothing plays.
  TimelineState none = with_times({});
  timeline_toggle_play(none);
  EXPECT_FALSE(none.playing);
  EXPECT_FALSE(none.position);

  std::vector<std::string_view> speeds;
  for (int i = 0; i < 4; ++i) {
    speeds.push_back(t.speed == 0 ? "1x" : t.speed == 1 ? "2x" : "4x");
    next_speed(t);
  }
  EXPECT_EQ(speeds, (std::vector<std::string_view>{"1x", "2x", "4x", "1x"}));

  // A new mark while all but the newest show keeps the past; once every
  // mark shows, the timeline is back at the present and stops.
  t = with_times({10, 20, 30, 40}, 30);
  t.playing = true;
  recheck(t);
  EXPECT_EQ(t.position, 30u);
  EXPECT_TRUE(t.playing);
  t.times = {10, 20, 30};
  recheck(t);
  EXPECT_FALSE(t.position);
  EXPECT_FALSE(t.playing);
}

TEST(TimelineMoves, PlaybackStepsOnTheClockAndEndsAtThePresent) {
  TimelineState t = with_times({10, 20, 30}, 10);
  EXPECT_FALSE(advance_timeline(t, 1000)) << "paused: nothing moves";
  t.playing = true;
  EXPECT_FALSE(advance_timeline(t, 249));
  EXPECT_EQ(t.position, 10u);
  EXPECT_TRUE(advance_timeline(t, 1));
  EXPECT_EQ(t.position, 20u);
  EXPECT_EQ(t.elapsed_ms, 0u);
  // The last stretch ends at the present, not at the newest mark.
  EXPECT_TRUE(advance_timeline(t, 250));
  EXPECT_FALSE(t.position);
  EXPECT_FALSE(t.playing);

  // At 4x a step is 62 ms: 130 ms take two steps and keep 6.
  t = with_times({10, 20, 30, 40}, 9);
  t.speed = 2;
  t.playing = true;
  EXPECT_TRUE(advance_timeline(t, 130));
  EXPECT_EQ(t.position, 20u);
  EXPECT_EQ(t.elapsed_ms, 6u);
  // A clock that jumps far ahead saturates and ends at the present.
  EXPECT_TRUE(advance_timeline(t, UINT64_MAX));
  EXPECT_FALSE(t.position);

  // One mark: the first step ends playback.
  t = with_times({10}, 9);
  t.playing = true;
  EXPECT_TRUE(advance_timeline(t, 250));
  EXPECT_FALSE(t.position);
}

// A local document with pages and the marks put into it.
struct TimelineRig {
  app::AppState state = app::construct_app_state({});
  TimelineRig() {
    state.document.source = app::LocalDocument{};
    state.document.page_sizes = {{600, 800}, {600, 800}};
  }
  void put(std::string_view map, const std::string& id, core::Bytes bytes = {}) {
    auto m = state.document.markup_doc->get_or_create_map(map);
    auto txn = state.document.markup_doc->write();
    ASSERT_TRUE(m.insert(txn, id, crdt::Value::bytes(std::move(bytes))));
    txn.commit();
  }
  void put_stroke(const std::string& id, std::uint16_t page, core::Point at) {
    core::StrokeData s;
    s.id = id;
    s.page_index = page;
    s.points = {at, at};
    put(maps::strokes, id, core::to_record_bytes(s));
  }
  std::vector<std::string> ids() const {
    std::vector<std::string> out;
    for (const auto& e : app::record_of<timeline::TimelineState>(state).entries) out.push_back(e.id);
    return out;
  }
};

TEST(TimelineMarks, DatedMarksOfTheDocumentInCreationOrder) {
  TimelineRig rig;
  const std::string late = id_at("text", 3000), first = id_at("stroke", 1000), middle = id_at("barre", 2000);
  const std::string twin_a = id_at("stroke", 2500, 1), twin_b = id_at("text", 2500, 2);
  rig.put(maps::texts, late);
  rig.put(maps::strokes, first);
  rig.put(maps::barres, middle);
  rig.put(maps::strokes, twin_a);
  rig.put(maps::texts, twin_b);
  rig.put(maps::barres, "barre-undated");
  open_timeline(rig.state);
  const TimelineState& t = app::record_of<timeline::TimelineState>(rig.state);
  ASSERT_TRUE(t.open);
  EXPECT_EQ(rig.ids(), (std::vector<std::string>{first, middle, twin_a, twin_b, late}));
  EXPECT_EQ(t.entries[1].label, "Barre");
  // Two marks of one millisecond are one step; the undated mark is none.
  EXPECT_EQ(t.times, (Times{1000, 2000, 2500, 3000}));
  EXPECT_EQ(position_text(t, t.position), "Present · 4 of 4");

  // Stepping back never sticks on marks that share a millisecond.
  std::vector<std::optional<std::uint64_t>> seen;
  for (int i = 0; i < 5; ++i) {
    step_back(app::record_of<timeline::TimelineState>(rig.state));
    seen.push_back(app::record_of<timeline::TimelineState>(rig.state).position);
  }
  EXPECT_EQ(seen, (std::vector<std::optional<std::uint64_t>>{2500, 2000, 1000, 999, 999}));

  // The board shows the marks made up to the position, and the undated
  // mark always.
  struct Shown {
    std::optional<std::uint64_t> position;
    std::vector<bool> shown;  // first, middle, twin_a, twin_b, late, undated
  };
  const Shown cases[] = {{999, {false, false, false, false, false, true}},
                         {1000, {true, false, false, false, false, true}},
                         {2500, {true, true, true, true, false, true}},
                         {std::nullopt, {true, true, true, true, true, true}}};
  for (const Shown& c : cases) {
    app::record_of<timeline::TimelineState>(rig.state).position = c.position;
    std::vector<bool> shown;
    for (const auto& id : {first, middle, twin_a, twin_b, late, std::string("barre-undated")})
      shown.push_back(paint::markup_is_visible(rig.state, id, ""));
    EXPECT_EQ(shown, c.shown) << c.position.value_or(0);
  }
}

TEST(TimelineMarks, RebuiltOnlyWhenTheDocumentsMarksChange) {
  TimelineRig rig;
  rig.put_stroke(id_at("stroke", 1000), 1, {0.25f, 0.75f});
  rig.put_stroke(id_at("stroke", 2000), 0, {0.5f, 0.5f});
  open_timeline(rig.state);
  TimelineState& t = app::record_of<timeline::TimelineState>(rig.state);
  ASSERT_EQ(t.entries.size(), 2u);
  ASSERT_TRUE(t.entries[0].anchor);
  EXPECT_EQ(t.entries[0].anchor->page, 1);
  timeline_seek(t, 1);
  // An unchanged document keeps the list: a label changed by hand stays.
  t.entries[0].label = "kept";
  refresh_entries(rig.state);
  EXPECT_EQ(t.entries[0].label, "kept");
  // A new mark rebuilds it and keeps the past shown.
  rig.put_stroke(id_at("stroke", 3000), 0, {0.5f, 0.5f});
  refresh_entries(rig.state);
  EXPECT_EQ(t.entries.size(), 3u);
  EXPECT_EQ(t.entries[0].label, "Pen stroke");
  EXPECT_EQ(t.position, 1000u);
  // Marks taken away until every remaining one shows: the present.
  {
    auto m = rig.state.document.markup_doc->get_or_create_map(maps::strokes);
    auto txn = rig.state.document.markup_doc->write();
    ASSERT_TRUE(m.remove(txn, id_at("stroke", 2000)));
    ASSERT_TRUE(m.remove(txn, id_at("stroke", 3000)));
    txn.commit();
  }
  refresh_entries(rig.state);
  EXPECT_EQ(t.times, (Times{1000}));
  EXPECT_FALSE(t.position);

  // Stepping turns the board to the mark that goes or comes.
  rig.put_stroke(id_at("stroke", 2000), 0, {0.5f, 0.5f});
  refresh_entries(rig.state);
  app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::Stroke, "x"};
  step_back_to_mark(rig.state);
  EXPECT_EQ(t.position, 1000u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_page, 0u);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).selection);
  step_back_to_mark(rig.state);
  ASSERT_TRUE(app::record_of<records::BoardRecord>(rig.state).scroll_to_point);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_point->page, 1u);
  EXPECT_FLOAT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_point->point.y, 0.75f);
  app::record_of<records::BoardRecord>(rig.state).scroll_to_point.reset();
  step_forward_to_mark(rig.state);
  EXPECT_EQ(t.position, 1000u);
  EXPECT_EQ(app::record_of<records::BoardRecord>(rig.state).scroll_to_point->page, 1u);
}

// Another member's private note is nobody's step but its author's: the
// teacher's timeline over a student's private note once read "1 of 1" with
// nothing to show; the student's own note stays a step of the student's.
TEST(TimelineMarks, AnotherMembersPrivateNoteIsNoStep) {
  for (const char* user : {"teacher", "student"}) {
    SCOPED_TRACE(user);
    TimelineRig rig;
    rig.state.history.config.username = user;
    const std::string note = id_at("comment", 2000);
    rig.put_stroke(id_at("stroke", 1000), 0, {0.5f, 0.5f});
    core::CommentData comment;
    comment.id = note;
    comment.author = "student";
    comment.text = "my own reminder";
    auto& markup = rig.state.document.markup;
    markup.comments[note] = comment;
    markup.private_comments.insert(note);
    core::write_markup_doc(markup, *rig.state.document.markup_doc);
    open_timeline(rig.state);
    const TimelineState& t = app::record_of<timeline::TimelineState>(rig.state);
    if (std::string_view(user) == "teacher") {
      EXPECT_EQ(t.times, (Times{1000}));
      EXPECT_EQ(position_text(t, t.position), "Present \u00b7 1 of 1");
    } else {
      EXPECT_EQ(t.times, (Times{1000, 2000}));
    }
  }
}

TEST(TimelineTools, ParksTheToolRefusesEditingAndGivesTheToolBack) {
  TimelineRig rig;
  auto& s = rig.state;
  rig.put_stroke(id_at("stroke", 1000), 0, {0.5f, 0.5f});
  // Without pages the timeline does not open.
  s.document.page_sizes.clear();
  toggle_rehearsal(s);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
  s.document.page_sizes = {{600, 800}};

  app::record_of<records::ToolState>(s).active_tool = 1;
  app::record_of<records::ToolState>(s).selection = core::MarkupKind{core::MarkupVariant::Stroke,
                                                                     id_at("stroke", 1000)};
  toggle_rehearsal(s);
  ASSERT_TRUE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).parked_tool, 1);
  EXPECT_FALSE(app::record_of<records::ToolState>(s).selection);
  EXPECT_TRUE(tools::editing_locked(s));
  app::record_of<records::ToolState>(s).selection = core::MarkupKind{core::MarkupVariant::Stroke,
                                                                     id_at("stroke", 1000)};
  EXPECT_FALSE(tools::delete_selection(s));
  EXPECT_EQ(core::read_markup_doc(*s.document.markup_doc).strokes.size(), 1u);
  // A tool chosen while open is parked again; the first parked one returns.
  app::record_of<records::ToolState>(s).active_tool = 4;
  sync_tool_with_timeline(s);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  toggle_rehearsal(s);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  EXPECT_FALSE(tools::editing_locked(s));

  // In a view-only room the pen stays parked until editing is allowed and
  // the timeline is toggled again.
  toggle_rehearsal(s);
  s.document.room_read_only = true;
  toggle_rehearsal(s);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 0);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).parked_tool, 1);
  s.document.room_read_only = false;
  toggle_rehearsal(s);
  toggle_rehearsal(s);
  EXPECT_EQ(app::record_of<records::ToolState>(s).active_tool, 1);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).parked_tool, records::kNoParkedTool);
}

TEST(TimelineTools, TextBeingTypedIsWrittenBeforeTheTimelineOpens) {
  TimelineRig rig;
  auto& t = app::record_of<records::ToolState>(rig.state);
  t.active_tool = 4;
  t.text_editor_anchor = records::PagePoint{0, {0.3f, 0.3f}};
  t.text_editor_buffer = "Breathe here";
  open_timeline(rig.state);
  ASSERT_TRUE(app::record_of<timeline::TimelineState>(rig.state).open);
  const auto texts = core::read_markup_doc(*rig.state.document.markup_doc).texts;
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.begin()->second.text, "Breathe here");
  EXPECT_FALSE(t.text_editor_anchor);
  // The new text box is a mark of the timeline.
  EXPECT_EQ(app::record_of<timeline::TimelineState>(rig.state).times.size(), 1u);
}

TEST(TimelineFrame, PlaysOnTheFrameClockAndClosesWithItsDocument) {
  TimelineRig rig;
  auto& s = rig.state;
  for (std::uint64_t ms : {1000, 2000, 3000, 4000}) rig.put_stroke(id_at("stroke", ms), 0, {0.5f, 0.5f});
  toolkit::HeadlessRunner runner;
  // One frame at `now_ms`; whether it asked for the next frame.
  bool repaint = false;
  const auto step = [&](std::int64_t now_ms) {
    runner.frame_of([&](toolkit::Context& c) {
      (void)c.repaint_signal()->take();
      timeline_frame_step(s, c, now_ms);
      repaint = c.repaint_signal()->peek().has_value();
    });
  };
  open_timeline(s);
  timeline_toggle_play(app::record_of<timeline::TimelineState>(s));
  step(10'000);  // the first playing frame counts nothing
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).position, 999u);
  EXPECT_TRUE(repaint) << "playing asks for the next frame";
  step(10'249);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).position, 999u);
  step(10'250);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).position, 1000u);
  // A pause forgets the frame time: the next playing frame counts nothing.
  timeline_toggle_play(app::record_of<timeline::TimelineState>(s));
  step(11'000);
  timeline_toggle_play(app::record_of<timeline::TimelineState>(s));
  step(20'000);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).position, 1000u);
  step(20'500);
  EXPECT_EQ(app::record_of<timeline::TimelineState>(s).position, 3000u);
  step(20'750);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).position) << "the end of playback is the present";
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).playing);
  EXPECT_TRUE(app::record_of<timeline::TimelineState>(s).open);
  step(20'800);
  EXPECT_FALSE(repaint) << "nothing plays: no frame asked for";

  // Another document: the timeline closes.
  timeline_seek(app::record_of<timeline::TimelineState>(s), 1);
  s.document.markup_doc = std::make_shared<crdt::Doc>();
  step(21'000);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).open);
  EXPECT_FALSE(app::record_of<timeline::TimelineState>(s).position);
  EXPECT_TRUE(app::record_of<timeline::TimelineState>(s).entries.empty());
}

}  // namespace
}  // namespace tolvarine::client::timeline
