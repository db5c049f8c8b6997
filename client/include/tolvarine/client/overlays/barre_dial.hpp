#pragma once
// The fret dial of a barre: shown round the start of a barre just drawn (or
// of a stored barre whose label is being changed); a click on a numeral
// labels the barre, for example "½C.V", and writes it.

#include <optional>

#include "tolvarine/client/overlays/page_overlays.hpp"

namespace tolvarine::client::overlays {

// Labels the pending or targeted barre with the fret and writes it as one
// undo step; its id, none when there is no barre to label.
std::optional<std::string> commit_barre_fret(app::AppState& state, unsigned fret);
// Closes the dial: a pending barre is dropped, a stored one keeps its label.
void close_barre_dial(app::AppState& state);

bool barre_dial_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
