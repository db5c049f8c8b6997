// Taps on the pages of a LilyPond score while the bar fixer is open: choosing
// notes and bars, drafts parked per note, heads found where a patch drew
// them, placing, the printed view and the slur tool.
#include "tolvarine/core/bar_fixer/taps.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/score_rig.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;

// The boolean a tap returns says whether it changed anything, not whether it landed on the page.
// The first tap on blank paper gives true because it drops the chosen note; the second gives false
// because the state is already as it would leave it.
TEST(PageTaps, ATapChoosesTheNoteAndEmptyPaperOnlyTheBar) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(2)));
  ASSERT_TRUE(rig.s.selected_note && rig.s.selected_bar);
  EXPECT_EQ(rig.s.selected_note->note, (NoteTargetRef{NoteRef::Played, 2}));
  EXPECT_TRUE(rig.s.selected_note->has_head());
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(2));
  EXPECT_EQ(rig.s.selected_bar->bar, 1u);
  EXPECT_EQ(rig.s.selected_bar->measure, rig.measure);

  // The x is that of the note just chosen, so only the height keeps this tap off the head.
  const Point paper{rig.head(2).x, 0.97f};
  EXPECT_TRUE(rig.tap(paper)) << "the note is let go";
  EXPECT_EQ(rig.s.selected_note->note.kind, NoteRef::None);
  EXPECT_EQ(rig.s.selected_bar->bar, 1u) << "the bar stays chosen";
  EXPECT_FALSE(rig.tap(paper)) << "nothing left to let go";
}

// The lookup is asked directly here, with no tap before it, so it must work with nothing selected.
TEST(PageTaps, AHeadIsFoundAgainOnlyAtItsOwnPlace) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  const auto again = hit_selected_head(rig.s, rig.host, 0, rig.head(3));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->head_center, rig.head(3));
  EXPECT_EQ(again->note, (NoteTargetRef{NoteRef::Played, 3}));
  // Half a space is one staff step, where a neighbouring pitch would sit, so the tolerance must
  // stay below that.
  const Point off{rig.head(3).x, rig.head(3).y + 0.5f * rig.s_space};
  EXPECT_FALSE(hit_selected_head(rig.s, rig.host, 0, off)) << "half a space away is another place";
  EXPECT_FALSE(hit_selected_head(rig.s, rig.host, 0, {rig.head(3).x, 0.97f}));
  EXPECT_FALSE(hit_selected_head(rig.s, rig.host, 7, rig.head(3))) << "no such page";
}

// A draft belongs to one note. Choosing another note of the same bar moves it from draft_patch to
// staged_fixes, and choosing its own note moves it back, so it is never in both places. Leaving
// the bar empties the parked drafts for good.
TEST(PageTaps, ADraftWaitsForItsNoteWithinTheBar) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(3)));
  rig.s.draft_patch = rig.patch(3, {NoteEditKind::Accidental, 0});
  // A copy is needed for the later comparison, since the next tap empties draft_patch.
  const ScorePatch sharp = *rig.s.draft_patch;
  ASSERT_TRUE(rig.tap(rig.head(1)));
  EXPECT_FALSE(rig.s.draft_patch) << "another note, no draft";
  EXPECT_EQ(rig.s.staged_fixes.size(), 1u);
  ASSERT_TRUE(rig.tap(rig.head(3)));
  EXPECT_EQ(rig.s.draft_patch, std::optional<ScorePatch>(sharp)) << "back with its note";
  EXPECT_TRUE(rig.s.staged_fixes.empty());

  // This parks the draft once more, so that the move to bar 2 has something to drop.
  ASSERT_TRUE(rig.tap(rig.head(1)));
  ASSERT_TRUE(rig.tap(rig.head(0, rig.whole)));
  EXPECT_EQ(rig.s.selected_bar->bar, 2u);
  EXPECT_TRUE(rig.s.staged_fixes.empty()) << "another bar drops what was parked";
  // Back on the draft's own note in the first bar: nothing may be restored, or a dropped change
  // would reappear.
  ASSERT_TRUE(rig.tap(rig.head(3)));
  EXPECT_FALSE(rig.s.draft_patch);
}

// While a draft moves a head, the reader sees it at the new place and taps there. The tap has to
// be mapped back to the printed head, because the selection and the draft both refer to that one.
TEST(PageTaps, AHeadMovedByTheDraftIsFoundAtItsNewPlace) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  rig.s.draft_patch = rig.patch(1, {NoteEditKind::MoveHead, 4});
  // Four steps at half a space each make two spaces, and y grows downwards, so moving up subtracts
  // them.
  const Point drawn{rig.head(1).x, rig.head(1).y - 2 * rig.s_space};
  ASSERT_TRUE(rig.tap(drawn));
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(1)) << "the tap goes to the head's printed place";
  EXPECT_EQ(rig.s.selected_note->note.index, 1u);
  ASSERT_TRUE(rig.s.draft_patch) << "and its move comes back with it";
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 4);
}

// With a note length chosen, a tap inside the selected bar inserts instead of selecting. A tap on
// a head in a distant bar still selects, and leaves the unfinished edits behind.
TEST(PageTaps, WithTheNoteToolArmedATapInTheBarPlacesANote) {
  TapRig rig;
  ASSERT_FALSE(score().pages.size() < 2);
  ASSERT_TRUE(rig.tap(rig.head(1)));
  choose_note_length(rig.s, 4, false);
  // Midway between two heads, so that the tap lands on neither of them and counts as a place for a
  // new note.
  const Point between{(rig.head(1).x + rig.head(2).x) / 2, rig.head(1).y};
  ASSERT_TRUE(rig.tap(between));
  ASSERT_EQ(rig.s.edits.size(), 1u);
  EXPECT_EQ(rig.s.edits[0].bar, 1u);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::InsertNote>(rig.s.draft_patch->operation));

  // A note of another, far bar is chosen instead.
  const auto& second = score().pages[1];
  const std::size_t m = patch_test::measure_with(second, 3);
  // The last argument is the page index, which is why the test needs a score of two pages.
  ASSERT_TRUE(rig.tap(second.measures[m].music->heads[0], 1));
  EXPECT_EQ(rig.s.selected_bar->page, 1u);
  EXPECT_TRUE(rig.s.edits.empty());
}

// In the printed view a tap in the same bar is refused with a message and keeps the earlier
// selection. A tap in another bar ends the view, clears the message and selects there.
TEST(PageTaps, TheBarAsPrintedCannotBeChangedButAFarTapLeavesIt) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  set_view_mode(rig.s, true);
  EXPECT_FALSE(rig.tap(rig.head(2)));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kPrintedBarMessage));
  EXPECT_EQ(rig.s.selected_note->note.index, 1u) << "nothing chosen in the printed bar";
  EXPECT_TRUE(rig.tap(rig.head(0, rig.whole)));
  EXPECT_FALSE(rig.s.comparing_printed);
  EXPECT_EQ(rig.s.selected_bar->bar, 2u);
  EXPECT_FALSE(rig.s.status_message);
}

// The tool's step counts the ends chosen so far: 0 at the start, 1 after the first note, 2 once
// the draft slur exists. A refused tap leaves the step alone and only sets a message.
TEST(SlurTaps, ASlurIsDrawnFromNoteToNote) {
  TapRig rig;
  ASSERT_FALSE(score().pages.size() < 2);
  rig.s.slur_tool = SlurTool{};
  EXPECT_FALSE(rig.tap({rig.head(0).x, 0.97f}));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kSlurClickMessage));
  // Touch input changes nothing but the wording of the hint.
  rig.s.touch_input = true;
  EXPECT_FALSE(rig.tap({rig.head(0).x, 0.97f}));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kSlurTapMessage));

  ASSERT_TRUE(rig.tap(rig.head(0)));
  EXPECT_EQ(rig.s.slur_tool->step, 1);
  EXPECT_FALSE(rig.s.status_message);
  const auto& second = score().pages[1];
  // A head on the next page cannot be the second end. The refusal must not reset the tool, or the
  // user would have to pick the first note again.
  EXPECT_FALSE(rig.tap(second.measures[patch_test::measure_with(second, 3)].music->heads[0], 1));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kSlurStaffMessage));
  EXPECT_EQ(rig.s.slur_tool->step, 1) << "the first note is kept";

  ASSERT_TRUE(rig.tap(rig.head(3)));
  EXPECT_EQ(rig.s.slur_tool->step, 2);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::InsertSlur>(rig.s.draft_patch->operation));
  EXPECT_EQ(rig.s.slur_tool->direction, 1) << "notes low on the staff get a slur below";
  // The slur's box starts at the first note's head, which ties the drawing to the order of the
  // notes.
  EXPECT_NEAR(rig.s.draft_patch->bounding_box.x, rig.head(0).x, 1e-6f);
}

TEST(SlurTaps, ANewReadingEndsTheSlurTool) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  rig.s.slur_tool = SlurTool{};
  // The copy holds the same content, so a changed reading is recognised by the object itself, not
  // by comparing what it says.
  auto again = std::make_shared<score_reader::Carried>(*rig.host.reading);
  rig.host.reading = again;
  EXPECT_FALSE(rig.tap(rig.head(0)));
  EXPECT_FALSE(rig.s.slur_tool);
  EXPECT_FALSE(rig.s.selected_bar);
}

// The tool has to take the stored patches into account as well as the printed score: a head that a
// patch erased is gone, and a rest that a patch drew is no note. Both taps are treated like blank
// paper.
TEST(SlurTaps, ErasedHeadsAndRestsAreNoEnds) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  ScorePatch erased = rig.patch(2, {NoteEditKind::Erase, 0});
  rig.host.stored[erased.patch_id] = erased;
  ScorePatch rest;
  rest.patch_id = "patch-rest";
  rest.operation = op::InsertRest{{0, 1}, {1, 4}};
  rest.glyph_type = glyph_type::Rest{4};
  rest.bounding_box = {0.5f, 0.02f, 0.01f, 0.02f};
  rig.host.stored[rest.patch_id] = rest;
  rig.s.slur_tool = SlurTool{};
  EXPECT_FALSE(rig.tap(rig.head(2)));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kSlurClickMessage)) << "an erased head";
  // The height 0.03 is the rest's y of 0.02 plus half its height of 0.02.
  EXPECT_FALSE(rig.tap({0.5f + 0.012f, 0.03f}));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kSlurClickMessage)) << "the body of a rest";
  EXPECT_EQ(rig.s.slur_tool->step, 0);
}

// The same command starts the tool, stops it, or restarts it, depending on the state. A finished
// slur draft is discarded for a fresh start, but any other draft blocks the tool, so that an
// unapplied change is not lost.
TEST(SlurTaps, TheSlurCommandTurnsTheToolOnAndOffAndWaitsForAChangeInHand) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  // A stale message is planted so that clearing it can be seen.
  rig.s.status_message = "old";
  start_slur_tool(rig.s);
  ASSERT_TRUE(rig.s.slur_tool);
  EXPECT_EQ(rig.s.slur_tool->step, 0);
  EXPECT_FALSE(rig.s.status_message);
  rig.s.status_message = "old";
  start_slur_tool(rig.s);
  EXPECT_FALSE(rig.s.slur_tool) << "a second press turns it off";
  EXPECT_FALSE(rig.s.status_message) << "and clears the message";

  // A drafted slur gives way to a new one; any other draft waits.
  start_slur_tool(rig.s);
  ASSERT_TRUE(rig.tap(rig.head(0)));
  ASSERT_TRUE(rig.tap(rig.head(3)));
  // After both ends are tapped the state holds a drafted slur, the one kind of draft the command
  // may throw away.
  ASSERT_TRUE(check_state_kind6(rig.s));
  start_slur_tool(rig.s);
  EXPECT_FALSE(rig.s.draft_patch);
  ASSERT_TRUE(rig.s.slur_tool);
  EXPECT_EQ(rig.s.slur_tool->step, 0);
  // This switches the tool off again; otherwise the next tap would pick a slur end instead of
  // selecting a note.
  start_slur_tool(rig.s);

  ASSERT_TRUE(rig.tap(rig.head(2)));
  rig.s.draft_patch = rig.patch(2, {NoteEditKind::Accidental, 0});
  const auto sharp = rig.s.draft_patch;
  start_slur_tool(rig.s);
  EXPECT_FALSE(rig.s.slur_tool);
  EXPECT_EQ(rig.s.draft_patch, sharp) << "the change in hand is kept";
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kApplyBeforeSlurMessage));
}

}  // namespace
}  // namespace tolvarine::core
