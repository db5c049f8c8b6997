#include "tolvarine/client/app/theme_choice.hpp"

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::app {

void choose_theme(AppState& state, toolkit::Context& context, core::AppTheme theme) {
  auto& history = record_of<core::LoadedSettings>(state);
  if (history.config.theme == theme) return;
  history.config.theme = theme;
  // The shell applies the stored theme before the next frame.
  context.request_repaint();
  if (auto saved = core::save_history_config(history); !saved)
    set_status_text(state, "Could not save the theme: " + saved.error());
}

}  // namespace tolvarine::client::app
