#include "tolvarine/client/library/app_actions.hpp"

#include <filesystem>
#include <vector>

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/theme_choice.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace aa = cl::app_action;

namespace {

std::vector<AppActionHandler>& handlers() {
  static std::vector<AppActionHandler> list;
  return list;
}

// The library's own part; false for what a feature above it carries out.
bool perform_here(app::AppState& state, toolkit::Context& context, cl::AppAction& action) {
  if (auto* theme = std::get_if<aa::SetTheme>(&action)) {
    app::choose_theme(state, context, theme->theme);
  } else if (std::holds_alternative<aa::OpenFileDialog>(action)) {
    if (auto path = chrome::open_score_file_dialog(state)) app::open_document(state, context, *path);
  } else if (std::holds_alternative<aa::ShowSignIn>(action)) {
    (void)registry::run_command("sign in", state, context);
  } else if (std::holds_alternative<aa::ShowSettings>(action)) {
    account::ui_state(state).account_window_open = true;
  } else if (auto* open = std::get_if<aa::OpenPath>(&action)) {
    app::open_document(state, context, std::filesystem::path(open->path));
  } else if (std::holds_alternative<aa::NewBlankScore>(action)) {
    page_additions::open_new_score_blank_modal(state);
  } else if (std::holds_alternative<aa::ShowWelcome>(action)) {
    // Closed without a choice, the picker brought back keeps the instruments
    // the user had.
    if (!app::record_of<library::LibraryState>(state).welcome_again)
      app::record_of<library::LibraryState>(state).profile_before_welcome = state.history.config.instrument_profile;
    app::record_of<library::LibraryState>(state).welcome_again = true;
  } else if (auto* forget = std::get_if<aa::RemoveRecentDocument>(&action)) {
    core::remove_history_item(state.history.config, forget->document_id, core::HistoryItemType::LocalPdf);
    if (auto saved = core::save_history_config(state.history); !saved)
      app::set_status_text(state, "The recent documents could not be saved: " + saved.error());
    // The dashboard lists the library's scores by when they were opened:
    // the score leaves that list too.
    if (auto& controller = app::record_of<library::LibraryState>(state).controller)
      (void)cl::forget_score_opened(*controller, std::filesystem::path(forget->document_id));
  } else if (auto* library = std::get_if<aa::Library>(&action)) {
    perform(state, context, std::move(library->action));
  } else {
    return false;
  }
  return true;
}

}  // namespace

void add_app_action_handler(AppActionHandler handler) { handlers().push_back(std::move(handler)); }

void store_app_action(app::AppState& state, cl::AppAction action) {
  app::record_of<library::LibraryState>(state).pending_app_action = std::move(action);
}

void perform_pending_app_action(app::AppState& state, toolkit::Context& context) {
  auto& slot = app::record_of<library::LibraryState>(state).pending_app_action;
  if (!slot) return;
  cl::AppAction action = std::move(*slot);
  slot.reset();
  perform_app_action(state, context, std::move(action));
}

void perform_app_action(app::AppState& state, toolkit::Context& context, cl::AppAction action) {
  if (perform_here(state, context, action)) return;
  // The features add their handlers as they register.
  (void)registry::registry();
  for (const AppActionHandler& handler : handlers())
    if (handler(state, context, action)) return;
}

}  // namespace tolvarine::client::library
