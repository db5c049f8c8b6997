#pragma once
// The metric ruler's pages of the panel: the ruler block (colour, size,
// beats, subdivision, polyrhythm, modulation badge, counting labels and the
// hemiola bracket) for the tool and for a selected ruler, and the style
// going into the settings file and the target ruler with its custom rhythm.

#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// The ruler block on values the caller owns, as the next items of the
// current page row; true when any of the four changed this frame. Beats stay
// within 1 to 12 ("−" never raises a stored count above 12 and "+" never
// passes 12); "Custom" clears the polyrhythm, "Off" the polyrhythm and the
// custom flag.
bool metric_ruler_controls(toolkit::Context& context, core::MetricRulerConfig& config, bool& custom_rhythm,
                           core::Color& colour, float& size);

// The polyrhythm picker's chip: "Custom ⏷", "Poly 3:2 ⏷" or "Poly off ⏷".
std::string poly_chip_label(const core::MetricRulerConfig& config, bool custom_rhythm);
// The badge picker's chip: "Badge ⏷", or the badge without its spaces.
std::string badge_chip_label(const core::MetricRulerConfig& config);

// The tool's page: a change becomes the tool's style and is applied.
void metric_ruler_tool_settings_page(app::AppState& state, toolkit::Context& context, bool& changed);
// The page of a selected ruler: the block starts from the ruler's style and
// custom rhythm.
void selected_metric_ruler_settings_page(app::AppState& state, toolkit::Context& context,
                                         const core::MetricRulerData& ruler, bool& changed);

// Puts the tool's style into effect (beats and ratios 1 to 12, a known badge,
// the size 6 to 36 with NaN as 12), saves it in the settings file and writes
// it into the selected ruler, else the one placed last, with its rhythm
// refitted (removed without the custom flag), as one undo step. True when a
// ruler was written; nothing is written when the ruler already has it all.
bool apply_metric_ruler_style(app::AppState& state);

}  // namespace tolvarine::client::chrome
