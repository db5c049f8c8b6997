// The guide, ruler and tape tools on the page canvas: drags and taps in
// headless frames, the records they write and their undo steps.

#include <gtest/gtest.h>

#include "../canvas_rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/ranges/range_records.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/rhythm/ruler_beams.hpp"

namespace tolvarine::client::tools {
namespace {

using core::Tool;
using tools::CanvasRig;
using tools::stored_records;
namespace maps = core::markup_maps;

// A drag of a few frames between two page points.
void drag_between(CanvasRig& rig, base::Point a, base::Point b) {
  // Seven points, both ends included: i = 0 gives exactly a, i = 3 the midpoint, i = 6 exactly b,
  // so tests can compare a mark's ends with the points they passed in.
  std::vector<base::Point> path;
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6;
    path.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
  }
  rig.drag(path);
}

// A map that isn't in the document counts as 0, just like an empty one, so a test can ask for a
// count before anything was written there. The read transaction ends with the call, ahead of the
// caller's next write.
std::size_t count_in(CanvasRig& rig, std::string_view map) {
  auto txn = rig.state.document.markup_doc->read();
  auto m = txn.find_map(map);
  return m ? m->keys(txn).size() : 0;
}

// Each row drags with one tool and expects one more record in that tool's map, then one undo call
// that brings the count back. The drag spans several frames, so this also shows that they land in
// a single undo step.
TEST(RangeTools, DragsWriteOneRecordAndOneUndoStep) {
  struct Case {
    const char* name;
    Tool tool;
    std::string_view map;
    const char* id_prefix;
  } cases[] = {
      {"ligado", Tool::Ligado, maps::ligados, ""},
      {"metric ruler", Tool::MetricRuler, maps::metric_rulers, ""},
      {"masking tape", Tool::MaskingTape, maps::masks, ""},
      {"shift guide", Tool::ShiftGuide, maps::violin_guides, "guide-"},
      {"bow division ruler", Tool::BowDivisionRuler, maps::violin_guides, "guide-"},
      {"pedal line", Tool::PianoPedalLine, maps::piano_guides, "piano-guide-"},
      {"hairpin", Tool::HairpinGuide, maps::hairpin_guides, "hairpin-guide-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row, so neither records nor undo steps of one tool carry over to the
    // next.
    CanvasRig rig;
    rig.state.history.config.username = "ana";
    rig.tool(c.tool);
    // Something else written just before: undo must take the new mark alone.
    tools::create_masking_tape(rig.state, 0, {0.9f, 0.05f}, std::nullopt, 600, 800);
    // The count is taken after the extra tape is written. In the masking tape row that tape sits
    // in the same map, so the count there goes 1, 2, 1; in the others it goes 0, 1, 0.
    const std::size_t before = count_in(rig, c.map);
    drag_between(rig, rig.at(0.2f, 0.3f), rig.at(0.6f, 0.4f));
    ASSERT_EQ(count_in(rig, c.map), before + 1);
    std::vector<std::string> keys;
    {
      // The inner braces end this read transaction before undo() changes the document; only the
      // copied keys outlive it.
      auto txn = rig.state.document.markup_doc->read();
      keys = txn.find_map(c.map)->keys(txn);
    }
    // An id is the row's prefix followed by 36 characters, so "guide-" gives a length of 42 and
    // "piano-guide-" one of 48. With an empty prefix only the length decides. The search goes
    // through all keys because the map may hold other marks and no key order is assumed.
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
      return k.starts_with(c.id_prefix) && k.size() == std::string_view(c.id_prefix).size() + 36;
    }));
    ASSERT_TRUE(rig.state.document.markup_undo->undo());
    EXPECT_EQ(count_in(rig, c.map), before);
  }
}

TEST(RangeTools, ExactFieldsOfDraggedMarks) {
  CanvasRig rig;
  // A reference into the rig's state: the values set through it are the ones the tools read when
  // the drags below write their marks. A copy would leave the tools at their defaults.
  auto& r = app::record_of<records::ToolState>(rig.state).remembered;
  rig.state.history.config.username = "ana";
  r.metric_ruler_size = 500;  // clamped to 36
  // NaN fails every ordered comparison, so a plain range check can let it through. The aperture is
  // expected to fall back to 12 and the pedal line's width to 1.5, while the hairpin's width of 20
  // is an ordinary number brought down to 8.
  r.hairpin_guide_aperture = std::nanf("");
  r.hairpin_guide_width = 20;
  r.hairpin_guide_kind = core::HairpinKind::Decrescendo;
  r.piano_guide_width = std::nanf("");

  rig.tool(Tool::MetricRuler);
  drag_between(rig, rig.at(0.2f, 0.3f), rig.at(0.6f, 0.45f));
  const auto rulers = stored_records<core::MetricRulerData>(rig.state, maps::metric_rulers);
  ASSERT_EQ(rulers.size(), 1u);
  EXPECT_EQ(rulers[0].author, "ana");
  EXPECT_NEAR(rulers[0].end.x, 0.6f, 1e-3);
  EXPECT_FLOAT_EQ(rulers[0].end.y, rulers[0].start.y);  // a ruler is level
  EXPECT_FLOAT_EQ(rulers[0].size, 36);
  // The new ruler becomes the one the state remembers as last, and the next line checks that the
  // state's own markup holds it as well as the document.
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.last_ruler_id, rulers[0].id);
  EXPECT_TRUE(rig.state.document.markup.metric_rulers.contains(rulers[0].id));
  // Custom rhythm was not switched on here, so the ruler comes without a rhythm entry.
  // RulerRhythms below covers the other case.
  EXPECT_EQ(count_in(rig, maps::metric_ruler_rhythms), 0u);

  rig.tool(Tool::HairpinGuide);
  drag_between(rig, rig.at(0.2f, 0.5f), rig.at(0.5f, 0.55f));
  const auto hairpins = stored_records<core::HairpinGuideData>(rig.state, maps::hairpin_guides);
  ASSERT_EQ(hairpins.size(), 1u);
  EXPECT_EQ(hairpins[0].kind, core::HairpinKind::Decrescendo);
  EXPECT_FLOAT_EQ(hairpins[0].aperture, 12);
  EXPECT_FLOAT_EQ(hairpins[0].width, 8);
  EXPECT_NEAR(hairpins[0].start.x, 0.2f, 1e-3);
  // A hairpin keeps the slant it was dragged with, from 0.5 down to 0.55, unlike the ruler above
  // and the pedal line below, which take the start's height for both ends.
  EXPECT_NEAR(hairpins[0].end.y, 0.55f, 1e-3);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.last_hairpin_guide_id, hairpins[0].id);

  rig.tool(Tool::PianoPedalLine);
  drag_between(rig, rig.at(0.2f, 0.2f), rig.at(0.5f, 0.3f));
  const auto pedals = stored_records<core::PianoGuideData>(rig.state, maps::piano_guides);
  ASSERT_EQ(pedals.size(), 1u);
  EXPECT_EQ(pedals[0].kind, core::PianoGuideKind::PedalLine);
  EXPECT_FLOAT_EQ(pedals[0].end.y, pedals[0].start.y);
  EXPECT_FLOAT_EQ(pedals[0].width, 1.5f);
  EXPECT_TRUE(pedals[0].notches.empty());
}

// Shows which tools accept a tap or a very short drag and which drop it. The two hairpin rows
// bracket the limit: 5 points write nothing, 7 points write a guide.
TEST(RangeTools, ShortDragsAndTaps) {
  // At zoom 2 the page shows 2 pixels a point: lengths are the page's points.
  struct Case {
    const char* name;
    Tool tool;
    float dx_pt;  // the drag's length; 0 for a tap
    std::string_view map;
    std::size_t written;
  } cases[] = {
      {"hairpin of 5 points", Tool::HairpinGuide, 5, maps::hairpin_guides, 0},
      {"hairpin of 7 points", Tool::HairpinGuide, 7, maps::hairpin_guides, 1},
      {"shift guide tap", Tool::ShiftGuide, 0, maps::violin_guides, 0},
      {"bow ruler tap", Tool::BowDivisionRuler, 0, maps::violin_guides, 1},
      {"substitution of 3 points", Tool::PianoSubstitutionGuide, 3, maps::piano_guides, 0},
      {"pedal line tap", Tool::PianoPedalLine, 0, maps::piano_guides, 1},
      {"ruler tap", Tool::MetricRuler, 0, maps::metric_rulers, 1},
      {"ligado tap", Tool::Ligado, 0, maps::ligados, 1},
      {"tape tap", Tool::MaskingTape, 0, maps::masks, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig(2.0f);
    rig.tool(c.tool);
    const base::Rect page = app::record_of<records::BoardRecord>(rig.state).page_rects.at(0);
    // The page is 600 points wide, so at zoom 2 this is 2 and the 5 point drag covers 10 pixels.
    // Limits compared in pixels instead of points would shift with the zoom, and these rows would
    // notice.
    const float px_per_pt = page.width() / 600;
    const base::Point a = rig.at(0.2f, 0.1f);
    if (c.dx_pt == 0) rig.tap(a);
    else drag_between(rig, a, {a.x + c.dx_pt * px_per_pt, a.y});
    EXPECT_EQ(count_in(rig, c.map), c.written);
    // A count of 0 would also hold if the short substitution guide were merely waiting to be
    // accepted, so the pending slot has to be empty too.
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide);
  }
}

TEST(RangeTools, DefaultSizesOfTaps) {
  CanvasRig rig;
  rig.tool(Tool::BowDivisionRuler);
  // The tap is close to the right edge on purpose: 0.9 + 0.2 would be 1.1, which is off the page.
  rig.tap(rig.at(0.9f, 0.3f));
  const auto guides = stored_records<core::ViolinGuideData>(rig.state, maps::violin_guides);
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_EQ(guides[0].kind, core::ViolinGuideKind::BowRuler);
  EXPECT_FLOAT_EQ(guides[0].end.x, 1.0f);  // 0.2 of the page, stopped at the edge
  EXPECT_FLOAT_EQ(guides[0].end.y, guides[0].start.y);

  rig.tool(Tool::MaskingTape);
  app::record_of<records::ToolState>(rig.state).remembered.mask_shape = core::MaskShape::Box;
  // A remembered flash time of 0 means no flash: the stored tape carries no flash time at all, not
  // a zero.
  app::record_of<records::ToolState>(rig.state).remembered.mask_flash_ms = 0;
  rig.tap(rig.at(0.3f, 0.5f));
  const auto tapes = stored_records<core::MaskingTapeData>(rig.state, maps::masks);
  ASSERT_EQ(tapes.size(), 1u);
  EXPECT_NEAR(tapes[0].end.x - tapes[0].start.x, 0.2f, 1e-5);
  // Heights are stored as fractions of the page, so on a page of 800 points the default of 48
  // points is 0.06.
  EXPECT_NEAR((tapes[0].end.y - tapes[0].start.y) * 800, 48, 1e-3);
  EXPECT_FALSE(tapes[0].flash_ms);
  EXPECT_GT(tapes[0].created_at, 0);
}

// Escape arrives while the button is still down. The move and the release that follow must neither
// revive the drag nor write a guide.
TEST(RangeTools, HairpinDragAbandonedWithEscape) {
  CanvasRig rig;
  rig.tool(Tool::HairpinGuide);
  const base::Point a = rig.at(0.2f, 0.3f), b = rig.at(0.5f, 0.35f);
  rig.frame({toolkit::PointerMoved{a}});
  rig.frame({toolkit::PointerButtonEvent{a, toolkit::PointerButton::Primary, true, {}}});
  rig.frame({toolkit::PointerMoved{b}});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, true, false, {}}});
  rig.frame({toolkit::KeyEvent{toolkit::Key::Escape, false, false, {}}, toolkit::PointerMoved{{b.x + 5, b.y}}});
  rig.frame({toolkit::PointerButtonEvent{b, toolkit::PointerButton::Primary, false, {}}});
  // One more frame without input, so that a write put off to the frame after the release would
  // still be counted.
  rig.frame();
  EXPECT_EQ(count_in(rig, maps::hairpin_guides), 0u);
}

// A barre drag is not written on release. It is held in the state as pending, and the document's
// map stays empty.
TEST(RangeTools, BarreDragWaitsForItsFret) {
  CanvasRig rig;
  rig.tool(Tool::Barre);
  drag_between(rig, rig.at(0.2f, 0.3f), rig.at(0.5f, 0.45f));
  const auto& pending = app::record_of<records::ToolState>(rig.state).ranges.pending_barre;
  ASSERT_TRUE(pending);
  EXPECT_FLOAT_EQ(pending->end.y, pending->start.y);  // dragged diagonally, kept level
  EXPECT_NEAR(pending->end.x, 0.5f, 1e-3);
  EXPECT_TRUE(app::record_of<records::PaintState>(rig.state).barre_drag.start);  // the preview stays
  EXPECT_EQ(count_in(rig, maps::barres), 0u);
}

// A substitution guide waits in the state after its drag, and the next press on the page is what
// writes it. The count therefore runs one drag behind: 0 after the first, 1 after the second.
TEST(RangeTools, PendingSubstitutionGuide) {
  CanvasRig rig;
  rig.tool(Tool::PianoSubstitutionGuide);
  drag_between(rig, rig.at(0.2f, 0.3f), rig.at(0.4f, 0.35f));
  ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide);
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide->kind,
            core::PianoGuideKind::Substitution);
  EXPECT_EQ(count_in(rig, maps::piano_guides), 0u);
  // A press elsewhere on the page accepts the waiting guide as it is; the
  // drag that follows leaves the next one waiting.
  drag_between(rig, rig.at(0.2f, 0.5f), rig.at(0.4f, 0.55f));
  EXPECT_EQ(count_in(rig, maps::piano_guides), 1u);
  ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide);
  // The first drag started at 0.3, so a start at 0.5 proves that the waiting guide is the second
  // one and not the first left in place.
  EXPECT_NEAR(app::record_of<records::ToolState>(rig.state).ranges.pending_piano_guide->start.y, 0.5f, 1e-3);
}

// Two tapes cover the same rectangle and one tap hits both. Only the newer may react, by a flash
// if it has a flash time and by fading if not, and in a room the outcome also depends on who taps.
TEST(RangeTools, TapeTaps) {
  struct Case {
    const char* name;
    app::DocumentSource source;
    std::optional<std::uint32_t> flash_ms;
    core::MaskStateData want;
  } cases[] = {
      {"alone, flash", app::LocalDocument{}, 2000, {core::MaskState::Covered, 1, 2000}},
      {"alone, no flash time", app::LocalDocument{}, std::nullopt, {core::MaskState::Faded, 0, 0}},
      {"host flashes", app::RoomDocument{"R", {}, 1}, 2000, {core::MaskState::Covered, 1, 2000}},
      {"guest refused the flash writes nothing", app::RoomDocument{"R", {}, 2}, 2000, {core::MaskState::Covered, 0, 0}},
      {"guest never toggles", app::RoomDocument{"R", {}, 2}, std::nullopt, {core::MaskState::Covered, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CanvasRig rig;
    rig.tool(Tool::MaskingTape);
    core::MaskingTapeData old_tape, new_tape;
    old_tape.id = "tape-old";
    old_tape.start = {0.2f, 0.2f};
    old_tape.end = {0.6f, 0.4f};
    old_tape.created_at = 100;
    new_tape = old_tape;
    new_tape.id = "tape-new";
    // The tapes differ only in id, creation time and flash time, so the later creation time, 200
    // against 100, is what puts the new one on top.
    new_tape.created_at = 200;
    new_tape.flash_ms = c.flash_ms;
    for (const auto* t : {&old_tape, &new_tape})
      core::store_record_in_doc(*rig.state.document.markup_doc, maps::masks, t->id, *t);
    rig.state.document.source = c.source;
    rig.tap(rig.at(0.4f, 0.3f));
    auto txn = rig.state.document.markup_doc->read();
    EXPECT_EQ(core::read_mask_state(txn, "tape-new"), c.want);
    // The covered tape must still read as a default state, which shows that the tap did not go
    // through to it.
    EXPECT_EQ(core::read_mask_state(txn, "tape-old"), (core::MaskStateData{}));
    auto masks = txn.find_map(maps::masks);
    EXPECT_EQ(masks->keys(txn).size(), 2u);  // a tap on a tape places none
  }
}

// A flash is refused for a time of 1500, for an id with no tape and while the room is read-only.
// Refused calls must leave the counter alone.
TEST(RangeTools, FlashRecords) {
  CanvasRig rig;
  core::MaskingTapeData tape;
  tape.id = "t";
  core::store_record_in_doc(*rig.state.document.markup_doc, maps::masks, tape.id, tape);
  EXPECT_FALSE(flash_masking_tape(rig.state, "t", 1500));
  EXPECT_FALSE(flash_masking_tape(rig.state, "missing", 2000));
  EXPECT_TRUE(flash_masking_tape(rig.state, "t", 2000));
  EXPECT_TRUE(flash_masking_tape(rig.state, "t", 2000));
  // Two flashes of the same length still give 2, so a repeat can be told from the one before it;
  // the two refused calls above added nothing.
  EXPECT_EQ(core::read_mask_state(rig.state.document.markup_doc->read(), "t").flash_seq, 2u);
  rig.state.document.room_read_only = true;
  EXPECT_FALSE(flash_masking_tape(rig.state, "t", 2000));
  EXPECT_FALSE(create_masking_tape(rig.state, 0, {0.1f, 0.1f}, std::nullopt, 600, 800));
}

// Follows a custom rhythm from the ruler's creation to its removal, including the editor that can
// be closed while the rhythm stays.
TEST(RangeTools, RulerRhythms) {
  CanvasRig rig;
  app::record_of<records::ToolState>(rig.state).ranges.ruler_custom_rhythm = true;
  // Set only to be dropped: with custom rhythm on, the stored ruler must come out without this
  // polyrhythm.
  app::record_of<records::ToolState>(rig.state).remembered.metric_ruler_config.polyrhythm = core::PolyrhythmRatio{3, 2};
  create_metric_ruler(rig.state, 0, {0.2f, 0.2f}, std::nullopt, 600);
  const auto rulers = stored_records<core::MetricRulerData>(rig.state, maps::metric_rulers);
  ASSERT_EQ(rulers.size(), 1u);
  EXPECT_FALSE(rulers[0].config.polyrhythm);
  EXPECT_NEAR(rulers[0].end.x, 0.4f, 1e-6);
  const auto current = current_ruler_rhythm(rig.state);
  ASSERT_TRUE(current);
  EXPECT_EQ(current->first, rulers[0].id);
  // The rhythm exists but has no notes yet. That is different from having no rhythm, which is what
  // the last check of this test expects after Clear.
  EXPECT_TRUE(current->second.notes.empty());
  ASSERT_TRUE(ruler_rhythm_context(rig.state));
  // Closing is remembered by ruler id, so the editor has no ruler to show even though the rhythm
  // context was found just above.
  app::record_of<records::ToolState>(rig.state).ranges.closed_rhythm_editor_ruler_id = rulers[0].id;
  EXPECT_FALSE(rhythm_editor_ruler(rig.state));
  // Clear takes the rhythm and the beams out of the document and the state.
  rig.state.document.markup.metric_ruler_beams.insert_or_assign(rulers[0].id, core::BeamOverrides{});
  store_metric_ruler(rig.state, rulers[0], {RulerRhythmUpdate::Kind::Clear, {}});
  EXPECT_EQ(count_in(rig, maps::metric_ruler_rhythms), 0u);
  EXPECT_FALSE(rig.state.document.markup.metric_ruler_rhythms.contains(rulers[0].id));
  EXPECT_FALSE(rig.state.document.markup.metric_ruler_beams.contains(rulers[0].id));
  EXPECT_FALSE(current_ruler_rhythm(rig.state));
}

TEST(RangeTools, RulerBeamTapsToggleTheBeamUnderTheTap) {
  CanvasRig rig;  // a page of 600 by 800 points at zoom 1
  rig.tool(Tool::MetricRuler);
  core::MetricRulerData ruler;
  ruler.id = "ruler-1";
  ruler.start = {0.2f, 0.3f};
  ruler.end = {0.6f, 0.3f};
  ruler.config.num_beats = 2;
  ruler.size = 12;
  constexpr core::RhythmNote quarter{core::NoteValue::Quarter, false, core::Tuplet::None, false};
  constexpr core::RhythmNote eighth{core::NoteValue::Eighth, false, core::Tuplet::None, false};
  // A quarter and two eighths fill the ruler's 2 beats, and the two eighths are the only
  // neighbours that a beam can join.
  const core::CustomRhythm rhythm{{quarter, eighth, eighth}, std::nullopt};
  store_metric_ruler(rig.state, ruler, {RulerRhythmUpdate::Kind::Set, rhythm});
  app::record_of<records::ToolState>(rig.state).ranges.last_ruler_id = ruler.id;
  // A point over the gap of the two eighths, and one over the quarter's.
  const float length = 0.4f * 600;
  // The middle of the area where the gap is hit, away from its edges.
  auto hits = [&](float x, float y) { return core::hit_beam_gap(ruler.config, rhythm, length, ruler.size, x, y); };
  // x0 == 0 stands for "no hit yet", which works because the scan starts at x = 1. The first hit
  // sets both y bounds and later ones widen the box.
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (float x = 1; x < length; x += 1)
    for (float y = -60; y < 20; y += 1)
      if (hits(x, y)) {
        if (x0 == 0) x0 = x, y0 = y1 = y;
        x1 = x;
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // Fails if the scan found nothing, where both stay 0, or only a single column, whose middle
  // would lie on an edge.
  ASSERT_GT(x1, x0);
  std::optional<base::Point> beam_gap = base::Point{(x0 + x1) / 2, (y0 + y1) / 2}, no_gap;
  // Same height as the beam gap but 4 points from the ruler's start, so only the place along the
  // ruler differs. The next line makes sure it really is a miss.
  no_gap = base::Point{4, beam_gap->y};
  ASSERT_FALSE(core::hit_beam_gap(ruler.config, rhythm, length, ruler.size, no_gap->x, no_gap->y));
  const auto gap = *core::hit_beam_gap(ruler.config, rhythm, length, ruler.size, beam_gap->x, beam_gap->y);
  // The expected result is worked out from empty overrides by the core function, so the test holds
  // the tap to that rule without spelling out the stored form.
  const auto split = core::toggle_beam_link(ruler.config, rhythm, {}, gap.first, gap.second);
  ASSERT_TRUE(split);
  // Turns points measured from the ruler's start into page fractions: x = 120 on the 600 point
  // page gives 0.2 + 0.2 = 0.4.
  auto on_page = [&](base::Point p) { return rig.at(0.2f + p.x / 600, 0.3f + p.y / 800); };
  auto stored = [&] { return core::read_beam_overrides(rig.state.document.markup_doc->read(), ruler.id); };

  rig.tap(on_page(*beam_gap));
  EXPECT_EQ(stored(), split);
  EXPECT_EQ(rig.state.document.markup.metric_ruler_beams.at(ruler.id), *split);
  EXPECT_EQ(count_in(rig, maps::metric_rulers), 1u);  // no ruler placed by the tap
  // The same gap again: the beam is back to its default and the entry goes.
  rig.tap(on_page(*beam_gap));
  EXPECT_FALSE(stored());
  EXPECT_FALSE(rig.state.document.markup.metric_ruler_beams.contains(ruler.id));
  // Each tap is an undo step of its own.
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_EQ(stored(), split);
  ASSERT_TRUE(rig.state.document.markup_undo->undo());
  EXPECT_FALSE(stored());
  // Two undos took back two taps and the ruler is still there, so the taps were not merged into
  // the step that stored it.
  EXPECT_EQ(count_in(rig, maps::metric_rulers), 1u);
  // Between a quarter and an eighth, or with editing locked, nothing changes.
  rig.tap(on_page(*no_gap));
  EXPECT_FALSE(stored());
  rig.state.document.room_read_only = true;
  // This very point toggled the beam earlier, so the lock alone explains why nothing is written
  // now.
  rig.tap(on_page(*beam_gap));
  EXPECT_FALSE(stored());
}

TEST(RangeTools, PedalLineTapsNotchTheDrawnLine) {
  CanvasRig rig;  // a page of 600 by 800 points at zoom 1
  rig.state.history.config.username = "ana";
  rig.tool(Tool::PianoPedalLine);
  core::PianoGuideData line;
  line.id = "piano-guide-p";
  line.author = "ana";
  line.kind = core::PianoGuideKind::PedalLine;
  line.start = {0.2f, 0.5f};
  line.end = {0.8f, 0.5f};  // 360 points long
  line.style.half_pedal = true;
  line.color = {20, 40, 160, 255};
  line.width = 2;
  store_piano_guide(rig.state, line);
  rig.frame();
  // Along the line as a fraction of its length, `above` points over it
  // (a notch is drawn 4 points above the line).
  auto on_line = [&](float t, float above = 0) { return rig.at(0.2f + t * 0.6f, 0.5f - above / 800); };
  struct Tap {
    const char* name;
    float t, above;
    // The rows build on each other and must stay in this order. On a line of 360 points, 3 % is
    // 10.8 points from the end and 54 % is 14.4 from the notch at 50 %, both refused; 30 % is 72
    // points away and is added in front, keeping the list ascending.
    std::vector<float> notches;  // the line's notches after the tap
  } taps[] = {
      {"3 % of the way: too near the end", 0.03f, 0, {}},
      {"halfway", 0.5f, 0, {0.5f}},
      {"54 %: past the notch's mark, too near it", 0.54f, 0, {0.5f}},
      {"30 %", 0.3f, 0, {0.3f, 0.5f}},
      {"on the notch at 50 %", 0.5f, 4, {0.3f}},
  };
  std::size_t steps = 0;
  // Starts with the empty list of the untouched line, so seen[i] holds the notches after i changes
  // and back() is valid from the first tap on.
  std::vector<std::vector<float>> seen{{}};
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.name);
    rig.tap(on_line(tap.t, tap.above));
    const auto stored = stored_records<core::PianoGuideData>(rig.state, maps::piano_guides);
    ASSERT_EQ(stored.size(), 1u) << "a tap on the line places no new one";
    core::PianoGuideData want = line;
    // Takes over the stored notches so that the comparison covers the other fields; the notches
    // themselves are checked below with a tolerance, since they come from a pointer position.
    want.notches = stored[0].notches;
    EXPECT_EQ(stored[0], want) << "only the notches change";
    ASSERT_EQ(stored[0].notches.size(), tap.notches.size());
    for (std::size_t i = 0; i < tap.notches.size(); ++i) EXPECT_NEAR(stored[0].notches[i], tap.notches[i], 1e-4f);
    EXPECT_EQ(rig.state.document.markup.piano_guides.at(line.id), stored[0]);
    if (stored[0].notches != seen.back()) {
      ++steps;
      seen.push_back(stored[0].notches);
      EXPECT_EQ(app::record_of<records::ToolState>(rig.state).selection,
                (core::MarkupKind{core::MarkupVariant::PianoGuide, line.id}));
    }
  }
  // 50 % added, 30 % added, 50 % taken off. The two refused taps must not count.
  ASSERT_EQ(steps, 3u);
  // Each notch added or taken off is one undo step; the line is one more.
  auto& undo = *rig.state.document.markup_undo;
  // Runs i = 2, 1, 0, so each undo is compared with the list before the change it takes back:
  // {0.3, 0.5}, then {0.5}, then none. Testing before the decrement keeps the unsigned index from
  // wrapping.
  for (std::size_t i = steps; i-- > 0;) {
    ASSERT_TRUE(undo.undo());
    const auto stored = stored_records<core::PianoGuideData>(rig.state, maps::piano_guides);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].notches, seen[i]);
  }
  // The fourth undo removes the line itself, so the refused taps left no empty steps in between.
  ASSERT_TRUE(undo.undo());
  EXPECT_EQ(count_in(rig, maps::piano_guides), 0u);
  // With editing locked a tap writes nothing.
  store_piano_guide(rig.state, line);
  // Locked only after the line is stored, so there is a line under the tap and a notch could have
  // been added at 50 % as before.
  rig.state.document.room_read_only = true;
  rig.tap(on_line(0.5f));
  EXPECT_TRUE(stored_records<core::PianoGuideData>(rig.state, maps::piano_guides).at(0).notches.empty());
}

}  // namespace
}  // namespace tolvarine::client::tools
