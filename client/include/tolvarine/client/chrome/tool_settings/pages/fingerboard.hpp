#pragma once
// The violin fingerboard section of the panel, for the fingerboard tool and
// a selected fingerboard diagram: "Edit Grid ⏷" opens the grid editor, a
// finger pattern and an instrument picked from lists, the size step and the
// violin swatches. A change becomes the tool's, is remembered and saved, and
// goes into the target: the grid editor's copy while it is open (written
// when the editor closes), else the selected fingerboard, else the one the
// tool placed last, stored as one undo step only when it came out different.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// "1st Hi 2", "1st Lo 2", "1st Lo 1", "1st Hi 3", "3rd Pos", "5th Pos".
std::string_view fingerboard_preset_label(core::FingerboardPreset preset);
// "Violin", "Viola", "Cello".
std::string_view fingerboard_instrument_label(core::FingerboardInstrument instrument);

// What the page's row chose in one frame: a preset and an instrument picked
// from their lists, and whether the size or the colour changed.
struct FingerboardChoice {
  std::optional<core::FingerboardPreset> preset;
  std::optional<core::FingerboardInstrument> instrument;
  bool changed = false;
};

// The row over the tool's preset, instrument, scale and colour; "Edit Grid"
// opens the grid editor on the selected or last placed fingerboard itself.
FingerboardChoice violin_fingerboard_settings_page(app::AppState& state, toolkit::Context& context);

// The section of the fingerboard tool, or of the fingerboard `id`, whose
// scale, colour and instrument become the tool's first. `changed` is set
// when the editor's copy or a stored fingerboard changed.
void fingerboard_section(app::AppState& state, toolkit::Context& context, bool& changed,
                         const std::optional<std::string>& id);

// The fingerboard (in the view) in its normal form, written as one undo step
// and, outside a room, into the open document's collection.
void store_violin_fingerboard(app::AppState& state, const core::ViolinFingerboardData& fingerboard);

}  // namespace tolvarine::client::chrome
