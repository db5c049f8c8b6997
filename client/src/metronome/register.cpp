#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/metronome/bar.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client {

void register_metronome(registry::Registry& r) {
  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  r.stage("metronome", [](AppState& s, Context& c, FrameOutputs&) { app::metronome_tick(s, c); });
  r.stage("metronome key", [](AppState& s, Context& c, FrameOutputs&) {
    chrome::show_metronome_key_stage(s, c, frame::usable_screen(s, c));
  });
  r.stage("metronome bar", [](AppState& s, Context& c, FrameOutputs&) {
    chrome::show_metronome_bar_stage(s, c, frame::usable_screen(s, c));
  });
}

}  // namespace tolvarine::client
