#pragma once
// A press on a page while the score plays: the playhead shows the start of
// the bar under it, and the release moves the playback there. It changes no
// mark (false).

namespace tolvarine::client::app {
struct AppState;
}
namespace tolvarine::client::toolkit {
class Context;
}
namespace tolvarine::client::tools {
struct CanvasContext;
}

namespace tolvarine::client::playback {

bool playback_press(app::AppState& state, toolkit::Context& context, const tools::CanvasContext& canvas);

}  // namespace tolvarine::client::playback
