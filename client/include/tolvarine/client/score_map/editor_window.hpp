#pragma once
// The part-map editor window over its shield: the header, the page view
// beside the instrument panel, the message line and the footer (Undo, Redo,
// "Remove Part Map", "Cancel", "Save Part Map"); the progress window of a
// running analysis; and the windows row that shows one or the other and
// applies what the editor answered.

#include <cstdint>

#include "tolvarine/client/score_map/page_view.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::score_map {

inline constexpr char kScoreMapEditorId[] = "score_map_editor";
inline constexpr char kScoreMapProgressId[] = "score_map_progress";
inline constexpr char kExperimentalHover[] =
    "Split by Instrument is new. Check each part against the full score before you rely on it.";

enum class ScoreMapEditorOutcome : std::uint8_t { Close, Save, RemoveMap, KeepOpen };

// The editor's body: the page view with its stepper, 16 points, then the
// side panel that assigns the instruments.
void panel_body(toolkit::Context& context, score_map::ScoreMapEditor& editor, const ScoreMapEditorView& view);

// One frame of the editor; the edits of the page view and the panel change
// the editor's draft, the outcome is the owner's to apply.
ScoreMapEditorOutcome show_editor(toolkit::Context& context, score_map::ScoreMapEditor& editor,
                                  const ScoreMapEditorView& view);

// The progress window's column; sets `cancel` when "Cancel" is pressed.
void progress_content(toolkit::Context& context, std::uint32_t pages_done, std::uint32_t pages_total, bool& cancel);

// The windows row: a running analysis shows its progress (Cancel or Escape
// end it); otherwise an open editor is shown (and dropped when no document
// is open, the PDF changed under it, or the user may not change the map),
// and a save, a removal or a close is applied.
void part_map_window(app::AppState& state, toolkit::Context& context);
// Whether the part map is being made or edited (its window holds the board back).
bool part_map_open(const app::AppState& state);

}  // namespace tolvarine::client::score_map
