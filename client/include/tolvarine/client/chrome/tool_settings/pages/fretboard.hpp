#pragma once
// The fretboard diagram tool's page and the page of a selected diagram, the
// tuning presets their chips offer, and carrying the fretboard style into
// the settings file and onto a diagram.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/guitar.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

struct TuningPreset {
  std::string_view name;
  std::array<std::string_view, 6> strings;  // string 1 (highest) first
};
// "Standard", "Drop D", "Lute", "Double Drop D".
std::span<const TuningPreset> tuning_presets();
// The preset a tuning equals; "Standard" for a list that does not hold
// exactly six names (the empty list among them).
std::optional<std::string_view> tuning_preset_name(const std::vector<std::string>& tuning);
// The tuning a preset chip stores: empty for "Standard".
std::vector<std::string> preset_tuning(const TuningPreset& preset);

// True when the colour, the size, the fret count or the tuning changed;
// the starting fret only applies to new diagrams.
bool fretboard_tool_settings_page(app::AppState& state, toolkit::Context& context);
// Shows the diagram's style and writes a change into the tool's; true
// then.
bool selected_fretboard_settings_page(app::AppState& state, toolkit::Context& context,
                                      const core::FretboardDiagramData& diagram);

// Remembers the tool's fretboard style and restyles the selected diagram,
// else the one open in the grid editor; true when a diagram took it.
bool apply_fretboard_style(app::AppState& state);
// The tool's size, colour, fret count and tuning into a diagram: the grid
// editor's copy when it holds that diagram, else the stored record (one
// undo step), dropping the dots and the barre on frets the diagram no
// longer has. False when the record is gone.
bool restyle_fretboard_diagram(app::AppState& state, std::string_view id);

}  // namespace tolvarine::client::chrome
