#pragma once
// The stroke tools' page (pen, highlighter, barre, ligado and voice
// highlighter, one body branching on the active tool), the pages of a
// selected stroke and a selected ligado. Each page lays its items out in one
// row and applies what the user changed at once.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// True only when the barre's fraction or prefix changed this frame.
bool stroke_tool_settings_page(app::AppState& state, toolkit::Context& context);

// A selected stroke (held in the view): its colour and thickness, written
// back as one undo step; under the pen or the highlighter the tool takes
// them too and the settings file keeps the tool's style. `changed` is set
// when the stroke was written.
void selected_stroke_settings_page(app::AppState& state, toolkit::Context& context, core::StrokeData stroke,
                                   bool& changed);

// A selected ligado: its colour, thickness, letter size and articulation;
// the ligado tool and the settings file take them; one undo step.
void selected_ligado_settings_page(app::AppState& state, toolkit::Context& context, core::LigadoData ligado,
                                   bool& changed);

// The voice highlighter's kind, colour and size into the selected voice
// highlight; true when one was written.
bool restyle_selected_voice_highlight(app::AppState& state);

}  // namespace tolvarine::client::chrome
