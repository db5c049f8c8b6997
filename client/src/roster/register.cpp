#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/roster/roster.hpp"

namespace tolvarine::client::roster {

// The teacher's roster: the dashboard's students card with the roster's
// window over the dashboard; a teacher with students finds the rooms ahead
// of the library there.
void register_roster(registry::Registry&) {
  library::add_dashboard_card({"students_roster", roster::students_card_section, 3,
                               [](app::AppState& s) {
                                 const auto& students = lessons::lessons_state(s).roster.students;
                                 return students && !students->empty();
                               },
                               roster::students_card_section_stretched});
  library::add_app_action_handler([](app::AppState& s, toolkit::Context& c, core::library::AppAction& action) {
    auto* asked = std::get_if<core::library::app_action::Roster>(&action);
    if (asked) roster::perform_action(s, c, asked->action);
    return asked != nullptr;
  });
}

}  // namespace tolvarine::client::roster
