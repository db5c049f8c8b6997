#pragma once
// The piano guide section of the panel: the pedal line, finger substitution
// and hand distribution tools and a selected piano guide. Its title names
// the guide and the detail of its style; its row edits the line style of
// the kind, the colour (piano palette) and the weight. A change becomes the
// guide style in use, is remembered and saved, and goes into the selected
// guide or, failing that, the one placed last, as one undo step.

#include <optional>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::client::chrome {

// "Ped." or "Ped. ½" (half pedal) for a pedal line, the finger pair of a
// substitution ("1–2"), "RH", "LH", "Up", "Down" or "Split" for a hand
// distribution.
std::string piano_guide_label(const core::PianoGuideStyle& style, core::PianoGuideKind kind);

// The section for the guide tool of `kind`, or for the guide `id` (its
// style, colour and width become the ones in use first). `changed` is set
// when a guide was rewritten.
void piano_guide_section(app::AppState& state, toolkit::Context& context, bool& changed, core::PianoGuideKind kind,
                         const std::optional<std::string>& id);

}  // namespace tolvarine::client::chrome
