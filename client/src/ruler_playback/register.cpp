#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ruler_playback/click_track.hpp"

namespace tolvarine::client {

void register_ruler_playback(registry::Registry& r) {
  r.stage("ruler click track", [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) {
    app::ruler_click_track_frame_step(s, c);
  });
}

}  // namespace tolvarine::client
