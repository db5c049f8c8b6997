// The selected note of a LilyPond score moved by steps, given a typed
// pitch, and the patches the note commands hear.
#include "tolvarine/core/bar_fixer/note_moves.hpp"

#include <gtest/gtest.h>

#include "bar_fixer/score_rig.hpp"

namespace tolvarine::core {
namespace {

using bar_fixer_test::TapRig;
using patch_test::score;
namespace op = patch_operation;
namespace g = glyph_type;

// Steps add up in the draft, counted from the printed place, and the limit holds for their sum and
// not for a single call.
TEST(NoteMoves, AReadHeadStepsUpAndDownWithinItsLimits) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(2)));  // E
  step_selected_note(rig.s, rig.host, 1);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 1);
  step_selected_note(rig.s, rig.host, 1);
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 2);
  // The two staff steps are E to F, one semitone, and F to G, two more: 3 in all.
  EXPECT_EQ(rig.s.draft_patch->pitch_offset_semitones, 3) << "E up to G";
  // The sum is 2 - 2 = 0. With no stored move on this head there is nothing to undo either, so the
  // draft goes away altogether.
  step_selected_note(rig.s, rig.host, -2);
  EXPECT_FALSE(rig.s.draft_patch) << "back at its printed place, nothing to fix";
  EXPECT_FALSE(rig.s.restore_printed);

  // Fourteen steps, two octaves, are the most a read head may move. The next step is refused with
  // a message, and the copy taken here shows that the refusal changes nothing in the draft.
  step_selected_note(rig.s, rig.host, 14);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 14);
  const ScorePatch fourteen = *rig.s.draft_patch;
  step_selected_note(rig.s, rig.host, 1);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kMoveLimitMessage));
  EXPECT_EQ(rig.s.draft_patch, std::optional<ScorePatch>(fourteen)) << "the draft stays";
}

// A stored move counts as the starting point, so stepping back by as much ends at the printed
// place. Unlike a head without a stored move, this one keeps a draft of zero steps, because there
// is still a patch to take away.
TEST(NoteMoves, AStoredMoveIsUndoneByMovingBack) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ScorePatch up = rig.patch(1, {NoteEditKind::MoveHead, 2});
  rig.host.stored[up.patch_id] = up;
  // Two steps make one staff space, and y grows down the page, so the moved head is drawn one
  // space less in y. The tap finds it there, yet the selection names the printed centre, which is
  // what patches refer to.
  ASSERT_TRUE(rig.tap({rig.head(1).x, rig.head(1).y - rig.s_space}));  // where the stored move drew it
  EXPECT_EQ(rig.s.selected_note->head_center, rig.head(1));
  step_selected_note(rig.s, rig.host, -2);
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 0);
  EXPECT_TRUE(rig.s.restore_printed) << "applying it takes the stored move away";
}

// A placed note has a position on the staff that counts downwards, so moving up makes it smaller.
// It is held between -12 at the top and 20 at the bottom.
TEST(NoteMoves, APlacedNoteStaysWithinTheStaffsReach) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));
  choose_note_length(rig.s, 4, false);
  ASSERT_TRUE(rig.tap({(rig.head(1).x + rig.head(2).x) / 2, rig.head(1).y}));
  ASSERT_EQ(rig.s.edits.size(), 1u);
  const std::int32_t start = rig.s.edits[0].position;
  step_selected_note(rig.s, rig.host, 2);
  EXPECT_EQ(rig.s.edits[0].position, start - 2);
  // A step too large is cut to the limit and gives no message as long as the note still moves.
  // Only the next call, which starts at -12 and cannot move at all, sets the message.
  step_selected_note(rig.s, rig.host, 100);
  EXPECT_EQ(rig.s.edits[0].position, -12);
  EXPECT_FALSE(rig.s.status_message);
  step_selected_note(rig.s, rig.host, 1);
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kMoveLimitMessage));
  step_selected_note(rig.s, rig.host, -100);
  EXPECT_EQ(rig.s.edits[0].position, 20);

  // The drag starts at y 0.5 with the note at position 20, written here as -20 because a drag
  // counts upwards.
  rig.s.drag = {true, 0.5f, -20, rig.s_space};
  // Two spaces are four steps, so the note goes from 20 to 20 - 4 = 16.
  drag_selected_note(rig.s, rig.host, 0.5f - 2 * rig.s_space);  // two spaces up
  EXPECT_EQ(rig.s.edits[0].position, 16);
  rig.s.drag.step = 0;
  drag_selected_note(rig.s, rig.host, 0.1f);
  EXPECT_EQ(rig.s.edits[0].position, 16) << "a drag without a step length moves nothing";
}

// A typed pitch has two parts: the staff step says how far the head moves, and what the semitones
// then still lack is made up by an accidental. The note picked is E4, step 30 and pitch 64.
TEST(NoteMoves, ATypedPitchMovesTheHeadAndAddsItsAccidental) {
  ASSERT_FALSE(score().pages.empty());
  TapRig rig;
  const NoteTarget e = rig.pick(2);
  struct Case {
    std::int32_t step;
    std::uint8_t midi;
    std::int32_t moved;
    std::optional<std::size_t> sign;
  };
  // Step 31 is F4. At 65 the head's move is enough, while 66 needs a sharp as well. Step 30 with
  // 63 leaves the head where it is and adds a flat, and step 28 with 60 is C4, two steps down.
  for (const Case& c : {Case{31, 65, 1, std::nullopt}, Case{31, 66, 1, 0}, Case{30, 63, 0, 1}, Case{28, 60, -2, {}}}) {
    const auto patches = head_pitch_patches(rig.first, score().aspect, score().segments, e, c.step, c.midi, 64,
                                            "patch-p");
    ASSERT_TRUE(patches) << int{c.midi};
    EXPECT_EQ(moved_head_steps(patches->front()), c.moved) << int{c.midi};
    ASSERT_EQ(patches->size(), c.sign ? 2u : 1u) << int{c.midi};
    if (!c.sign) continue;
    // The head's patch comes first and the sign's last, with "+sign" after the shared id. The sign
    // has neither a head centre nor a mask; its box alone places it, wholly to the left of the
    // head.
    const ScorePatch& sign = patches->back();
    EXPECT_EQ(sign.patch_id, "patch-p+sign");
    EXPECT_EQ(sign.glyph_type.index(), *c.sign);
    EXPECT_TRUE(std::holds_alternative<op::ReplaceAccidental>(sign.operation));
    EXPECT_FALSE(sign.head_center || sign.mask);
    EXPECT_LT(sign.bounding_box.x + sign.bounding_box.width, e.box.left);
  }
  EXPECT_FALSE(head_pitch_patches(rig.first, score().aspect, score().segments, e, 46, 89, 64, "p"))
      << "25 semitones away";
}

// What is heard is the stored patches less those the session has taken over, with the draft put
// after them. The ids are set by hand so that the lists can be compared.
TEST(NoteMoves, TheNoteCommandsHearTheSessionsWorkOverTheStoredPatches) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ScorePatch moved = rig.patch(1, {NoteEditKind::MoveHead, 2});
  moved.patch_id = "patch-moved";
  ScorePatch note = rig.patch(0, {NoteEditKind::Accidental, 0});
  note.patch_id = "patch-note";
  // A stored note and its sign are two patches joined only by the "+sign" ending, and taking up
  // the note must hide both.
  ScorePatch sign = note;
  sign.patch_id = "patch-note+sign";
  ScorePatch other = rig.patch(0, {NoteEditKind::Fingering, 2});
  other.patch_id = "patch-other";
  // This patch belongs to another bar, so it has to stay through all the cases below that hide
  // patches of bar 1.
  other.bar_number = 2;
  for (const ScorePatch& p : {moved, note, sign, other}) rig.host.stored[p.patch_id] = p;
  auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& p : effective_patches(rig.s, rig.host)) out.push_back(p.patch_id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"patch-moved", "patch-note", "patch-note+sign", "patch-other"}));

  // An edit holding a stored id stands for that patch while it is worked on, so the stored form
  // must not sound as well.
  BarEdit retake;
  retake.stored_id = "patch-note";
  rig.s.edits.push_back(retake);
  ScorePatch back = rig.patch(1, {NoteEditKind::MoveHead, 0});
  back.patch_id = "patch-back";
  // This fix puts head 1 back by zero steps and is marked as discarded. It adds no patch of its
  // own to the list, but patch-moved stays hidden as long as it is staged.
  rig.s.staged_fixes.push_back({back, {}, true});
  EXPECT_EQ(ids(), (std::vector<std::string>{"patch-other"}))
      << "the note taken up goes with its sign, the discarded fix still hides the stored move";

  // With the edits and staged fixes gone, the stored patches of bar 1 would all be heard again, so
  // what hides them next can only be the comparison with the print.
  rig.s.edits.clear();
  rig.s.staged_fixes.clear();
  rig.s.draft_patch = rig.patch(3, {NoteEditKind::Accidental, 1});
  rig.s.draft_patch->patch_id = "patch-draft";
  rig.s.selected_bar = BarLocation{0, rig.measure, 0, 1};
  // The draft on head 3 is left out as well, since it too belongs to the selected bar. It comes
  // back, last in the list, once the comparison ends.
  rig.s.comparing_printed = true;
  EXPECT_EQ(ids(), (std::vector<std::string>{"patch-other"})) << "the bar as printed has none of its patches";
  rig.s.comparing_printed = false;
  EXPECT_EQ(ids().back(), "patch-draft");
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

// A pitch is a MIDI number and a staff step, the step being 7 times the octave plus the letter's
// place from C: Bb5 is 5 * 7 + 6 = 41. The accidental changes the number only, so C4 and C#4 share
// step 28.
TEST(TypedPitch, NamesWithAndWithoutOctaves) {
  struct Case {
    const char* text;
    // The sounding pitch matters only when the name has no octave. C4 stays 60 although 70 lies
    // nearer to C5.
    std::uint8_t current;
    std::optional<TypedPitch> pitch;
  };
  // Without an octave the nearest note of that name is taken, and the lower of two as near: from
  // 66, C is 60 and not 72. Names begin with a capital, the accidental stands before the octave,
  // and the result must lie within 0 to 127, which Cb-1 at -1 does not.
  const Case cases[] = {
      {"C4", 70, TypedPitch{60, 28}},
      {"Bb5", 60, TypedPitch{82, 41}},
      {"B\u266D5", 60, TypedPitch{82, 41}},
      {"Sib5", 60, TypedPitch{82, 41}},
      {" C#4 ", 60, TypedPitch{61, 28}},
      {"C\u266E4", 60, TypedPitch{60, 28}},
      {"C", 66, TypedPitch{60, 28}},
      {"G", 66, TypedPitch{67, 32}},
      {"Do-1", 60, TypedPitch{0, -7}},
      {"bb5", 60, std::nullopt},
      {"B5x", 60, std::nullopt},
      {"sol4", 60, std::nullopt},
      {"H4", 60, std::nullopt},
      {"", 60, std::nullopt},
      {"G9#", 60, std::nullopt},
      {"G10", 60, std::nullopt},
      {"Cb-1", 60, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_pitch_name(c.text, c.current), c.pitch) << c.text;
}

// One typed name becomes a head move in draft_patch and its accidental in draft_patches. A name
// that cannot be read and a pitch out of reach give different messages, and a later success clears
// the message.
TEST(TypedPitch, ATypedPitchIsDraftedOnTheSelectedHead) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(2)));  // E4
  EXPECT_FALSE(set_selected_note_pitch(rig.s, rig.host, "e4"));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kPitchFormatMessage));
  // F#4 lies one staff step above E4, and the sharp supplies the semitone that the move to F does
  // not.
  ASSERT_TRUE(set_selected_note_pitch(rig.s, rig.host, "F#4"));
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_EQ(moved_head_steps(*rig.s.draft_patch), 1);
  ASSERT_EQ(rig.s.draft_patches.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<g::Sharp>(rig.s.draft_patches[0].glyph_type));
  EXPECT_FALSE(rig.s.status_message);
  const ScorePatch drafted = *rig.s.draft_patch;
  EXPECT_FALSE(set_selected_note_pitch(rig.s, rig.host, "F6")) << "25 semitones away";
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kMoveLimitMessage));
  EXPECT_EQ(rig.s.draft_patch, std::optional<ScorePatch>(drafted)) << "the draft is kept";
}

// A length that is no length at all is refused, whereas one that overfills the bar is drafted with
// a warning, leaving the choice to the user.
TEST(NoteLengths, ANewLengthIsDraftedAndAnOverrunSaidAloud) {
  TapRig rig;
  ASSERT_FALSE(score().pages.empty());
  ASSERT_TRUE(rig.tap(rig.head(1)));  // D, a quarter
  EXPECT_FALSE(set_selected_note_length(rig.s, rig.host, 0, 1));
  ASSERT_TRUE(set_selected_note_length(rig.s, rig.host, 1, 8));
  ASSERT_TRUE(rig.s.draft_patch);
  EXPECT_EQ(std::get<op::SetLength>(rig.s.draft_patch->operation).dur, (Frac{1, 8}));
  EXPECT_EQ(rig.s.draft_patch->head_center, std::optional<Point>(rig.head(1)));
  EXPECT_FALSE(rig.s.restore_printed);
  EXPECT_FALSE(rig.s.status_message);
  // The printed length is accepted like any other, but restore_printed marks the draft as a return
  // to the print and not as a new change.
  ASSERT_TRUE(set_selected_note_length(rig.s, rig.host, 1, 4));
  EXPECT_TRUE(rig.s.restore_printed) << "its own length: applying drops the stored change";
  ASSERT_TRUE(set_selected_note_length(rig.s, rig.host, 1, 2));
  EXPECT_EQ(rig.s.status_message, std::optional<std::string>(kOverrunMessage));
  EXPECT_TRUE(rig.s.draft_patch) << "the draft is made all the same";
  // In view mode the same call that worked above is turned down, so the mode is checked by the
  // command itself.
  set_view_mode(rig.s, true);
  EXPECT_FALSE(set_selected_note_length(rig.s, rig.host, 1, 8));
}

}  // namespace
}  // namespace tolvarine::core
