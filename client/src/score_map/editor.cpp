/*
 * Edits a part map with undo and redo kept as stacks of whole maps. A taken edit builds a new map
 * and moves the old one onto the undo stack, while undo and redo move maps between the stacks.
 */
#include "tolvarine/client/score_map/editor.hpp"

#include <utility>

namespace tolvarine::client::score_map {

ScoreMapEditor open_editor(core::ScoreMap map, bool from_detection) {
  ScoreMapEditor editor;
  for (const auto& page : map.pages)
    if (!page.systems.empty()) {
      editor.page = page.index;
      break;
    }
  editor.map = std::move(map);
  editor.from_detection = from_detection;
  return editor;
}

bool apply_score_map_edit(ScoreMapEditor& editor, const core::ScoreMapEdit& edit) {
  auto edited = core::apply_score_map_edit(editor.map, edit);
  // A refused edit changes only the message; the map and both stacks stay as they were.
  if (!edited) {
    editor.message = std::string(core::score_map_edit_message(edited.error()));
    return false;
  }
  editor.undo.push_back(std::exchange(editor.map, std::move(*edited)));
  editor.redo.clear();
  editor.message.reset();
  // The picked index could now name a different system.
  if (std::holds_alternative<core::RemoveSystem>(edit)) editor.has_selection = false;
  return true;
}

bool undo_edit(ScoreMapEditor& editor) {
  if (editor.undo.empty()) return false;
  editor.redo.push_back(std::exchange(editor.map, std::move(editor.undo.back())));
  editor.undo.pop_back();
  return true;
}

bool redo_edit(ScoreMapEditor& editor) {
  if (editor.redo.empty()) return false;
  editor.undo.push_back(std::exchange(editor.map, std::move(editor.redo.back())));
  editor.redo.pop_back();
  return true;
}

// A detected map may be saved without any edit.
bool editor_may_save(const ScoreMapEditor& editor) { return !editor.undo.empty() || editor.from_detection; }

}  // namespace tolvarine::client::score_map
