// The staff tool on a page in headless frames: bars placed by a click or a
// drag, notes written into free slots, and the note card's edits.

#include <gtest/gtest.h>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/shortcuts.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/staff/staff_bars.hpp"
#include "tolvarine/client/tools/staff/staff_ghost.hpp"
#include "tolvarine/core/markup/geometry/staff_bar.hpp"
#include "tools/stamps/stamp_rig.hpp"

namespace tolvarine::client::tools {
namespace {

using core::StaffBarData;
using core::Tool;
using toolkit::PointerButton;
using toolkit::PointerButtonEvent;
using toolkit::PointerMoved;
using tools::StampRig;
using S = core::StemDirection;

// Adds staff geometry and a drag gesture to the stamp rig, with the staff tool active from the
// start.
struct StaffRig : StampRig {
  StaffRig() { tool(Tool::Staff); }
  // Screen pixels per PDF point, for a page 600 points wide. A page shown 900 pixels wide gives
  // 1.5.
  float scale() const { return page().width() / 600; }
  // The screen point `x` PDF points along the bar, on staff step `step`.
  base::Point on_bar(const StaffBarData& bar, float x, int step) const {
    const base::Point origin = at(bar.pos.x, bar.pos.y);
    // The bar's position lies on step 4, the middle line, and steps count upwards by half a space
    // while y grows downwards. With a space of 6, step 6 is (4 - 6) * 3 = -6 points, so above the
    // middle line, and step 2 is 6 points below it.
    return {origin.x + x * scale(), origin.y + (4 - step) * bar.space / 2 * scale()};
  }
  void drag(base::Point a, base::Point b) {
    // The pointer is moved to the start before the press, so the press lands on something already
    // hovered.
    frame({PointerMoved{a}});
    frame({PointerButtonEvent{a, PointerButton::Primary, true, {}}});
    // Six equal steps, the last exactly on `b`, so the release adds no further travel.
    for (int i = 1; i <= 6; ++i) frame({PointerMoved{{a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6}}});
    frame({PointerButtonEvent{b, PointerButton::Primary, false, {}}});
    // One more frame without input, so the tests look at the state after the gesture has settled.
    frame();
  }
  std::vector<StaffBarData> bars() { return records<StaffBarData>(); }
  // The size check does not stop the test, so an empty page gives a default bar instead of reading
  // past the end of the list.
  StaffBarData only_bar() {
    auto b = bars();
    EXPECT_EQ(b.size(), 1u);
    return b.empty() ? StaffBarData{} : b[0];
  }
};

TEST(StaffTool, ClickAndDragPlaceBars) {
  {
    // Each block has its own rig, since only_bar() counts on a page with a single bar.
    StaffRig rig;
    rig.press(rig.at(0.1f, 0.25f));
    const StaffBarData b = rig.only_bar();
    EXPECT_NEAR(b.pos.x, 0.1f, 1e-3);
    EXPECT_NEAR(b.pos.y, 0.25f, 1e-3);
    // A click gives no width, so the bar takes the default length of 180 points.
    EXPECT_FLOAT_EQ(b.length, 180);
    // Searching backwards from position 0 can match only at the start, so this tests the id's
    // prefix. The rest of the id is generated and not fixed here.
    EXPECT_EQ(b.id.rfind("staff-", 0), 0u);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.current_staff, b.id);
  }
  {
    StaffRig rig;
    // Drawn from right to left and slightly downwards. The bar still starts at its left end, 0.1,
    // keeps the height of the press, 0.5, and is (0.6 - 0.1) * 600 = 300 points long.
    rig.drag(rig.at(0.6f, 0.5f), rig.at(0.1f, 0.52f));
    const StaffBarData b = rig.only_bar();
    EXPECT_NEAR(b.pos.x, 0.1f, 1e-3);
    EXPECT_NEAR(b.pos.y, 0.5f, 1e-3);
    EXPECT_NEAR(b.length, 300, 0.5f);
  }
}

TEST(StaffTool, NotesIntoFreeSlots) {
  struct Case {
    const char* name;
    bool rest, chord;
    // A negative value stands for the head of the first note, whose place is known only once the
    // bar has been laid out.
    float x;  // along the bar, points
    int step;
    std::vector<core::StaffEvent> after;
    std::optional<records::StaffNoteSelection> selection;  // bar id filled in
  };
  using V = core::NoteValue;
  // What the press at x 60 on step 2 leaves: an undotted quarter with one head and no accidental.
  const core::StaffEvent first{V::Quarter, false, {{2, {}}}};
  const Case cases[] = {
      {"a note after the first",
       false,
       false,
       160,
       6,
       {first, {V::Quarter, false, {{6, {}}}}},
       records::StaffNoteSelection{true, 0, "", 1}},
      {"a rest", true, false, 160, 6, {first, {V::Quarter, false, {}}}, records::StaffNoteSelection{false, 0, "", 1}},
      {"a chord tone over the note",
       false,
       true,
       -1,
       6,
       {{V::Quarter, false, {{2, {}}, {6, {}}}}},
       records::StaffNoteSelection{true, 1, "", 0}},
      {"rests armed beat chords",
       true,
       true,
       -1,
       6,
       {{V::Quarter, false, {}}, first},
       records::StaffNoteSelection{false, 0, "", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaffRig rig;
    // The first press on free paper places the bar; the later ones land on it and write notes.
    rig.press(rig.at(0.1f, 0.3f));
    StaffBarData bar = rig.only_bar();
    // The first note, written on the second line.
    rig.press(rig.on_bar(bar, 60, 2));
    bar = rig.only_bar();
    // The layout's first column is read below, so the row has to stop here if the note was not
    // written.
    ASSERT_EQ(bar.events.size(), 1u);
    // A copy, so the changes count only once it is written back to the config below. The armed
    // value stays a quarter, which is why every new event in the table is one.
    auto armed = staff_armed(rig.state);
    armed.rest = c.rest;
    armed.chord = c.chord;
    rig.state.history.config.last_staff_armed = armed;
    const core::StaffLayout layout = core::layout_staff_bar(bar);
    // Over the head, chord mode adds to that event: steps 2 and 6 become one chord and the new
    // head is selected as index 1. With rests armed as well, the same press puts a rest in front
    // of the note, at event 0.
    const float x = c.x >= 0 ? c.x : layout.columns[0].head_x;
    rig.press(rig.on_bar(bar, x, c.step));
    bar = rig.only_bar();
    EXPECT_EQ(bar.events, c.after);
    auto want = c.selection;
    // Bar ids are generated afresh for each rig, so the table leaves them empty and the real one
    // is put in here.
    if (want) want->bar_id = bar.id;
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection, want);
  }
}

TEST(StaffTool, ADragBackToItsStartWritesNothing) {
  StaffRig rig;
  rig.press(rig.at(0.1f, 0.3f));
  const StaffBarData bar = rig.only_bar();
  // The left handle moves the bar; step 4 is the height of the bar's own position.
  const base::Point handle = rig.on_bar(bar, core::layout_staff_bar(bar).left_handle.x, 4);
  int undos_before = 0;
  // Out and back to where it started.
  rig.frame({PointerMoved{handle}});
  rig.frame({PointerButtonEvent{handle, PointerButton::Primary, true, {}}});
  // Far enough out to be a real drag and not a click that trembled, so the return is what makes
  // the result equal to the start.
  rig.frame({PointerMoved{{handle.x + 40, handle.y + 30}}});
  rig.frame({PointerMoved{handle}});
  rig.frame({PointerButtonEvent{handle, PointerButton::Primary, false, {}}});
  rig.frame();
  // Has to be compared before the undo steps are counted, since undoing them takes the bar off the
  // page again.
  EXPECT_EQ(rig.only_bar(), bar);
  while (rig.state.document.markup_undo->undo()) ++undos_before;
  // A drag that wrote the unchanged bar would count 2 here, leaving the user an undo step with no
  // visible effect.
  EXPECT_EQ(undos_before, 1);  // the placing only
  // A real move.
  StaffRig moved;
  // A second rig, because the first one's bar has been undone.
  moved.press(moved.at(0.1f, 0.3f));
  const StaffBarData b = moved.only_bar();
  const base::Point h = moved.on_bar(b, core::layout_staff_bar(b).left_handle.x, 4);
  moved.drag(h, {h.x + 60, h.y + 80});
  const StaffBarData after = moved.only_bar();
  // The pointer travel is in screen pixels and the position in fractions of the page, hence the
  // division by the page's width, and by its height below.
  EXPECT_NEAR(after.pos.x - b.pos.x, 60 / moved.page().width(), 1e-3);
  EXPECT_NEAR(after.pos.y - b.pos.y, 80 / moved.page().height(), 1e-3);
  // A preview left behind after the release would go on being drawn in place of the stored bar.
  EXPECT_FALSE(app::record_of<records::ToolState>(moved.state).staff.preview);
}

// A bar of notes stored directly, selected at `event` (and `head`).
struct NoteRig : StaffRig {
  std::string id;
  // Bypasses the pointer, so a test can start from any events and stems. Empty `stems` leave the
  // directions automatic; no head selects the whole event.
  NoteRig(std::vector<core::StaffEvent> events, std::size_t event, std::optional<std::size_t> head,
          std::vector<S> stems = {}) {
    StaffBarData b;
    b.id = "staff-test";
    b.pos = {0.1f, 0.3f};
    b.length = 180;
    b.space = 6;
    b.events = std::move(events);
    b.stems = std::move(stems);
    // Stored first, so that the current staff and the selection below name a bar that exists.
    store_staff_bar(state, b);
    id = b.id;
    set_current_staff(state, id);
    app::record_of<records::ToolState>(state).staff.note_selection = records::StaffNoteSelection{
        head.has_value(), head.value_or(0), id, event};
  }
  StaffBarData bar() { return *get_staff_bar(state, id); }
};

TEST(StaffNoteCard, StepAndOctaveMoves) {
  using V = core::NoteValue;
  struct Case {
    const char* name;
    std::vector<std::int8_t> steps;
    std::size_t head;
    // In staff steps, so an octave is 7: a head on step 9 moved by -7 lands on 2.
    int move;
    std::vector<std::int8_t> after;
    // Heads are kept sorted by step, so a move can change a head's index. In {2, 4, 6}, moving the
    // 2 by 5 gives {4, 6, 7}, and the selection goes from index 0 to 2.
    std::size_t selected_head;
  };
  const Case cases[] = {
      {"a step up", {2}, 0, 1, {3}, 0},
      {"an octave down", {9}, 0, -7, {2}, 0},
      {"an octave too high is refused", {10}, 0, 7, {10}, 0},
      {"onto another head of the chord is refused", {2, 4}, 0, 2, {2, 4}, 0},
      {"the selection follows a re-sorted head", {2, 4, 6}, 0, 5, {4, 6, 7}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::StaffEvent e{V::Quarter, false, {}};
    for (auto s : c.steps) e.heads.push_back({s, {}});
    NoteRig rig({e}, 0, c.head);
    // A refused move leaves the chord as it was: 10 + 7 = 17 is too high, and 2 + 2 = 4 is already
    // taken by the other head.
    move_selected_staff_head(rig.state, c.move);
    std::vector<std::int8_t> got;
    const StaffBarData after = rig.bar();
    for (const auto& h : after.events[0].heads) got.push_back(h.step);
    EXPECT_EQ(got, c.after);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection->head_index, c.selected_head);
    // Holds after refused moves too, so the user can try another move without selecting the head
    // again.
    EXPECT_TRUE(app::record_of<records::ToolState>(rig.state).staff.note_selection->head_selected);
  }
}

TEST(StaffNoteCard, StemsOrderAndDelete) {
  using V = core::NoteValue;
  // Below the middle line, step 4, the automatic stem points up; `high` lies above it and gets a
  // stem pointing down.
  const core::StaffEvent low{V::Quarter, false, {{2, {}}}};
  const core::StaffEvent high{V::Quarter, false, {{6, {}}}};
  const core::StaffEvent chord{V::Quarter, false, {{0, {}}, {2, {}}, {4, {}}}};
  struct Case {
    const char* name;
    std::vector<core::StaffEvent> events;
    std::vector<S> stems;
    std::size_t event;
    std::optional<std::size_t> head;
    // Flipping and deleting share a signature, so one table and one set of checks serve both.
    bool (*action)(app::AppState&);
    bool changed;
    // A flip stores the opposite of the direction in effect, even if that was automatic: the low
    // note goes from no entry to Down. A whole note has no stem, so nothing is stored for it.
    std::vector<S> stems_after;
    std::size_t events_after;
    // Flipping keeps the note card on its note. Deleting clears the selection, even when the rest
    // of the chord remains.
    bool selection_kept;
  };
  const Case cases[] = {
      {"auto up flips down", {low}, {}, 0, 0, flip_selected_staff_stem, true, {S::Down}, 1, true},
      {"auto down flips up", {high}, {}, 0, 0, flip_selected_staff_stem, true, {S::Up}, 1, true},
      {"a stored down flips up", {low}, {S::Down}, 0, 0, flip_selected_staff_stem, true, {S::Up}, 1, true},
      {"a whole note has no stem",
       {{V::Whole, false, {{2, {}}}}},
       {},
       0,
       0,
       flip_selected_staff_stem,
       false,
       {},
       1,
       true},
      {"delete one head of a chord", {chord}, {}, 0, 1, delete_selected_staff_note, true, {}, 1, false},
      {"delete a single note",
       {low, high},
       {S::Down, S::Up},
       0,
       0,
       delete_selected_staff_note,
       true,
       {S::Up},
       1,
       false},
      {"delete a whole chord", {chord}, {}, 0, std::nullopt, delete_selected_staff_note, true, {}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoteRig rig(c.events, c.event, c.head, c.stems);
    EXPECT_EQ(c.action(rig.state), c.changed);
    const StaffBarData b = rig.bar();
    // Stems run parallel to the events, so deleting event 0 must take its entry along: {Down, Up}
    // becomes {Up}. Were it left, the remaining note would take over the deleted one's stem.
    EXPECT_EQ(b.stems, c.stems_after);
    EXPECT_EQ(b.events.size(), c.events_after);
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection.has_value(), c.selection_kept);
  }
  // Moving along the bar swaps the note with its neighbour and the selection goes with it. `low`
  // cannot go left from event 0, then takes indices 1 and 2, where the bar ends and the last move
  // is refused.
  NoteRig rig({low, high, chord}, 0, 0);
  EXPECT_FALSE(move_selected_staff_note(rig.state, -1));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection->event_index, 0u);
  EXPECT_TRUE(move_selected_staff_note(rig.state, 1));
  EXPECT_EQ(app::record_of<records::ToolState>(rig.state).staff.note_selection->event_index, 1u);
  EXPECT_EQ(rig.bar().events[1], low);
  EXPECT_TRUE(move_selected_staff_note(rig.state, 1));
  EXPECT_FALSE(move_selected_staff_note(rig.state, 1));
}

TEST(StaffNoteCard, EscapeAndDeleteKeys) {
  using V = core::NoteValue;
  const core::StaffEvent low{V::Quarter, false, {{2, {}}}};
  const core::StaffEvent chord{V::Quarter, false, {{0, {}}, {2, {}}, {4, {}}}};
  struct Case {
    const char* name;
    toolkit::Key key;
    std::optional<std::size_t> head;
    std::vector<core::StaffEvent> events_after;
  };
  // `chord` without its head at index 1, the one on step 2.
  const core::StaffEvent two_heads{V::Quarter, false, {{0, {}}, {4, {}}}};
  const Case cases[] = {
      {"Escape closes the card", toolkit::Key::Escape, 1, {low, chord}},
      {"Delete takes the selected head", toolkit::Key::Delete, 1, {low, two_heads}},
      {"Backspace takes the whole chord", toolkit::Key::Backspace, std::nullopt, {low}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The chord is event 1 and `low` stands before it, so a key that took too much would show as a
    // missing `low`.
    NoteRig rig({low, chord}, 1, c.head);
    // The bar is the canvas selection too: the key must not take it all.
    app::record_of<records::ToolState>(rig.state).selection = core::MarkupKind{core::MarkupVariant::StaffBar, rig.id};
    // Runs the app's key handling inside each frame ahead of the board, in the order shortcuts,
    // then keyboard commands. The hook holds the rig by reference, so it must not outlive it.
    rig.before_board = [&](toolkit::Context& context) {
      frame::handle_shortcuts(rig.state, context, false);
      frame::handle_keyboard_commands(rig.state, context, false, toolkit::Clock::now());
    };
    // Press and release come in separate frames, and the release must not act a second time: after
    // the head is gone, the rest of the chord and the bar stay.
    rig.frame({toolkit::KeyEvent{c.key, true, false, {}}});
    rig.frame({toolkit::KeyEvent{c.key, false, false, {}}});
    EXPECT_EQ(rig.bar().events, c.events_after);
    // In all three rows the card ends up closed, by Escape or because its note was deleted.
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.note_selection);
    // Escape stops at closing the card; the staff tool stays active.
    EXPECT_EQ(app::record_of<records::ToolState>(rig.state).active_tool, core::tool_byte(Tool::Staff));
  }
}

TEST(StaffNoteCard, TimeSignatures) {
  // An empty bar will do, as the time belongs to the bar. The selection matters only for the last
  // check.
  NoteRig rig({}, 0, std::nullopt);
  // A lower number of 6 is not a note value, so the time is refused before anything is written and
  // the armed time stays empty.
  EXPECT_FALSE(set_staff_time(rig.state, core::TimeSig{5, 6}));
  EXPECT_FALSE(staff_armed(rig.state).time);
  EXPECT_TRUE(set_staff_time(rig.state, core::TimeSig{6, 8}));
  // A valid time goes to both places: the armed settings, for the next bar, and the current bar.
  EXPECT_EQ(staff_armed(rig.state).time, (core::TimeSig{6, 8}));
  EXPECT_EQ(rig.bar().time, (core::TimeSig{6, 8}));
  // No time is a valid choice as well and clears both, unlike the refused 5/6.
  EXPECT_TRUE(set_staff_time(rig.state, std::nullopt));
  EXPECT_FALSE(staff_armed(rig.state).time);
  EXPECT_FALSE(rig.bar().time);
  // Placing a new staff drops a selection in another one.
  place_staff_bar(rig.state, 0, 50, 50, std::nullopt, 600, 800);
  EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.note_selection);
}

}  // namespace
}  // namespace tolvarine::client::tools

namespace tolvarine::client::tools {
namespace {

// How many of the bar's staff lines a frame painted afresh (the kept
// painting of the record rows dropped first) shows at the bar's place.
int staff_lines_drawn(StaffRig& rig, const StaffBarData& bar) {
  // Counts line shapes whose two ends both match one of the bar's laid-out staff lines. Five means
  // the bar was drawn once; drawn twice, as a stored bar and its preview on the same spot, it
  // would count ten.
  app::record_of<records::PaintState>(rig.state).page_marks.clear();
  rig.frame();
  const core::StaffLayout layout = core::layout_staff_bar(bar);
  const base::Point origin = rig.at(bar.pos.x, bar.pos.y);
  const float z = rig.scale();
  // Half a pixel of play for rounding, far less than the gap between two staff lines.
  auto near = [](base::Point p, base::Point q) { return std::abs(p.x - q.x) < 0.5f && std::abs(p.y - q.y) < 0.5f; };
  int n = 0;
  for (const auto& s : rig.runner.context().shapes())
    if (const auto* l = std::get_if<toolkit::LineShape>(&s.shape.kind))
      for (const core::StaffLine& want : layout.staff_lines)
        n += near(l->a, {origin.x + want.x0 * z, origin.y + want.y0 * z}) &&
             near(l->b, {origin.x + want.x1 * z, origin.y + want.y1 * z});
  return n;
}

TEST(StaffTool, TheDragShowsTheBarItWouldLeave) {
  {
    // A new bar drawn from one point to another.
    StaffRig rig;
    const base::Point a = rig.at(0.2f, 0.5f), b = rig.at(0.7f, 0.52f);
    rig.frame({PointerMoved{a}});
    rig.frame({PointerButtonEvent{a, PointerButton::Primary, true, {}}});
    // Ends on `b` with the button still down, so the checks below see the drag in progress.
    for (int i = 1; i <= 4; ++i) rig.frame({PointerMoved{{a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4}}});
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).staff.preview);
    // Copied, because the release clears the preview and the placed bar is compared with it
    // afterwards.
    const StaffBarData preview = *app::record_of<records::ToolState>(rig.state).staff.preview;
    // Nothing is stored while the button is down; the bar on screen comes from the preview alone.
    EXPECT_TRUE(rig.bars().empty());
    // From 0.2 to 0.7 of a page 600 points wide is 300 points.
    EXPECT_NEAR(preview.length, 300, 0.5f);
    EXPECT_EQ(staff_lines_drawn(rig, preview), 5);
    rig.frame({PointerButtonEvent{b, PointerButton::Primary, false, {}}});
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.preview);
    // Only the placed bar, drawn once where the preview was.
    const StaffBarData placed = rig.only_bar();
    EXPECT_NEAR(placed.pos.x, preview.pos.x, 1e-5);
    EXPECT_NEAR(placed.pos.y, preview.pos.y, 1e-5);
    EXPECT_EQ(staff_lines_drawn(rig, placed), 5);
  }
  {
    // An existing bar moved: drawn at the pointer, not where it stood.
    StaffRig rig;
    rig.press(rig.at(0.1f, 0.3f));
    const StaffBarData bar = rig.only_bar();
    const base::Point h = rig.on_bar(bar, core::layout_staff_bar(bar).left_handle.x, 4);
    // Shows that the counting finds a bar at rest, so the 0 during the drag means hidden and not
    // missed.
    EXPECT_EQ(staff_lines_drawn(rig, bar), 5);
    rig.frame({PointerMoved{h}});
    rig.frame({PointerButtonEvent{h, PointerButton::Primary, true, {}}});
    // Four steps of 15 by 20 pixels end at 60 by 80, where the button is released below, so the
    // stored bar can be compared exactly with the last preview.
    for (int i = 1; i <= 4; ++i) rig.frame({PointerMoved{{h.x + 15.0f * i, h.y + 20.0f * i}}});
    ASSERT_TRUE(app::record_of<records::ToolState>(rig.state).staff.preview);
    const StaffBarData moved = *app::record_of<records::ToolState>(rig.state).staff.preview;
    // The preview carries the stored bar's id and takes its place on screen; the stored one must
    // not be drawn until the release.
    EXPECT_EQ(moved.id, bar.id);
    EXPECT_EQ(staff_lines_drawn(rig, bar), 0);
    EXPECT_EQ(staff_lines_drawn(rig, moved), 5);
    rig.frame({PointerButtonEvent{{h.x + 60, h.y + 80}, PointerButton::Primary, false, {}}});
    EXPECT_FALSE(app::record_of<records::ToolState>(rig.state).staff.preview);
    // The release writes exactly what was shown, every field included.
    EXPECT_EQ(rig.only_bar(), moved);
    EXPECT_EQ(staff_lines_drawn(rig, bar), 0);
    EXPECT_EQ(staff_lines_drawn(rig, moved), 5);
  }
}

// The ghost of the armed note or rest: over free paper only once a value was
// armed, at the armed size; over a bar at the bar's size; never on the bar's
// handles.
TEST(StaffTool, TheGhostOfTheArmedValue) {
  // Where the pointer rests: free paper away from the bar, an empty place on the bar, or the bar's
  // left handle.
  enum class Over { Paper, Slot, Handle };
  struct Case {
    const char* name;
    Over over;
    // Needed over free paper only: the two slot rows leave it false and still expect a ghost.
    bool armed_flag;
    bool rest;
    core::NoteValue value;
    std::optional<std::string_view> glyph;  // none: no ghost
    float space;                            // the size the ghost takes
  };
  using V = core::NoteValue;
  const Case cases[] = {
      {"free paper, nothing armed", Over::Paper, false, false, V::Quarter, std::nullopt, 0},
      {"free paper, a quarter armed", Over::Paper, true, false, V::Quarter, "\uE1D5", 10},
      {"free paper, a sixty-fourth rest armed", Over::Paper, true, true, V::SixtyFourth, "\uE4E9", 10},
      {"a free slot of a bar, its size", Over::Slot, false, false, V::Whole, "\uE1D2", 6},
      {"a free slot, an eighth rest", Over::Slot, false, true, V::Eighth, "\uE4E6", 6},
      {"the bar's move handle", Over::Handle, true, false, V::Quarter, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaffRig rig;
    rig.press(rig.at(0.1f, 0.3f));  // a bar of the armed space 6
    const StaffBarData bar = rig.only_bar();
    auto armed = staff_armed(rig.state);
    // Set after the bar was placed, so the bar keeps its space of 6. The two sizes differ, and the
    // ghost's size then tells whether it followed the bar or the armed settings.
    armed.space = 10;
    armed.rest = c.rest;
    armed.value = c.value;
    armed.color = {0, 100, 200, 255};
    rig.state.history.config.last_staff_armed = armed;
    app::record_of<records::ToolState>(rig.state).staff.ghost_armed = c.armed_flag;
    const core::StaffLayout layout = core::layout_staff_bar(bar);
    // The bar stands at 0.3 of the page's height, so 0.6 is well clear of it.
    base::Point p = rig.at(0.5f, 0.6f);
    // Within the bar's 180 points and with no notes on it yet, so the place is free.
    if (c.over == Over::Slot) p = rig.on_bar(bar, 150, 6);
    if (c.over == Over::Handle) {
      const base::Point origin = rig.at(bar.pos.x, bar.pos.y);
      p = {origin.x + layout.left_handle.x * rig.scale(), origin.y + layout.left_handle.y * rig.scale()};
    }
    rig.frame({PointerMoved{p}});
    rig.frame();
    // The ghost is the armed colour made translucent, with an alpha of 210. No other music glyph
    // in the frame is expected to have that colour, so it picks the ghost out from the bar's own
    // glyphs.
    const toolkit::Color colour = toolkit::premultiplied(0, 100, 200, 210);
    std::vector<toolkit::TextShape> ghosts;
    for (const auto& s : rig.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind);
          t && t->family == "smufl" && t->color == colour)
        ghosts.push_back(*t);
    const auto& slot = app::record_of<records::ToolState>(rig.state).cursor_badge;
    if (!c.glyph) {
      EXPECT_TRUE(ghosts.empty());
      // On free paper the badge shows instead.
      if (c.over == Over::Paper) {
        EXPECT_FLOAT_EQ(slot.box.width(), 20);
      }
      continue;
    }
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0].text, *c.glyph);
    // Music fonts of this family set the em to four staff spaces. A space of 10 gives 40 points
    // and the bar's 6 gives 24, both times the page scale.
    EXPECT_FLOAT_EQ(ghosts[0].size, c.space * 4 * rig.scale());
    // Centred by its ink on the pointer, and the frame's one badge.
    const toolkit::TextLayout l = rig.runner.context().lay_out_text(ghosts[0].text, ghosts[0].size, "smufl");
    // The glyph is placed by its ink box, not by its text origin, so the middle of the ink has to
    // fall on the pointer.
    EXPECT_NEAR(ghosts[0].pos.x + (l.ink.left + l.ink.right) / 2, p.x, 0.01f);
    EXPECT_NEAR(ghosts[0].pos.y + (l.ink.top + l.ink.bottom) / 2, p.y, 0.01f);
    // The current frame number shows that the ghost took the badge's place in this very frame, so
    // the slot is not left over from an earlier one.
    EXPECT_EQ(slot.frame, ImGui::GetFrameCount());
    EXPECT_EQ(slot.tool, core::tool_byte(Tool::Staff));
    // The slot's box is the ghost's ink, unlike the fixed 20 of the ordinary badge.
    EXPECT_NEAR(slot.box.width(), l.ink.right - l.ink.left, 0.01f);
  }
}

}  // namespace
}  // namespace tolvarine::client::tools
