#pragma once
// The stroke tools' page (pen, highlighter, barre, ligado and voice
// highlighter, one body branching on the active tool), the pages of a
// selected stroke and a selected ligado, and the stores of the barre and
// ligado styles. Each page lays its items out in one row and applies what
// the user changed at once.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/settings/file.hpp"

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

// The barre style as remembered: the fraction and prefix normalised.
void remember_barre_style(core::LoadedSettings& settings, core::Color colour, float thickness,
                          std::string_view fraction, std::string_view prefix);
// The ligado style as remembered: the articulation trimmed, kept when
// empty or exactly "H", "P" or "S".
void remember_ligado_style(core::LoadedSettings& settings, core::Color colour, float thickness, float text_size,
                           std::string_view articulation);

// The voice highlighter's kind, colour and size into the selected voice
// highlight; true when one was written.
bool restyle_selected_voice_highlight(app::AppState& state);

}  // namespace tolvarine::client::chrome
