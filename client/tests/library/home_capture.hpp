#pragma once
// The state a screenshot of the home screen starts from: a new user past the
// first-run picker, no score open, the settings file in the test's folder, and
// the fonts and the theme installed as the program's start installs them.

#include <filesystem>

#include "first_run.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"

namespace tolvarine::client::library {

inline app::AppState home_capture_state(toolkit::Context& context, const std::filesystem::path& dir) {
  app::AppState state = app::construct_app_state(test::picker_answered());
  ui::apply_app_theme(context, state.history.config.theme);
  state.history.path = dir / "history.json";
  state.document.source = app::NoDocument{};
  return state;
}

}  // namespace tolvarine::client::library
