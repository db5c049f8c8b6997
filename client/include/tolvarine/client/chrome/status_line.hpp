#pragma once
// The status line: the last status text, shown for a few seconds at the
// bottom left of the window.

namespace tolvarine::client {
namespace app {
struct AppState;
}
namespace toolkit {
class Context;
}
}  // namespace tolvarine::client

namespace tolvarine::client::chrome {

// The status text at the bottom left for a few seconds after it was set.
void status_line_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::chrome
