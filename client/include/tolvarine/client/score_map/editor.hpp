#pragma once
// The part-map editor's state: a draft of the score map with its own undo
// and redo history, the band picked on the page and the page shown. Every
// change of the draft goes through apply_score_map_edit, one undo step
// each; the stored map changes only when the window's owner saves it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/score_map/edits/edit.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::client::score_map {

struct ScoreMapEditor {
  core::ScoreMap map;                  // the draft
  std::vector<core::ScoreMap> undo;    // earlier drafts, oldest first
  std::vector<core::ScoreMap> redo;    // drafts taken back, in the order undone
  std::optional<std::string> message;  // why the last edit was refused
  bool has_selection = false;
  std::uint32_t selected_system = 0;  // within the shown page's systems
  std::uint32_t selected_band = 0;    // within that system
  std::uint32_t page = 0;             // matched against PageMap::index
  // The draft came from a new detection and may be saved without an edit.
  bool from_detection = false;
};

// An editor on a copy of `map`: no history, no message, no selection, the
// first page (in list order) with a system shown, or page 0.
ScoreMapEditor open_editor(core::ScoreMap map, bool from_detection);

// The one commit path: the edit applied to the draft. A refusal leaves the
// draft, the history and the selection as they were and puts its sentence
// in `message`; a change pushes the old draft on `undo`, empties `redo` and
// clears the message (a removed system also the selection). True when taken.
bool apply_score_map_edit(ScoreMapEditor& editor, const core::ScoreMapEdit& edit);

// Undo and Redo move the draft between the two histories; the message, the
// selection and the page stay. False when there was nothing to move.
bool undo_edit(ScoreMapEditor& editor);
bool redo_edit(ScoreMapEditor& editor);

// "Save Part Map" is offered once the draft differs from what was opened, or
// from the start for a fresh detection.
bool editor_may_save(const ScoreMapEditor& editor);

}  // namespace tolvarine::client::score_map
