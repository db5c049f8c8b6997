#pragma once
// The live head-tilt readings of the metronome's preferences page.

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

// A line while the camera is off or sees no head, else the gauge, the tilt
// and the highest tilts, which it raises, for the head tempo's stored
// settings. Asks for the camera while it shows.
void head_tilt_readings(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext& row);

}  // namespace tolvarine::client::hands_free
