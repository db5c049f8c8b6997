/*
 * Connects the ruler's click track and rhythm editor to the registry as one settings row, one key
 * step and three stages. The lambdas capture nothing: the state and context they forward arrive as
 * arguments on each call.
 */
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"
#include "tolvarine/client/ruler_playback/click_track_row.hpp"
#include "tolvarine/client/ruler_playback/rhythm_editor.hpp"
#include "tolvarine/client/toolkit/keys.hpp"

namespace tolvarine::client::ruler_playback {

void register_ruler_playback(registry::Registry& r) {
  r.settings_row(chrome::kClickTrackRow,
                 [](app::AppState& s, toolkit::Context& c, const registry::SettingsRowContext& row) {
                   ruler_playback::ruler_click_track_row(s, c, row.two_rails);
                 });
  r.stage("ruler click track", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    ruler_playback::ruler_click_track_frame_step(s, c);
  });
  // Space, read with the ruler's key, plays or stops the click track of the
  // ruler in hand while a score with pages is open.
  r.tool_key_step("metric_ruler", [](app::AppState& s, toolkit::Context& c) {
    // The document tests come first, so ruler_in_hand is asked only when a score with pages is
    // open.
    if (toolkit::key_pressed(c, toolkit::Key::Space) && s.document.markup_doc && !s.document.page_sizes.empty() &&
        ruler_playback::ruler_in_hand(s))
      ruler_playback::toggle_ruler_click_track(s);
  });
  r.stage("rhythm editor", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    ruler_playback::rhythm_editor_stage(s, c);
  });
  // This stage tests nothing beforehand, so each run calls for a stop; where the registry runs it
  // decides whether a click track can go on sounding.
  r.stage("home ruler stop", [](app::AppState& s, toolkit::Context&, registry::FrameOutputs&) {
    ruler_playback::stop_ruler_click_track(s);
  });
}

}  // namespace tolvarine::client::ruler_playback
