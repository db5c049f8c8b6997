// The note tools on what is selected in a LilyPond score: the draft they
// make of a read note, a whole note erased with its marks, the newest placed
// note, and the drafted slur.
#include "tolvarine/core/bar_fixer/editing.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/score_rig.hpp"
#include "tolvarine/core/bar_fixer/placing.hpp"
#include "tolvarine/core/bar_fixer/slur_tool.hpp"
#include "tolvarine/core/patch_engine/whole_note.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;
namespace g = glyph_type;

// Each tool choice is worked out from the note as read, not from the draft before it. So the flat
// stands alone with an offset of -1, with no sharp left under it and no extra parts in
// draft_patches.
TEST(EditingTheSelection, ANewToolChoiceReplacesTheDraft) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(3)));
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Accidental, 0});
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<g::Sharp>(rig.s.draft_patch->glyph_type));
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Accidental, 1});
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<g::Flat>(rig.s.draft_patch->glyph_type));
  EXPECT_EQ(rig.s.draft_patch->pitch_offset_semitones, -1);
  EXPECT_TRUE(rig.s.draft_patches.empty());
  EXPECT_FALSE(rig.s.status_message);

  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Fingering, 12});
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kDoesNotFitMessage));
  EXPECT_FALSE(rig.s.draft_patch) << "a tool that does not fit leaves no draft";

  // A picked sign erased alone keeps its head.
  NoteTarget sign = rig.pick(3);
  // The picked head is turned by hand into its sign: a sharp whose box runs from 0.02 to 0.01 left
  // of the head's centre. head_center is still the head's own, so only the accidental field and
  // the box tell the tools that the sign is meant.
  sign.accidental = 0;
  sign.box = {sign.head_center.x - 0.02f, sign.head_center.y - 0.01f, sign.head_center.x - 0.01f,
              sign.head_center.y + 0.01f};
  rig.s.selected_note = sign;
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Erase, 0});
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<g::Sharp>(rig.s.draft_patch->glyph_type));
  EXPECT_TRUE(rig.s.draft_patches.empty());
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::NoteHead, 5});
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kDoesNotFitMessage));
}

// Erase works in layers: a drafted slur is dropped before the selected note is touched, so it
// takes two calls here to reach the head.
TEST(EditingTheSelection, ErasingANoteTakesItsMarksAlong) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(2)));
  EXPECT_FALSE(check_state_kind6(rig.s));
  // The tap above has to come first, because it sets the selected_bar that is dereferenced here.
  // The slur runs from head 0 to head 3 while head 2 stays selected.
  ASSERT_TRUE(draft_slur(rig.s, rig.host, *rig.s.selected_bar, rig.head(0), rig.head(3), true));
  EXPECT_TRUE(check_state_kind6(rig.s)) << "a drafted slur offers Flip";
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Erase, 0});
  EXPECT_FALSE(rig.s.draft_patch) << "the drafted slur goes first";
  EXPECT_FALSE(rig.s.slur_tool);

  // With no slur left in draft, the same call now erases the note that was selected all along.
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Erase, 0});
  ASSERT_TRUE(rig.s.draft_patch);
  const ScorePatch& head = *rig.s.draft_patch;
  EXPECT_TRUE(std::holds_alternative<op::WhiteoutErase>(head.operation));
  EXPECT_FALSE(check_state_kind6(rig.s));
  EXPECT_TRUE(std::holds_alternative<g::NoteHeadBlack>(head.glyph_type));
  EXPECT_EQ(head.head_center, std::optional<Point>(rig.head(2)));
  ASSERT_FALSE(rig.s.draft_patches.empty()) << "the stem goes with the head";
  // The parts are numbered from 0 after the head's id, as in "+part0" and "+part1", so they can be
  // traced back to the head they belong to. Only the head's own patch carries a head_center; a
  // part is described by its mask.
  for (std::size_t i = 0; i < rig.s.draft_patches.size(); ++i) {
    const ScorePatch& part = rig.s.draft_patches[i];
    EXPECT_EQ(part.patch_id, head.patch_id + "+part" + std::to_string(i));
    EXPECT_TRUE(part.mask);
    EXPECT_FALSE(part.head_center);
  }
}

// While notes are being placed, the last entry of edits takes the place of the selected note, and
// the read head tapped at the start is left alone.
TEST(EditingTheSelection, WhilePlacingTheToolsActOnTheNewestNote) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  // Choosing a length starts the placing, so the two taps after it add notes to edits where the
  // earlier tap selected a head.
  choose_note_length(rig.s, 8, false);
  // Both places lie midway between two read heads, at the height of head 1, so that each tap means
  // a new note and not one already printed.
  const Point a{(rig.head(0).x + rig.head(1).x) / 2, rig.head(1).y};
  const Point b{(rig.head(2).x + rig.head(3).x) / 2, rig.head(1).y};
  ASSERT_TRUE(rig.tap(a));
  ASSERT_TRUE(rig.tap(b));
  ASSERT_EQ(rig.s.edits.size(), 2u);
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Accidental, 1});
  EXPECT_FALSE(rig.s.edits[0].has_alteration);
  EXPECT_TRUE(rig.s.edits[1].has_alteration);
  EXPECT_EQ(rig.s.edits[1].alteration, -1);
  // The accidental of a placed note is drawn by a patch of its own whose id ends in "+sign". It is
  // searched for because its place among the draft patches is not fixed by this test.
  EXPECT_TRUE(std::any_of(rig.s.draft_patches.begin(), rig.s.draft_patches.end(), [](const ScorePatch& p) {
    return p.patch_id.ends_with("+sign");
  })) << "its flat is drawn";

  // The flat given above is still in the edit when it becomes a rest. The sharp must therefore
  // leave alteration at -1; a value of 1 would show that the tool had worked on a rest.
  rig.s.edits[1].rest = true;
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Accidental, 0});
  EXPECT_EQ(rig.s.edits[1].alteration, -1) << "a rest takes no accidental";
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::MoveHead, 1});
  EXPECT_EQ(rig.s.edits.size(), 2u) << "other tools wait";
  // Erasing takes away the newest edit only, and draft_patch must then follow the one that remains
  // rather than keep the erased note.
  apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Erase, 0});
  ASSERT_EQ(rig.s.edits.size(), 1u);
  EXPECT_EQ(rig.s.draft_patch->patch_id, rig.s.edits[0].patch_id);
}

// An edit that took up a stored patch points to it through stored_id. Erasing it removes the edit
// in both modes, but the stored patch, the store count and the undo entry change only when the
// document may be written.
TEST(EditingTheSelection, ErasingAStoredPlacedNoteIsOneStepOfTheDocument) {
  for (const bool read_only : {false, true}) {
    TapRig rig;
    ASSERT_FALSE(score().pages.empty());
    rig.s.open = true;
    rig.s.read_only = read_only;
    ScorePatch stored;
    stored.patch_id = "patch-stored";
    rig.host.stored[stored.patch_id] = stored;
    BarEdit e;
    // The edit's own id differs from the stored one, so the stored patch can be found only through
    // stored_id.
    e.patch_id = "patch-x";
    e.stored_id = stored.patch_id;
    rig.s.edits.push_back(e);
    apply_edit_to_selection(rig.s, rig.host, {NoteEditKind::Erase, 0});
    EXPECT_TRUE(rig.s.edits.empty());
    EXPECT_EQ(rig.host.stored.contains("patch-stored"), read_only) << read_only;
    EXPECT_EQ(rig.host.stores, read_only ? 0 : 1);
    // The check for an empty stack comes first because a read-only erase may leave no undo entry,
    // and back() on an empty stack is undefined.
    EXPECT_EQ(!rig.s.undo_stack.empty() && rig.s.undo_stack.back().document_changed, !read_only);
  }
}

// The whole text has to be a number, with a leading plus allowed: "2a" gives 0 although it starts
// with a digit. A number above 9 comes down to 9, as "12" shows, and 0 stands for no digit.
TEST(EditingTheSelection, AFingeringsTextGivesItsDigit) {
  struct Case {
    const char* text;
    std::uint8_t digit;
  };
  for (const Case& c : {Case{"3", 3}, Case{"12", 9}, Case{"+2", 2}, Case{"-", 0}, Case{"a", 0}, Case{"", 0},
                        Case{"+", 0}, Case{"2a", 0}, Case{"0", 0}})
    EXPECT_EQ(fingering_digit(c.text), c.digit) << c.text;
}

}  // namespace
}  // namespace tolvarine::core
