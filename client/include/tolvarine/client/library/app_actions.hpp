#pragma once
// The home screen's gestures, carried out: the one pending gesture the
// dashboard's pieces store while the screen is drawn, performed once it is
// drawn, in the same frame. The library performs what is its own or below
// it (the theme, opening a file, a new blank score, the sign-in and account
// windows, the first-run picker, the recent documents, the library's own
// actions); the features above it (the rooms, the roster) add a handler
// for theirs. A gesture nothing takes is a failure the status line shows.

#include <functional>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/worker/app_actions.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::library {

// True when the handler took the action.
using AppActionHandler = std::function<bool(app::AppState&, toolkit::Context&, core::library::AppAction&)>;
void add_app_action_handler(AppActionHandler handler);
// Sets the features' handlers aside while it lives, as in a program built
// without them; the tests of a gesture nothing takes use it.
class AppActionHandlersSetAside {
 public:
  AppActionHandlersSetAside();
  ~AppActionHandlersSetAside();
  AppActionHandlersSetAside(const AppActionHandlersSetAside&) = delete;
  AppActionHandlersSetAside& operator=(const AppActionHandlersSetAside&) = delete;

 private:
  std::vector<AppActionHandler> kept_;
};

// Stores a gesture in the slot, replacing one stored earlier in the frame.
void store_app_action(app::AppState& state, core::library::AppAction action);
// Takes the slot's gesture, if any, and performs it.
void perform_pending_app_action(app::AppState& state, toolkit::Context& context);
void perform_app_action(app::AppState& state, toolkit::Context& context, core::library::AppAction action);

}  // namespace tolvarine::client::library
