#pragma once
// The inspector in the program's frame: the view built from the state for
// the frame, the dialogs that hide the panel while they are up, the panel's
// window row, and the actions carried out after the panel in a fixed order.

#include <functional>
#include <vector>

#include "tolvarine/client/bar_fixer/inspector/panel.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

// The dialogs under which the panel is hidden (not closed): each row says
// whether its dialog is up. A feature with such a dialog adds its row.
struct PanelBlocker {
  const char* name;
  std::function<bool(const app::AppState&)> up;
};
std::vector<PanelBlocker>& panel_blockers();

// Whether the panel is drawn in this frame: the bar fixer is the tool and
// no blocking dialog is up.
bool panel_shown(const app::AppState& state);

// The selected bar's rectangle on the screen while the panel is being
// placed beside it: from its selection until the rectangle is the same in
// two frames running. None for a bar on a page not drawn or turned.
std::optional<toolkit::Rect> panel_anchor(app::AppState& state);

// The view of the selected bar for this frame.
BarFixerPanelView build_panel_view(app::AppState& state);

// Carries out the frame's actions in their order.
void run_panel_actions(app::AppState& state, toolkit::Context& context, const BarFixerPanelActions& actions);

// The row of the windows driver: the view, the panel, then its actions.
void bar_fixer_panel_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
