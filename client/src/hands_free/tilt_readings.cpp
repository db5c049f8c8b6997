/*
 * Draws the live head-tilt readings in a settings page: a hint while the camera is off or there is
 * no tilt, otherwise a gauge with text lines below it. The tilt comes from the hub, the trigger
 * and neutral angles from a sanitized copy of the settings, and the highest tilts are kept in the
 * shared hands-free state.
 */
#include "tolvarine/client/hands_free/tilt_readings.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/preferences/pages.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/metronome.hpp"

namespace tolvarine::client::hands_free {

void head_tilt_readings(app::AppState& state, toolkit::Context& context, const registry::SettingsRowContext&) {
  const core::MetronomeConfig edited = core::sanitize_metronome_config(state.history.config.metronome);
  auto& hf = app::record_of<HandsFreeState>(state);
  // The camera runs for the gauge while this page shows over a score.
  if (!state.document.page_sizes.empty()) hf.tilt_gauge_shown = true;
  if (!hf.camera || !hf.hub) {
    preferences::preference_text(context, "Live readings appear here while the camera is on.");
    return;
  }
  // The head moves without any user input, so the page asks for a new frame about ten times a
  // second.
  context.request_repaint_after(std::chrono::milliseconds(100));
  const std::optional<float> tilt = hf.hub->head_tilt();
  if (!tilt) {
    preferences::preference_text(context, "Look at the screen to see your head here.");
    return;
  }
  // An infinite reading would stay as the highest tilt for good. Downward tilt is negative, so -12
  // counts as 12 for the downward peak.
  if (std::isfinite(*tilt)) {
    hf.highest_tilt_up = std::max(hf.highest_tilt_up, *tilt);
    hf.highest_tilt_down = std::max(hf.highest_tilt_down, -*tilt);
  }
  const core::HeadTiltThresholds p = core::head_tilt_thresholds(edited.head_sensitivity);
  preferences::paint_tilt_gauge(context, preferences::head_tilt_reading(*tilt, p.trigger_degrees, p.neutral_degrees),
                                hf.highest_tilt_up, hf.highest_tilt_down);
  ui::space(6);
  preferences::preference_text(
      context, preferences::head_tilt_text(*tilt, p.trigger_degrees, p.neutral_degrees, edited.head_invert));
  preferences::preference_text(context, preferences::highest_tilt_text(hf.highest_tilt_up, hf.highest_tilt_down));
}

}  // namespace tolvarine::client::hands_free
