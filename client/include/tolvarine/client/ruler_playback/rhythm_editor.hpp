#pragma once
// The rhythm editor: the panel beside a ruler with a custom rhythm where the
// user writes the top or bottom rail from a palette of note and rest forms
// (only the forms after which the bar can still be completed can be
// picked), sees how much of the bar is left, takes back the last value or
// empties the rail. It returns at most one edit a frame; the caller applies
// it. Beams are edited on the ruler itself.

#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/rhythm/rhythm_writing.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::ruler_playback {

// The panel's rows at the cursor of the current area; `bottom` (the rail
// written) and `rests` (placing rests) are the caller's and may change.
std::optional<core::RhythmEdit> rhythm_editor(toolkit::Context& context, const core::MetricRulerConfig& config,
                                              const core::CustomRhythm& rhythm, bool& bottom, bool& rests);

// The popup of the editor: a foreground area in the toolkit's popup frame,
// below the ruler's on-screen rectangle, or above it when the ruler lies
// lower than 260 points below the screen's top.
std::optional<core::RhythmEdit> show_rhythm_ruler_popup(toolkit::Context& context, base::Rect ruler,
                                                        const core::MetricRulerConfig& config,
                                                        const core::CustomRhythm& rhythm, bool& bottom, bool& rests);

// The frame's part: while the document may be edited, the ruler in hand has
// a custom rhythm and its editor was not closed, the popup beside it, its
// edit applied (or the editor closed on "Done").
void rhythm_editor_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::ruler_playback
