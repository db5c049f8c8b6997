#pragma once
// The style dial of a substitution or hand distribution guide waiting to be
// written: a drag from the guide's end picks a style (which becomes the
// remembered one), a press elsewhere on the page accepts the current style,
// Escape drops the guide.

#include <optional>
#include <string>

#include "tolvarine/client/overlays/page_overlays.hpp"
#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::overlays {

// Writes the waiting guide with the current style; its id, none when no
// guide waits.
std::optional<std::string> commit_pending_piano_guide(app::AppState& state);

// The dial's choice for an offset from the guide's end: the style takes the
// sector, the width is held to 0.5..6 and both, with the colour, are
// remembered in the settings file. False for no sector.
bool choose_piano_guide_style(app::AppState& state, core::PianoGuideKind kind, float dx, float dy);

bool piano_guide_dial_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
