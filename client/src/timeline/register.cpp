#include <cmath>

#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/timeline/bar.hpp"
#include "tolvarine/client/timeline/commands.hpp"

namespace tolvarine::client {

void register_timeline(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("timeline", [](AppState& s, Context& c, FrameOutputs&) {
    app::timeline_frame_step(s, c, std::llround(c.input().time * 1000.0));
  });
  r.stage("timeline bar",
          [](AppState& s, Context& c, FrameOutputs&) { chrome::timeline_stage(s, c, frame::usable_screen(s, c)); });
  r.command({"rehearsal timeline", [](AppState& s, Context&) { app::toggle_rehearsal_timeline(s); }});
  r.command_shortcut({toolkit::Key::T, true, false, "rehearsal timeline"});
}

}  // namespace tolvarine::client
