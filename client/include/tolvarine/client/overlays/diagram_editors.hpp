#pragma once
// The fretboard, violin fingerboard and piano keyboard editors over the
// page: their panel sizes, closing (their "Done", Escape, or a click outside
// once armed) and the commit that writes, or for an emptied diagram deletes,
// the record as one undo step.

#include "tolvarine/client/overlays/page_overlays.hpp"
#include "tolvarine/client/records/overlay_state.hpp"

namespace tolvarine::client::overlays {

// Panel sizes in screen points.
base::Point fretboard_editor_size(const core::FretboardDiagramData& item);
base::Point violin_fingerboard_editor_size();
base::Point piano_keyboard_editor_size(const core::PianoKeyboardData& item);

// The fretboard editor's panel, the margin round the diagram, the diagram's
// width and the bottom bar holding "Done".
struct FretboardEditorLayout {
  base::Point size;
  float margin = 0;
  float w0 = 0;
  float bar = 0;
};
FretboardEditorLayout fretboard_editor_layout(const core::FretboardDiagramData& item);

// The fretboard editor's card: the diagram drawn at its base width, "Done"
// in the bottom bar. A click on a cell steps its dot's finger, a click above
// the grid steps a string's open or muted mark, and a drag along one row
// from string to string lays or lifts a barre.
void fretboard_editor_content(app::AppState& state, toolkit::Context& context, records::FretboardEditorState& editor,
                              bool& done);

// Each takes the editor out of the state and answers whether the document
// changed. A new fingerboard written becomes the one the tool placed last.
bool commit_fretboard_editor(app::AppState& state);
bool commit_violin_fingerboard_editor(app::AppState& state);
bool commit_piano_keyboard_editor(app::AppState& state);

// The three editors of the page, in that order.
bool diagram_editors_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
