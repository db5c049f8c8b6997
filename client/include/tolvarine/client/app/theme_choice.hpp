#pragma once
// The program's look as the user chooses it: the theme stored in the
// settings, which the shell applies before the next frame.

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::app {

// Stores a theme (nothing when it is the one stored); a failed save shows
// on the status line.
void choose_theme(AppState& state, toolkit::Context& context, core::AppTheme theme);

}  // namespace tolvarine::client::app
