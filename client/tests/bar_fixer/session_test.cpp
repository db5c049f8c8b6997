// The bar fixer session over a LilyPond score's reading through the
// application as its host: a new session, reloads, page geometry, the
// history's steps, applying and deleting patches, and the rules that compare
// patches and read back stored inserts.
#include "rig.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using core::BarFixerSession;
namespace op = core::patch_operation;

// The patch is stored through the host before the session has recorded anything of its own, so the
// undo finds no session step and has to reach the document's history.
TEST(BarFixerSession, UndoOnANewSessionGoesStraightToTheMarkupDocument) {
  Rig rig;
  rig.host.store_patches({}, std::vector{head_patch("patch-a")});
  core::bar_fixer_undo_redo(rig.session(), rig.host, true);
  EXPECT_TRUE(rig.stored_ids().empty());
  // An undo that reached the document still leaves an entry on the session's redo stack, though no
  // session step was taken back. The redo below moves forward again from it.
  EXPECT_EQ(rig.session().redo_stack.size(), 1u);
  core::bar_fixer_undo_redo(rig.session(), rig.host, false);
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"});
  // With nothing left either way the session stays as it was.
  core::bar_fixer_undo_redo(rig.session(), rig.host, false);
  // The first redo moved its entry back to the undo stack. The second finds nothing to redo in the
  // session or the document and must neither push nor pop, so the count stays at one.
  EXPECT_EQ(rig.session().undo_stack.size(), 1u);
  EXPECT_TRUE(rig.session().redo_stack.empty());
}

// A reload decides by the identity of the shared reading, not by its contents. The same pointer
// keeps the user's work, another pointer drops it, and a null one leaves the session alone.
TEST(BarFixerSession, AReloadTakesUpTheScoresReadingAndANewReadingDropsTheWork) {
  Rig rig;
  auto& s = rig.session();
  ASSERT_FALSE(score_reading()->pages.empty());
  EXPECT_EQ(core::bar_fixer_reload_page(s, rig.host), score_reading());
  EXPECT_EQ(s.document_kind, 0) << "the score has notation";
  EXPECT_EQ(s.bar_table, score_reader::number_bars(score_reading()->pages));
  EXPECT_GT(s.bar_table.bar_count, 2u);

  // One piece of each kind of work goes in: a selection, an edit, an undo step and a page's
  // geometry. Both outcomes of a reload can then be checked on all four.
  s.selected_bar = core::BarLocation{0, 0, 0, 1};
  s.edits.push_back(placed("patch-e"));
  s.undo_stack.push_back({});
  ASSERT_TRUE(core::ensure_page_geometry(s, rig.host, 0));
  core::bar_fixer_reload_page(s, rig.host);
  EXPECT_TRUE(s.selected_bar && s.edits.size() == 1 && s.undo_stack.size() == 1 && s.page_geometry.size() == 1)
      << "the same reading keeps the edits";

  // The copy holds equal pages at a new address, so a comparison by value would miss the change.
  // Edits and undo steps refer to places in the old reading and are dropped with it.
  rig.state.document.reading = std::make_shared<const score_reader::Carried>(*score_reading());
  core::bar_fixer_reload_page(s, rig.host);
  EXPECT_EQ(s.reading, rig.state.document.reading) << "an equal copy is another reading";
  EXPECT_TRUE(!s.selected_bar && s.edits.empty() && s.undo_stack.empty() && s.page_geometry.empty());

  // The reload hands back the host's null reading, but the session goes on holding the one it took
  // up before.
  rig.state.document.reading.reset();
  EXPECT_EQ(core::bar_fixer_reload_page(s, rig.host), nullptr);
  EXPECT_TRUE(s.reading) << "without a reading nothing changes";
}

TEST(BarFixerSession, TheDocumentKindIsUnknownWithoutAPdfThatOpens) {
  struct Case {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::uint8_t kind;
  };
  // Rig starts out with the real score's bytes, so each case swaps them and then reloads. The
  // first case has no PDF at all; the second has the opening characters of one and nothing that
  // can be opened.
  for (const Case& c : {Case{std::nullopt, 255}, Case{std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}, 255}}) {
    Rig rig;
    rig.state.document.pdf_bytes = c.bytes;
    core::bar_fixer_reload_page(rig.session(), rig.host);
    EXPECT_EQ(rig.session().document_kind, c.kind);
  }
}

TEST(BarFixerSession, APageIsReadFromThePdfOnceAndAMissingPageIsNotKept) {
  Rig rig;
  auto& s = rig.session();
  // An aspect of 1 is the fallback for a page whose geometry is not held, so callers get a usable
  // number before ensure_page_geometry has succeeded.
  EXPECT_EQ(core::page_aspect(s, 0), 1.0f) << "a page not read";
  ASSERT_TRUE(core::ensure_page_geometry(s, rig.host, 0));
  const float aspect = core::page_aspect(s, 0);
  // The aspect is width over height: 595 / 842 is about 0.707, and the tolerance leaves room for
  // rounding in the page size.
  EXPECT_NEAR(aspect, 595.0f / 842.0f, 0.01f) << "LilyPond's A4 page";
  // With the bytes gone, success for page 0 can come only from the geometry already held, while
  // page 1 would need the file.
  rig.state.document.pdf_bytes.reset();
  EXPECT_TRUE(core::ensure_page_geometry(s, rig.host, 0)) << "kept, not read again";
  EXPECT_FALSE(core::ensure_page_geometry(s, rig.host, 1)) << "no PDF";
  rig.state.document.pdf_bytes = score_bytes();
  // Pages count from 0, so 7 lies past the last index, 2. The failed read adds no entry, which is
  // why the size checked next is still 1.
  EXPECT_FALSE(core::ensure_page_geometry(s, rig.host, 7)) << "the file has three pages";
  EXPECT_EQ(s.page_geometry.size(), 1u);
}

TEST(BarFixerSession, CommitsRecordOneStepPerChangeAndNoneDuringADrag) {
  Rig rig;
  auto& s = rig.session();
  // The first commit has nothing to compare with, so it takes the baseline in last_snapshot and
  // pushes no undo step. Later commits are measured against that baseline.
  core::commit_bar_fixer_edit(s);
  ASSERT_TRUE(s.last_snapshot);
  // The selection and the placing settings alone make no step.
  s.selected_bar = core::BarLocation{0, 1, 0, 2};
  s.placing_notes = true;
  s.dotted = true;
  core::commit_bar_fixer_edit(s);
  EXPECT_TRUE(s.undo_stack.empty());
  // A slur tool waiting for its first note is no change either.
  s.slur_tool = core::SlurTool{};
  core::commit_bar_fixer_edit(s);
  EXPECT_TRUE(s.undo_stack.empty());
  // A draft that differs only in its id is the same step.
  s.draft_patch = head_patch("patch-1");
  // This is the first change that counts. The step pushed is the state before it, without a draft,
  // and the snapshot now holds patch-1.
  core::commit_bar_fixer_edit(s);
  ASSERT_EQ(s.undo_stack.size(), 1u);
  s.draft_patch = head_patch("patch-2");
  // No step is pushed, but the snapshot is still refreshed to patch-2. The undo further down
  // relies on this when it expects that id and not patch-1.
  core::commit_bar_fixer_edit(s);
  EXPECT_EQ(s.undo_stack.size(), 1u);
  // During a drag nothing is recorded; the commit after it records one step.
  s.drag.active = true;
  s.draft_patch = head_patch("patch-3", 0.5f);
  core::commit_bar_fixer_edit(s);
  EXPECT_EQ(s.undo_stack.size(), 1u);
  s.drag.active = false;
  // Now the draft at 0.5 is compared with the snapshot at 0.3, taken before the drag, so the whole
  // drag becomes one step however many commits ran during it.
  core::commit_bar_fixer_edit(s);
  EXPECT_EQ(s.undo_stack.size(), 2u);
  // Closed, the bar fixer records nothing.
  s.open = false;
  // The draft is cleared while nothing is being recorded, so the live state now differs from the
  // last snapshot. The first undo below has to deal with that difference.
  s.draft_patch.reset();
  core::commit_bar_fixer_edit(s);
  EXPECT_EQ(s.undo_stack.size(), 2u);
  s.open = true;

  // Undo restores the selection and placing settings with their step.
  s.comparing_printed = true;
  // The unrecorded clearing counts as a step of its own, so this undo brings back the draft at
  // 0.5. That is why three undos are needed to empty a stack that held two entries.
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_FALSE(s.comparing_printed) << "undo leaves the printed view";
  ASSERT_TRUE(s.draft_patch);
  EXPECT_EQ(s.draft_patch->bounding_box.x, 0.5f);
  s.selected_bar.reset();
  s.placing_notes = s.dotted = false;
  core::bar_fixer_undo_redo(s, rig.host, true);
  ASSERT_TRUE(s.draft_patch);
  EXPECT_EQ(s.draft_patch->patch_id, "patch-2") << "the newest state of a step is kept";
  // All three values were set before the patch-2 draft was committed, so they travel in that
  // snapshot even though they never make a step themselves.
  EXPECT_TRUE(s.selected_bar && s.placing_notes && s.dotted) << "the selection comes back with its step";
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_FALSE(s.draft_patch);
  EXPECT_EQ(s.undo_stack.size(), 0u);
  // Redo starts with the step undone last. The undos went from 0.5 to patch-2 to no draft, so one
  // redo leads back to patch-2.
  core::bar_fixer_undo_redo(s, rig.host, false);
  ASSERT_TRUE(s.draft_patch);
  EXPECT_EQ(s.draft_patch->patch_id, "patch-2");
  EXPECT_TRUE(rig.stored_ids().empty()) << "the document was never asked";
}

TEST(BarFixerSession, ApplyingStoresTheFixAsOneDocumentStepAndStartsTheHistoryAgain) {
  Rig rig;
  auto& s = rig.session();
  core::bar_fixer_reload_page(s, rig.host);
  // A baseline without a draft is needed here, so that the commit after the draft is set pushes
  // exactly the one step checked below.
  core::commit_bar_fixer_edit(s);
  EXPECT_FALSE(core::apply_staged_fixes(s, rig.host)) << "nothing to apply";

  // A fix can consist of several patches: draft_patch is the main one and draft_patches its
  // companions. They are stored together, the main one first.
  auto main = head_patch("patch-m"), dot = head_patch("patch-m+dot", 0.31f);
  s.draft_patch = main;
  s.draft_patches = {dot};
  core::commit_bar_fixer_edit(s);
  // A refused apply must cost the user nothing: the draft and its undo step stay, the document is
  // untouched, and the message says why.
  s.read_only = true;
  EXPECT_FALSE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(s.status_message, core::kReadOnlyMessage);
  EXPECT_TRUE(s.draft_patch && rig.stored_ids().empty() && s.undo_stack.size() == 1);

  s.read_only = false;
  ASSERT_TRUE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-m", "patch-m+dot"}));
  EXPECT_TRUE(!s.draft_patch && s.draft_patches.empty() && s.staged_fixes.empty() && !s.status_message);
  // After an apply the session's steps are gone and a new baseline is taken. With the stack empty,
  // the next undo goes to the document, which holds the apply as a step.
  EXPECT_TRUE(s.undo_stack.empty() && s.redo_stack.empty() && s.last_snapshot);

  // The same head fixed again replaces the stored fix.
  auto again = head_patch("patch-n");
  // The glyph differs but the box is the same, so by same_target this is the same head and patch-m
  // gives way. The dot sits at 0.31, another target, and stays; the new patch is appended after
  // it.
  again.glyph_type = core::glyph_type::NoteHeadHalf{};
  s.draft_patch = again;
  ASSERT_TRUE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-m+dot", "patch-n"}));

  // Restoring the printed head removes the stored fix and writes nothing.
  s.draft_patch = head_patch("patch-o");
  // With this flag the draft serves only to name the target. Patch-n, over the same box, is
  // removed, and patch-o itself is never stored. The flag is used up by the apply, so the next fix
  // is stored normally.
  s.restore_printed = true;
  ASSERT_TRUE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-m+dot"});
  EXPECT_FALSE(s.restore_printed);

  // Each apply is one step of the document, walked from the session.
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-m+dot", "patch-n"}));
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-m", "patch-m+dot"}));
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_TRUE(rig.stored_ids().empty());
}

TEST(BarFixerSession, AFixForABarTheReadingNoLongerHasIsReportedAndNotApplied) {
  Rig rig;
  auto& s = rig.session();
  const std::size_t measures = score_reading()->pages[0].measures.size();
  auto gone = head_patch("patch-gone");
  // Measures are indexed from 0, so their count is the first index that is out of range, the
  // tightest case for the bounds check.
  gone.measure_index = measures;
  s.draft_patch = gone;
  EXPECT_FALSE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(s.status_message, core::kBarGoneMessage);
  EXPECT_TRUE(rig.stored_ids().empty());
  EXPECT_TRUE(s.staged_fixes.empty()) << "not kept to fail again";

  // Beside a sound fix, only the sound one is written.
  s.staged_fixes.push_back({gone, {}, false});
  s.draft_patch = head_patch("patch-ok");
  auto off_page = head_patch("patch-page");
  // The page count serves as the first invalid page index, so the two bad fixes fail for different
  // reasons: one on its measure, the other on its page.
  off_page.page_index = static_cast<std::uint16_t>(score_reading()->pages.size());
  s.staged_fixes.push_back({off_page, {}, false});
  ASSERT_TRUE(core::apply_staged_fixes(s, rig.host));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-ok"});
  // A true result means that something was stored, not that everything was. The message is set as
  // well, so the dropped fixes do not go unnoticed.
  EXPECT_EQ(s.status_message, core::kBarGoneMessage);
}

TEST(BarFixerSession, UndoingADeleteBringsThePatchAndTheSessionBackAndRedoRemovesItAgain) {
  Rig rig;
  auto& s = rig.session();
  rig.host.store_patches({}, std::vector{head_patch("patch-a"), head_patch("patch-b", 0.5f)});
  core::commit_bar_fixer_edit(s);
  // The selection is set after the baseline commit. Undo can bring it back only if the step takes
  // the session as it stands at the delete, not as last committed.
  s.selected_bar = core::BarLocation{0, 0, 0, 1};
  EXPECT_FALSE(core::delete_stored_patch(s, rig.host, "patch-z")) << "no such patch";
  s.read_only = true;
  EXPECT_FALSE(core::delete_stored_patch(s, rig.host, "patch-a"));
  s.read_only = false;
  ASSERT_TRUE(core::delete_stored_patch(s, rig.host, "patch-a"));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-b"});
  // Neither the unknown id nor the read-only attempt left a step; the single entry belongs to the
  // delete that succeeded.
  ASSERT_EQ(s.undo_stack.size(), 1u);
  // This mark tells undo and redo that the step also changed the document, so the stored patches
  // must be walked together with the session state.
  EXPECT_TRUE(s.undo_stack.back().document_changed);

  s.selected_bar.reset();
  core::bar_fixer_undo_redo(s, rig.host, true);
  EXPECT_EQ(rig.stored_ids(), (std::vector<std::string>{"patch-a", "patch-b"}));
  EXPECT_TRUE(s.selected_bar) << "the state of before the delete";
  core::bar_fixer_undo_redo(s, rig.host, false);
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-b"});
}

TEST(BarFixerSession, AnUndoneDocumentStepDropsTheEditsOfPatchesNoLongerStored) {
  Rig rig;
  auto& s = rig.session();
  rig.host.store_patches({}, std::vector{head_patch("patch-a")});
  // The first edit was taken from stored patch-a and the second is newly placed. The undo removes
  // patch-a from the document, which leaves the first edit with nothing to stand for.
  s.edits = {placed("patch-1", "patch-a"), placed("patch-2")};
  core::bar_fixer_undo_redo(s, rig.host, true);
  ASSERT_EQ(s.edits.size(), 1u);
  EXPECT_EQ(s.edits[0].patch_id, "patch-2") << "an edit without a stored patch stays";
}

TEST(BarFixerSession, PlacingSwitchesAndTheView) {
  BarFixerSession s = core::new_bar_fixer_session();
  s.slur_tool = core::SlurTool{};
  s.slur_tool->step = 1;
  s.draft_patch = head_patch("patch-1");
  // Starting to place notes ends whatever else was under way: the half-finished slur and the draft
  // are both discarded.
  core::choose_note_length(s, 8, false);
  EXPECT_TRUE(s.placing_notes && s.note_value == 8 && !s.rest_mode && !s.slur_tool && !s.draft_patch);
  core::choose_note_length(s, 8, true);
  EXPECT_TRUE(s.placing_notes && s.rest_mode) << "rests of that length now";
  // Placing is switched off only when length and rest mode both match the current choice. The call
  // before had the same length but another mode, so it switched to rests.
  core::choose_note_length(s, 8, true);
  EXPECT_FALSE(s.placing_notes || s.rest_mode) << "the same choice again switches placing off";

  s.edits = {placed("patch-e")};
  s.edits[0].has_alteration = true;
  s.edits[0].alteration = 1;
  // Placing is off at this point, so the choice switches it on, and it also reshapes the newest
  // edit. A rest has no pitch to alter, hence the accidental goes.
  core::choose_note_length(s, 16, true);
  EXPECT_EQ(s.edits.back().value, 16u);
  EXPECT_TRUE(s.edits.back().rest);
  EXPECT_FALSE(s.edits.back().has_alteration) << "a note become a rest loses its accidental";
  core::toggle_dotted(s);
  EXPECT_TRUE(s.dotted && s.edits.back().dotted);

  s.status_message = "x";
  // The session is already in this view, so the call returns without clearing anything. A real
  // switch, below, ends placing, the message and the drag.
  core::set_view_mode(s, false);
  EXPECT_TRUE(s.placing_notes && s.status_message) << "the same view changes nothing";
  s.drag.active = true;
  core::set_view_mode(s, true);
  EXPECT_TRUE(s.comparing_printed && !s.placing_notes && !s.rest_mode && !s.status_message && !s.drag.active);
}

TEST(BarFixerSession, SameTarget) {
  auto length = [](std::optional<core::Point> head, std::uint32_t den) {
    core::ScorePatch p = head_patch("patch-l");
    p.operation = op::SetLength{{1, den}};
    p.head_center = head;
    return p;
  };
  auto note = [](std::uint8_t midi, float x) {
    core::ScorePatch p = head_patch("patch-i", x);
    p.operation = op::InsertNote{midi, {0, 1}, {1, 4}};
    return p;
  };
  auto other_page = head_patch("patch-p");
  other_page.page_index = 1;
  auto other_glyph = head_patch("patch-g");
  other_glyph.glyph_type = core::glyph_type::Sharp{};
  auto other_box = head_patch("patch-x", 0.7f);
  // The head center is set back to the common one while the box stays at 0.7. For a replaced glyph
  // an equal center is therefore not enough; the box decides.
  other_box.head_center = head_patch("").head_center;
  struct Case {
    core::ScorePatch a, b;
    bool same;
  };
  // What identifies a target depends on the operation: the box for a replaced glyph, the head
  // center for a length, with two missing centers matching, and the pitch for inserts at one spot.
  // Different operations never match here.
  const Case cases[] = {
      {head_patch("1"), other_glyph, true},  // another glyph over the same box
      {head_patch("1"), other_box, false},
      {head_patch("1"), other_page, false},
      {length(core::Point{0.3f, 0.2f}, 4), length(core::Point{0.3f, 0.2f}, 8), true},
      {length(std::nullopt, 4), length(std::nullopt, 2), true},
      {length(core::Point{0.3f, 0.2f}, 4), length(std::nullopt, 4), false},
      {note(60, 0.3f), note(60, 0.3f), true},
      {note(60, 0.3f), note(62, 0.3f), false},
      {note(60, 0.3f), head_patch("1"), false},
  };
  // Each pair is tried both ways round, since the answer must not depend on which patch is stored
  // and which is new.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(core::same_target(cases[i].a, cases[i].b), cases[i].same) << "case " << i;
    EXPECT_EQ(core::same_target(cases[i].b, cases[i].a), cases[i].same) << "case " << i;
  }
}

TEST(BarFixerSession, NoteStepsOfAMovedHead) {
  const core::Point head{0.3f, 0.204f};
  auto moved = [&](std::string id, float origin_y) {
    core::ScorePatch p = head_patch(std::move(id));
    p.glyph_origin.y = origin_y;
    return p;
  };
  BarFixerSession s = core::new_bar_fixer_session();
  // One step is half a staff space, 0.004, and up is positive because y grows downwards. These
  // three patches stand for moves of 2, 0 and 1 steps, oldest first.
  const std::vector<core::ScorePatch> stored{moved("patch-1", 0.204f - 0.008f), moved("patch-2", 0.204f),
                                             moved("patch-3", 0.204f - 0.004f)};
  EXPECT_EQ(core::note_step(s, {}, head, 0), (core::NoteStep{true, 0}));
  EXPECT_EQ(core::note_step(s, stored, head, 0), (core::NoteStep{true, 1})) << "the newest move that is not 0";
  EXPECT_EQ(core::note_step(s, stored, {head.x + 0.00005f, head.y}, 0), (core::NoteStep{true, 0}))
      << "stored heads match exactly";
  // An origin 0.012 lower is -3 steps. Adding the 2 asked for gives the -1 expected below.
  s.draft_patch = moved("patch-d", 0.204f + 0.012f);
  EXPECT_EQ(core::note_step(s, stored, {head.x + 0.00005f, head.y}, 2), (core::NoteStep{true, -1}))
      << "the draft first, within 1e-4";
  // The limit applies to the total, not to the request: 16 - 3 = 13 is accepted, while the smaller
  // request of -12 gives -15 and is refused.
  EXPECT_EQ(core::note_step(s, stored, head, 16), (core::NoteStep{true, 13}));
  EXPECT_EQ(core::note_step(s, stored, head, -12), (core::NoteStep{false, -15}));
}

TEST(BarFixerSession, AStoredInsertComesBackAsAnEditOnlyWhileItsBarIsInTheReading) {
  const auto reading = score_reading();
  ASSERT_GT(reading->pages[0].measures.size(), 1u);
  core::ScorePatch insert = head_patch("patch-i");
  insert.measure_index = 1;
  insert.bar_number = 2;
  insert.staff_top = 0.18f;
  insert.staff_space = 0.008f;
  // The position counts half staff spaces down from the top line, so 3 * 0.004 below staff_top
  // must come back as position 3.
  insert.head_center = core::Point{0.4f, 0.18f + 3 * 0.004f};
  // The onset 2/8 comes back reduced to 1/4. The length 3/16 is an eighth and a half, so it is
  // read as value 8 with a dot.
  insert.operation = op::InsertNote{67, {2, 8}, {3, 16}};
  // The accidental is not part of the insert operation; it is a companion patch in the stored
  // list. Its flat becomes an alteration of -1.
  core::ScorePatch sign = head_patch("patch-i+sign");
  sign.glyph_type = core::glyph_type::Flat{};
  const std::vector<core::ScorePatch> stored{insert, sign};

  auto edit = core::edit_from_stored_insert(*reading, insert, "patch-new", stored);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->patch_id, "patch-new");
  EXPECT_EQ(edit->stored_id, "patch-i");
  EXPECT_EQ(edit->staff, reading->pages[0].measures[1].staff);
  EXPECT_EQ(edit->bar, 2u);
  EXPECT_EQ(edit->onset, (score_reader::Frac{1, 4}));
  EXPECT_EQ(edit->position, 3);
  EXPECT_TRUE(edit->dotted);
  EXPECT_EQ(edit->value, 8u);
  EXPECT_TRUE(edit->has_alteration);
  EXPECT_EQ(edit->alteration, -1);
  EXPECT_FALSE(edit->rest);

  auto rest = insert;
  rest.operation = op::InsertRest{{0, 1}, {1, 2}};
  edit = core::edit_from_stored_insert(*reading, rest, "patch-r", {rest});
  ASSERT_TRUE(edit);
  EXPECT_TRUE(edit->rest && !edit->dotted && !edit->has_alteration);
  EXPECT_EQ(edit->value, 2u);

  // A bar the reading no longer has, a patch on no measure, a patch that
  // inserts nothing: none is taken back.
  auto gone = insert;
  gone.measure_index = reading->pages[0].measures.size();
  auto off_page = insert;
  off_page.page_index = static_cast<std::uint16_t>(reading->pages.size());
  auto loose = insert;
  loose.measure_index.reset();
  // The last patch lies on a valid measure but replaces a notehead, so it is turned down for its
  // operation alone. The other three fail on their place.
  for (const auto& p : {gone, off_page, loose, head_patch("patch-h")})
    EXPECT_FALSE(core::edit_from_stored_insert(*reading, p, "patch-x", stored)) << p.patch_id;
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
