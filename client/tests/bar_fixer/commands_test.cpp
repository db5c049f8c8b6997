// The bar fixer's commands: the values given to the session before each
// call, the session kept out of the state during the call, the session
// opened and reset with the tool, and undo sent to the bar fixer or the
// marks by the active tool.
#include <cmath>

#include "rig.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"

namespace tolvarine::client::bar_fixer {
namespace {

// Each value is worked out from the state at the moment of asking, so the tests change one setting
// and ask again.
TEST(BarFixerCommands, TheSessionIsGivenThePlaybackSettingsAndTheRoomsRule) {
  using Kind = core::InstrumentKind;
  using Audition = core::AuditionInstrumentKind;
  struct Case {
    std::optional<Audition> fixed;
    core::InstrumentProfile profile;
    std::uint8_t instrument;
  };
  // A fixed instrument wins over the profile: violin with a guitar profile gives 2. Without one
  // the profile decides: guitar 0, piano 1, voice with strings 2, and an empty profile falls back
  // to 1.
  for (const Case& c : {Case{Audition::Violin, {Kind::Guitar}, 2}, Case{std::nullopt, {Kind::Guitar}, 0},
                        Case{std::nullopt, {Kind::Voice, Kind::Strings}, 2}, Case{std::nullopt, {Kind::Piano}, 1},
                        Case{std::nullopt, {}, 1}}) {
    Rig rig;
    rig.state.history.config.audition_instrument.fixed = c.fixed;
    rig.state.history.config.instrument_profile = c.profile;
    EXPECT_EQ(bar_fixer::call_values(rig.state).instrument, c.instrument);
  }
  struct Speed {
    float set, used;
  };
  // Speeds are held between 0.25 and 3.0. NaN needs its own answer, 1.0, because it compares false
  // with both limits and would slip through a plain clamp.
  for (const Speed& c : {Speed{0.1f, 0.25f}, Speed{5.0f, 3.0f}, Speed{NAN, 1.0f}, Speed{1.5f, 1.5f}}) {
    Rig rig;
    rig.state.history.config.audition_speed = c.set;
    EXPECT_EQ(bar_fixer::call_values(rig.state).speed, c.used);
  }
  Rig rig;
  EXPECT_FALSE(bar_fixer::call_values(rig.state).read_only);
  // A room is open to edits while its last field is 1; either the flag set next or a 0 in that
  // field makes it read-only.
  rig.state.document.source = app::RoomDocument{"ROOM", std::nullopt, 1};
  EXPECT_FALSE(bar_fixer::call_values(rig.state).read_only);
  rig.state.document.room_read_only = true;
  EXPECT_TRUE(bar_fixer::call_values(rig.state).read_only);
  // The flag is cleared so that the 0 in the room's last field has to give the answer by itself.
  rig.state.document.room_read_only = false;
  rig.state.document.source = app::RoomDocument{"ROOM", std::nullopt, 0};
  EXPECT_TRUE(bar_fixer::call_values(rig.state).read_only);
  rig.state.history.config.audition_note_format = core::NoteNameFormat::Solfege;
  EXPECT_EQ(bar_fixer::call_values(rig.state).note_names, core::NoteNames::Solfege);
}

// The session is taken out of the state, handed to the callback and put back afterwards, so code
// inside the call must use the session it is given and not the one in the record.
TEST(BarFixerCommands, DuringACallTheStateHoldsAFreshSessionAndTheSessionComesBackAfter) {
  Rig rig;
  // One edit marks the real session, so it can be told from the placeholder, whose list is empty.
  rig.session().edits.push_back(placed("patch-e"));
  rig.state.document.source = app::RoomDocument{"ROOM", std::nullopt, 0};
  rig.state.history.config.audition_speed = 2.0f;
  // The callback's own result is handed back through the call.
  const bool read_only = bar_fixer::with_bar_fixer_session(
      rig.state, nullptr, [&](core::BarFixerSession& session, core::BarFixerHost& host) {
        EXPECT_TRUE(app::record_of<bar_fixer::BarFixerRecord>(rig.state).session.edits.empty())
            << "a placeholder stands in";
        EXPECT_EQ(session.edits.size(), 1u);
        // The playback speed and the read-only rule have been copied from the state by the time
        // the callback runs.
        EXPECT_EQ(session.speed, 2.0f);
        EXPECT_TRUE(host.current_reading());
        return session.read_only;
      });
  EXPECT_TRUE(read_only);
  EXPECT_EQ(rig.session().edits.size(), 1u);
  // Values given to the session for the call are still in it once it is back in the record.
  EXPECT_TRUE(rig.session().read_only);
}

// The session follows the active tool whenever it is synced, and a sync with the tool unchanged
// has to leave it alone, or the selection would be lost each time.
TEST(BarFixerCommands, TheSessionOpensWithTheToolAndEveryChangeResetsIt) {
  Rig rig;
  EXPECT_TRUE(rig.session().open);
  // A selection and a reading are set to show which of the two a reset clears.
  rig.session().selected_bar = core::BarLocation{0, 0, 0, 1};
  rig.session().reading = score_reading();
  bar_fixer::sync_open(rig.state);
  EXPECT_TRUE(rig.session().selected_bar) << "no change, no reset";
  app::record_of<records::ToolState>(rig.state).active_tool = 0;
  bar_fixer::sync_open(rig.state);
  EXPECT_FALSE(rig.session().open);
  EXPECT_FALSE(rig.session().selected_bar);
  EXPECT_EQ(rig.session().reading, score_reading()) << "the reading is kept";
}

// The session and the marks keep separate histories, and the active tool decides which of them a
// single command steps through.
TEST(BarFixerCommands, UndoGoesToTheBarFixerOnlyWhileItIsTheTool) {
  Rig rig;
  rig.host.store_patches({}, std::vector{head_patch("patch-a")});
  auto& s = rig.session();
  core::commit_bar_fixer_edit(s);
  s.draft_patch = head_patch("patch-d");
  // The second commit has the state before the draft to go back to; the first adds no step, so the
  // stack holds one.
  core::commit_bar_fixer_edit(s);
  ASSERT_EQ(s.undo_stack.size(), 1u);

  // Another tool: the marks' undo, though the session has history.
  app::record_of<records::ToolState>(rig.state).active_tool = 1;
  EXPECT_TRUE(bar_fixer::undo_redo_command(rig.state, nullptr, true));
  // The marks' undo took back the stored patch, while the session's stack is untouched.
  EXPECT_TRUE(rig.stored_ids().empty());
  EXPECT_EQ(rig.session().undo_stack.size(), 1u);
  // Redo puts patch-a back into the store, which the check after the session's own undo relies on.
  EXPECT_TRUE(bar_fixer::undo_redo_command(rig.state, nullptr, false));

  app::record_of<records::ToolState>(rig.state).active_tool = records::kBarFixerTool;
  EXPECT_TRUE(bar_fixer::undo_redo_command(rig.state, nullptr, true));
  EXPECT_FALSE(rig.session().draft_patch) << "the session's own step";
  // Undoing in the session drops the draft and leaves the stored patch in place.
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"});

  // A read-only room undoes nothing.
  rig.state.document.room_read_only = true;
  EXPECT_FALSE(bar_fixer::undo_redo_command(rig.state, nullptr, false));
  // The redo would have brought the draft back, so its absence shows that the refusal came before
  // any change.
  EXPECT_FALSE(rig.session().draft_patch);
}

// A draft is applied, removed and restored through the commands, which act on the stored patches
// as well as on the session.
TEST(BarFixerCommands, ApplyingAndRemovingThroughTheCommands) {
  Rig rig;
  rig.session().draft_patch = head_patch("patch-a");
  rig.state.document.room_read_only = true;
  // In a read-only room applying fails with a message and keeps the draft, so the same draft can
  // be applied once the room allows it.
  EXPECT_FALSE(bar_fixer::bar_fixer_apply_fix(rig.state, nullptr));
  EXPECT_EQ(rig.session().status_message, core::kReadOnlyMessage);
  rig.state.document.room_read_only = false;
  ASSERT_TRUE(bar_fixer::bar_fixer_apply_fix(rig.state, nullptr));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"});
  // Storing a patch also has to raise this flag in the paint state.
  EXPECT_TRUE(app::record_of<records::PaintState>(rig.state).score_patches_changed);
  ASSERT_TRUE(bar_fixer::bar_fixer_remove_patch(rig.state, nullptr, "patch-a"));
  EXPECT_TRUE(rig.stored_ids().empty());
  // Undo restores the removed patch without also undoing the apply before it.
  EXPECT_TRUE(bar_fixer::undo_redo_command(rig.state, nullptr, true));
  EXPECT_EQ(rig.stored_ids(), std::vector<std::string>{"patch-a"}) << "the removal was one step";
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
