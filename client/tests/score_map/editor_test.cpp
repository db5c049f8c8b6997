// The part-map editor's draft and history: opening, the one commit path,
// undo and redo, and when the map may be saved.
#include <gtest/gtest.h>

#include "tolvarine/client/score_map/editor.hpp"

namespace tolvarine::client::score_map {
namespace {

using namespace tolvarine;
using client::score_map::ScoreMapEditor;

// Takes an editor draft through its functions without drawing anything. open_editor makes the
// draft from a map and a flag for a fresh detection, apply_score_map_edit puts a change in and
// fills the undo list, and undo_edit and redo_edit move steps between the two lists. The tests
// then read the draft's map, history, message and pick. All of them start from the map built here,
// whose two systems both lie on page 2.
core::ScoreMap two_systems() {
  core::ScoreMap m;
  m.page_count = 3;
  m.instruments = {{0, "Flute", "Fl.", 1}, {1, "Oboe", "", 1}};
  core::SystemMap a;
  a.bounds = {0.1f, 0.1f, 0.9f, 0.3f};
  a.bands = {{0, 0.1f, 0.2f}, {1, 0.2f, 0.3f}};
  core::SystemMap b = a;
  b.bounds = {0.1f, 0.5f, 0.9f, 0.7f};
  b.bands = {{0, 0.5f, 0.6f}, {1, 0.6f, 0.7f}};
  // Page number and place in the vector differ: page 2 is pages[1], and page 1 has no entry at
  // all.
  m.pages = {{0, {}}, {2, {a, b}}};
  return m;
}

TEST(ScoreMapEditor, OpensOnTheFirstPageWithASystem) {
  const ScoreMapEditor e = score_map::open_editor(two_systems(), false);
  EXPECT_EQ(e.page, 2u);
  EXPECT_FALSE(e.has_selection);
  EXPECT_TRUE(e.undo.empty() && e.redo.empty() && !e.message);
  core::ScoreMap none = two_systems();
  for (auto& p : none.pages) p.systems.clear();
  EXPECT_EQ(score_map::open_editor(none, false).page, 0u) << "no system anywhere";
}

TEST(ScoreMapEditor, EveryEditIsOneUndoStepAndARefusalLeavesTheHistory) {
  ScoreMapEditor e = score_map::open_editor(two_systems(), false);
  const core::ScoreMap start = e.map;
  EXPECT_FALSE(score_map::editor_may_save(e)) << "a stored map unchanged";
  ASSERT_TRUE(score_map::apply_score_map_edit(e, core::MoveBandLine{2, 0, 0, 0.25f}));
  ASSERT_TRUE(score_map::apply_score_map_edit(e, core::AddInstrument{"Horn", ""}));
  EXPECT_EQ(e.undo.size(), 2u);
  EXPECT_TRUE(score_map::editor_may_save(e));
  const core::ScoreMap after = e.map;
  ASSERT_TRUE(score_map::undo_edit(e));
  ASSERT_TRUE(score_map::redo_edit(e));
  EXPECT_EQ(e.map, after) << "undo then redo gives back the map undone";
  ASSERT_TRUE(score_map::undo_edit(e));
  EXPECT_EQ(e.redo.size(), 1u);

  // Refusals: the text shown, nothing added, redo kept.
  struct Case {
    core::ScoreMapEdit edit;
    const char* message;
  };
  // The cases run with that line at 0.25. Moving it to 0.295 would leave the oboe 0.005 of the
  // page; page 1 has no entry; and band 5 does not exist, which gets the same text as a missing
  // system.
  const Case cases[] = {
      {core::MoveBandLine{2, 0, 0, 0.295f}, "That would cross another line or squeeze a band too thin."},
      {core::MoveBandLine{1, 0, 0, 0.2f}, "That system is gone."},
      {core::AssignBand{2, 0, 5, 0}, "That system is gone."},
      {core::RenameInstrument{9, "Tuba", ""}, "That instrument is gone."},
      {core::RemoveMarking{2, 0, 0}, "That marking is gone."},
      {core::MergeInstruments{1, 1}, "Pick a different instrument to merge with."},
      {core::RenameInstrument{0, "  ", ""}, "An instrument needs a name."},
  };
  // The single undo above left the line move in undo and the added horn in redo, so both counts
  // must stay at 1.
  for (const Case& c : cases) {
    const core::ScoreMap before = e.map;
    EXPECT_FALSE(score_map::apply_score_map_edit(e, c.edit));
    EXPECT_EQ(e.message.value_or(""), c.message);
    EXPECT_EQ(e.map, before);
    EXPECT_EQ(e.undo.size(), 1u);
    EXPECT_EQ(e.redo.size(), 1u) << c.message;
  }
  // A taken edit clears the message and empties redo.
  ASSERT_TRUE(score_map::apply_score_map_edit(e, core::RenameInstrument{0, "Piccolo", "Picc."}));
  EXPECT_FALSE(e.message);
  EXPECT_TRUE(e.redo.empty());
  // undo_edit returns false once nothing is left, which ends the loop after two steps, the rename
  // and the line move.
  while (score_map::undo_edit(e)) {
  }
  EXPECT_EQ(e.map, start) << "any number of steps undone";
  EXPECT_FALSE(score_map::editor_may_save(e));
  EXPECT_FALSE(score_map::undo_edit(e));
}

TEST(ScoreMapEditor, RemovingASystemDropsThePickAndAFreshDetectionMaySave) {
  ScoreMapEditor e = score_map::open_editor(two_systems(), true);
  EXPECT_TRUE(score_map::editor_may_save(e)) << "a fresh detection before any edit";
  e.has_selection = true;
  e.selected_system = 1;
  e.selected_band = 1;
  ASSERT_TRUE(score_map::apply_score_map_edit(e, core::AssignBand{2, 1, 1, 0}));
  EXPECT_TRUE(e.has_selection) << "other edits keep the pick";
  // The pick is system 1, the one removed here, so its indices would point past the end of the
  // page's systems.
  ASSERT_TRUE(score_map::apply_score_map_edit(e, core::RemoveSystem{2, 1}));
  EXPECT_FALSE(e.has_selection);
  EXPECT_EQ(e.map.pages[1].systems.size(), 1u);
  ASSERT_TRUE(score_map::undo_edit(e));
  ASSERT_TRUE(score_map::undo_edit(e));
  // With both steps undone the map is as it was opened; the detection flag alone allows the save.
  EXPECT_TRUE(score_map::editor_may_save(e)) << "still a fresh detection";
}

}  // namespace
}  // namespace tolvarine::client::score_map
