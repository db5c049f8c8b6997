// Presses on the pages of a LilyPond score under the bar fixer, in each tab
// of the inspector, and the note tools on the selection: what is chosen, what
// is drafted and stored, and the history steps they make.
#include "tolvarine/client/bar_fixer/press.hpp"

#include <gtest/gtest.h>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "bar_fixer/rig.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/bar_fixer/inspector/panel_window.hpp"
#include "tolvarine/client/bar_fixer/inspector/record.hpp"
#include "tolvarine/client/bar_fixer/page_lists.hpp"
#include "tolvarine/client/bar_fixer/review_commands.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/score_reading/symbol_overrides.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/core/bar_fixer/editing.hpp"
#include "tolvarine/core/bar_fixer/note_moves.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

using bar_fixer::Rig;
using bar_fixer::score_reading;
namespace op = core::patch_operation;

// A head of the first page's first measure with notes.
base::Point first_head(std::size_t note = 0) {
  // The measure chosen is the first with more than the asked number of heads, so a higher index
  // may land in a later measure than a lower one.
  for (const auto& m : score_reading()->pages.at(0).measures)
    if (m.music && m.music->heads.size() > note) return m.music->heads[note];
  // This records a failure without ending the test, which goes on with the page's corner as the
  // head.
  ADD_FAILURE() << "no measure with that many heads";
  return {};
}

// A quarter of the staff's height, as five lines enclose four spaces. It is a fraction of the
// page, the unit the press and drag functions take, and not a screen length.
float staff_space() {
  const auto& staff = score_reading()->pages.at(0).staves.at(0);
  return (staff.bottom - staff.top) / 4;
}

TEST(BarFixerPress, TheNotesTabChoosesTheNoteAndItsBar) {
  Rig rig;
  ASSERT_FALSE(score_reading()->pages.empty());
  const base::Point head = first_head(1);
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, head.x, head.y, 0));
  // A reference to the live session, so the checks after the second press see its new state
  // without fetching it again.
  const auto& s = rig.session();
  ASSERT_TRUE(s.selected_note && s.selected_bar);
  EXPECT_EQ(s.selected_note->head_center, head);
  EXPECT_EQ(s.selected_bar->page, 0u);
  // The same x near the foot of the page lies on no note. The press is still taken, so the return
  // value alone does not tell whether a note was hit.
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, head.x, 0.97f, 0)) << "the note is let go";
  // The selection is still present and only its note has become None, so code that asks for a
  // chosen note must look at the kind and not just at whether selected_note is set.
  EXPECT_EQ(s.selected_note->note.kind, core::NoteRef::None);
  EXPECT_TRUE(s.selected_bar) << "the bar stays";
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_font);
}

TEST(BarFixerPress, TheSignsTabPicksTheUnnamedSignNearThePoint) {
  Rig rig;
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 1;
  // The text '!' is code 0x21 in a font whose widths start at 32. The subset prefix ABCDEF+ in the
  // font name is dropped in both the display name and the override key checked below.
  rig.state.document.pdf_bytes = page_pdf_test::one_page_pdf(
      "/F1 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Bravura /FirstChar 32 /Widths [300 300 300] >>",
      "BT /F1 20 Tf 100 500 Td (!) Tj ET");
  // PDF measures y from the bottom, so 500 on a page 800 high is a baseline 300 from the top. The
  // point at 290 lies just above that baseline, on the sign itself.
  const float x = 100.0f / 600, y = 290.0f / 800;
  // The sign is 300/1000 of 20 points wide, which is 6, while 0.02 of a width of 600 is 12. The
  // press therefore falls beside the sign and is still accepted as near it.
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, x + 0.02f, y, 0));
  const auto& picked = app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign;
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->display, "A sign in Bravura");
  EXPECT_EQ(picked->override_key, "Bravura|0");
  EXPECT_EQ(picked->page, 0u);
  ASSERT_TRUE(picked->sign);
  EXPECT_EQ(picked->sign->code, 0x21u);
  EXPECT_FALSE(rig.session().selected_bar) << "the bar fixer's own selection is left alone";

  // A press far from any sign returns false and also clears the earlier pick.
  EXPECT_FALSE(bar_fixer_press(rig.state, nullptr, 0, 0.9f, 0.9f, 0));
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign);
  // The sign is picked again first, so that the last check shows the pick being cleared by the
  // press without a document.
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, x, y, 0));
  rig.state.document.pdf_bytes.reset();
  EXPECT_FALSE(bar_fixer_press(rig.state, nullptr, 0, x, y, 0)) << "without a document nothing is picked";
  EXPECT_FALSE(app::record_of<bar_fixer::InspectorRecord>(rig.state).selected_sign);
}

TEST(BarFixerPress, TheFontsTabPicksTheFontOfTheTextUnderThePointAndAsksForItsRow) {
  Rig rig;
  auto& fields = app::record_of<bar_fixer::InspectorRecord>(rig.state);
  fields.inspector_tab = 2;
  const auto& boxes = page_glyph_boxes(rig.state, 0);
  ASSERT_FALSE(boxes.empty()) << "the LilyPond page has text";
  const auto& [font, list] = *boxes.begin();
  const base::Rect box = list.at(0);
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, (box.left + box.right) / 2, (box.top + box.bottom) / 2, 0));
  EXPECT_EQ(fields.selected_font, std::optional<std::string>(font));
  // The pick also asks for the font's row to be scrolled into view.
  EXPECT_TRUE(fields.scroll_to_font);

  // Reset by hand, so that the press on empty paper can be seen to leave it unset while it drops
  // the font.
  fields.scroll_to_font = false;
  EXPECT_FALSE(bar_fixer_press(rig.state, nullptr, 0, 0.999f, 0.001f, 0));
  EXPECT_FALSE(fields.selected_font);
  EXPECT_FALSE(fields.scroll_to_font);
}

TEST(BarFixerPress, TheLinesTabJoinsOrSplitsAtTheHandleUnderThePoint) {
  Rig rig;
  // score_reading() hands out one shared reading, so the test edits a copy and leaves the other
  // tests' pages as they are.
  app::record_of<bar_fixer::InspectorRecord>(rig.state).inspector_tab = 3;
  // Two staves of one system on the first page.
  auto reading = std::make_shared<score_reader::Carried>(*score_reading());
  score_reader::Staff lower = reading->pages[0].staves.at(0);
  const float gap = lower.bottom - lower.top;
  // Here gap holds the height of the staff, so the second staff starts one full height below the
  // first. A staff from 0.10 to 0.14 gets a partner from 0.18 to 0.22. The copy keeps its system
  // number, which makes the handle between them one that splits.
  lower.top += 2 * gap;
  lower.bottom += 2 * gap;
  reading->pages[0].staves.resize(1);
  reading->pages[0].staves.push_back(lower);
  rig.state.document.reading = reading;
  const auto handles = page_system_handles(rig.state, 0);
  ASSERT_EQ(handles.size(), 1u);
  EXPECT_FALSE(handles[0].between_systems);

  // A press 0.02 of the page below the handle is refused and stores nothing, while the one below,
  // 0.01 off its middle, is taken.
  EXPECT_FALSE(bar_fixer_press(rig.state, nullptr, 0, 0.5f, handles[0].y + 0.02f, 5));
  EXPECT_TRUE(score_reading::current_override_entry(rig.state).empty());
  const float mid = (handles[0].x0 + handles[0].x1) / 2;
  EXPECT_TRUE(bar_fixer_press(rig.state, nullptr, 0, mid, handles[0].y + 0.01f, 5));
  const auto stored = score_reading::current_symbol_overrides(rig.state);
  // Overrides are kept per score under a key computed from the document's bytes, so the test
  // derives the same key to find the new entry.
  const std::string key = core::score_key_of(*rig.state.document.pdf_bytes);
  ASSERT_TRUE(stored.systems.contains(key));
  ASSERT_EQ(stored.systems.at(key).size(), 1u);
  EXPECT_EQ(stored.systems.at(key)[0], (core::SystemOverride{0, core::SystemSplit{handles[0].system, 0}}));
  EXPECT_TRUE(rig.state.history.config.score_overrides_sync.at("").dirty);
}

TEST(BarFixerPress, ADragFromANoteMovesItAndTheMoveIsOneStep) {
  Rig rig;
  refresh_session(rig.state);  // the reading taken up, as every frame does
  const base::Point head = first_head(1);
  pointer_down(rig.state, nullptr, 0, head.x, head.y);
  ASSERT_TRUE(bar_fixer_dragging(rig.state));
  // Counted after the press, so that any step made by choosing the note is not taken for part of
  // the move.
  const std::size_t steps = rig.session().undo_stack.size();
  // Page y grows downwards, so subtracting moves the note up. The four moves are all measured from
  // the original head and end one staff space above it, which is the 2 steps found below.
  for (float f : {0.25f, 0.5f, 0.75f, 1.0f}) bar_fixer_drag(rig.state, nullptr, head.y - f * staff_space());
  EXPECT_EQ(rig.session().undo_stack.size(), steps) << "no step while the note moves";
  // The release is what turns the whole drag into a single history step. Until then the moves
  // leave the undo stack alone.
  drag_end(rig.state, nullptr);
  EXPECT_FALSE(bar_fixer_dragging(rig.state));
  const auto& s = rig.session();
  ASSERT_TRUE(s.draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::ReplaceNotehead>(s.draft_patch->operation));
  EXPECT_EQ(core::note_step(s, {}, head, 0).step, 2);
  EXPECT_EQ(s.undo_stack.size(), steps + 1);
  EXPECT_TRUE(undo_redo_command(rig.state, nullptr, true));
  EXPECT_FALSE(rig.session().draft_patch) << "one undo takes the whole move back";
}

TEST(BarFixerPress, EraseAndTheStepButtonsActOnTheSelectionAsOneStepEach) {
  Rig rig;
  const base::Point head = first_head(2);
  ASSERT_TRUE(bar_fixer_press(rig.state, nullptr, 0, head.x, head.y, 0));
  const std::size_t steps = rig.session().undo_stack.size();

  bar_fixer::BarFixerPanelActions step;
  // A positive change moves the note up by one step, half a staff space, where the drag over a
  // whole space gave 2.
  step.step_change = 1;
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 400, 300}};
  runner.frame_of([&](toolkit::Context& c) { bar_fixer::run_panel_actions(rig.state, c, step); });
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_EQ(core::note_step(rig.session(), {}, head, 0).step, 1);
  EXPECT_EQ(rig.session().undo_stack.size(), steps + 1);

  bar_fixer::BarFixerPanelActions erase;
  // Action 3 is the erase. Its draft takes the place of the move's, since a session holds one
  // draft at a time, yet it adds a step of its own so that the move can be brought back.
  erase.selection_action = bar_fixer::BarFixerPanelActions::SelectionAction{3, 0, 0};
  runner.frame_of([&](toolkit::Context& c) { bar_fixer::run_panel_actions(rig.state, c, erase); });
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::WhiteoutErase>(rig.session().draft_patch->operation));
  EXPECT_EQ(rig.session().undo_stack.size(), steps + 2);
  EXPECT_TRUE(undo_redo_command(rig.state, nullptr, true));
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::ReplaceNotehead>(rig.session().draft_patch->operation))
      << "undo brings back the move the erase replaced";

  // With only a bar chosen the tools do not fit.
  rig.session().selected_note->note = {};
  // The refusal shows as a message in the session for the user to read.
  apply_to_selection(rig.state, nullptr, {core::NoteEditKind::Accidental, 0, 0});
  EXPECT_EQ(rig.session().status_message, std::optional<std::string>(core::kDoesNotFitMessage));
}

TEST(BarFixerPress, TheLengthRingAndThePitchEntryDraftOnTheSelectedNoteAsOneStepEach) {
  Rig rig;
  const base::Point head = first_head(1);
  ASSERT_TRUE(bar_fixer_press(rig.state, nullptr, 0, head.x, head.y, 0));
  const std::size_t steps = rig.session().undo_stack.size();
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 400, 300}};
  const auto act = [&](const bar_fixer::BarFixerPanelActions& a) {
    runner.frame_of([&](toolkit::Context& c) { bar_fixer::run_panel_actions(rig.state, c, a); });
  };

  bar_fixer::BarFixerPanelActions refused;
  // A text that cannot be read as a pitch must leave neither a draft nor a history step, only a
  // message. Otherwise the next undo would appear to do nothing.
  refused.typed_pitch = "no pitch";
  act(refused);
  EXPECT_FALSE(rig.session().draft_patch);
  EXPECT_EQ(rig.session().undo_stack.size(), steps) << "a refused pitch is no step";
  EXPECT_TRUE(rig.session().status_message);

  bar_fixer::BarFixerPanelActions pitch;
  pitch.typed_pitch = "A4";
  act(pitch);
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::ReplaceNotehead>(rig.session().draft_patch->operation));
  EXPECT_EQ(rig.session().undo_stack.size(), steps + 1);

  bar_fixer::BarFixerPanelActions length;
  // The length is a fraction given as numerator and denominator, here an eighth. Its draft
  // replaces the one from the typed pitch, and the undo below must return to that pitch and not to
  // the printed note.
  length.note_length = std::pair<std::uint32_t, std::uint32_t>{1, 8};
  act(length);
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_EQ(std::get<op::SetLength>(rig.session().draft_patch->operation).dur, (score_reader::Frac{1, 8}));
  EXPECT_EQ(rig.session().undo_stack.size(), steps + 2);
  EXPECT_TRUE(undo_redo_command(rig.state, nullptr, true));
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::ReplaceNotehead>(rig.session().draft_patch->operation));
}

TEST(BarFixerPress, DeleteErasesTheBarFixersSelectionOnlyWhenThereIsOne) {
  Rig rig;
  EXPECT_FALSE(delete_key(rig.state, nullptr)) << "nothing selected: the markup's delete runs";
  const base::Point head = first_head(0);
  ASSERT_TRUE(bar_fixer_press(rig.state, nullptr, 0, head.x, head.y, 0));
  // The note stays selected while each condition is changed in turn, so every refusal comes from
  // that condition alone. Each is put back before the next, and the final call then succeeds on
  // the same selection.
  rig.session().comparing_printed = true;
  EXPECT_FALSE(delete_key(rig.state, nullptr)) << "the printed bar is not edited";
  rig.session().comparing_printed = false;
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  EXPECT_FALSE(delete_key(rig.state, nullptr)) << "another tool: the markup's delete runs";
  app::record_of<records::ToolState>(rig.state).active_tool = records::kBarFixerTool;
  // The result tells the caller whether the key was used. True keeps the markup's own delete from
  // running as well.
  EXPECT_TRUE(delete_key(rig.state, nullptr));
  ASSERT_TRUE(rig.session().draft_patch);
  EXPECT_TRUE(std::holds_alternative<op::WhiteoutErase>(rig.session().draft_patch->operation));
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
