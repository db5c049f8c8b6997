#include "tolvarine/client/magic_pen/dial.hpp"
#include "tolvarine/client/magic_pen/frame_step.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/page_canvas.hpp"

namespace tolvarine::client {

void register_magic_pen(registry::Registry& r) {
  r.stage("magic pen",
          [](app::AppState& s, toolkit::Context& c, registry::FrameOutputs&) { tools::magic_pen_frame_step(s, c); });
  r.page_input(tools::kMagicPenInput, tools::magic_pen_canvas);
}

}  // namespace tolvarine::client
