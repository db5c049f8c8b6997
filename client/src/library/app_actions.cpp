#include "tolvarine/client/library/app_actions.hpp"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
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
    // Without the account's sign-in command nothing here takes it.
    if (!registry::run_command("sign in", state, context)) return false;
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

// The gestures by their variant, for the failure's text.
constexpr std::array<std::string_view, std::variant_size_v<cl::AppAction>> kActionNames = {
    "choose a theme",
    "open a file",
    "sign in",
    "show the account settings",
    "join a recent room",
    "archive a room",
    "delete a room",
    "bring an archived room back",
    "open a score",
    "start a blank score",
    "show the welcome",
    "remove a recent score",
    "show a room's info",
    "answer an invitation",
    "reset the rooms' view",
    "carry out the roster's gesture",
    "carry out the library's gesture"};

// Nothing in the program carries the gesture out: the user is told in the
// status line and the log keeps which one it was.
void report_untaken(app::AppState& state, const cl::AppAction& action) {
  const std::string_view name = kActionNames[action.index()];
  std::fprintf(stderr, "[library] no part of the program takes the home screen's action %zu (%.*s)\n", action.index(),
               static_cast<int>(name.size()), name.data());
  app::set_status_text(state, "This could not be done: nothing here can " + std::string(name) + ".");
}

}  // namespace

AppActionHandlersSetAside::AppActionHandlersSetAside() {
  (void)registry::registry();
  kept_.swap(handlers());
}

AppActionHandlersSetAside::~AppActionHandlersSetAside() { kept_.swap(handlers()); }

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
  report_untaken(state, action);
}

}  // namespace tolvarine::client::library
