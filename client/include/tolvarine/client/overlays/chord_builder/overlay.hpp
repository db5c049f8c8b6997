#pragma once
// The chord builder over the page: a card below the chord stamp it edits,
// one labelled row per part of the chord ("Root", "Chord", "Alter", "Mode",
// "Bass", "Type a chord"). Every pick redraws and stores the stamp as one
// undo step; a typed chord goes in on Enter. "Done", Escape or a click
// outside the card closes it (a typed chord that reads goes in first).

#include "tolvarine/client/overlays/page_overlays.hpp"

namespace tolvarine::client::overlays {

inline constexpr float kChordBuilderWidth = 560;
inline constexpr float kChordBuilderLabelColumn = 84;

// True when the builder wrote the stamp.
bool chord_builder_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input);

}  // namespace tolvarine::client::overlays
