#pragma once
// What the roster's screens ask for, carried out: the service calls started,
// the link copied, the student's room joined.

#include "tolvarine/client/roster/roster_window.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::roster {

void perform_action(app::AppState& state, toolkit::Context& context, const RosterAction& action);
// Whether the signed-in user teaches: the service listed students of
// theirs, or they host a room a student could be given.
bool teaches(const app::AppState& state);
// The dashboard's students card while signed in and teaching (the students
// asked for once a session), and the roster's window over the dashboard
// while open.
void students_card_section(app::AppState& state, toolkit::Context& context);
// The same with `extra_height` more points at the card's bottom, the wide
// dashboard's column made as tall as the one beside it.
void students_card_section_stretched(app::AppState& state, toolkit::Context& context, float extra_height);

}  // namespace tolvarine::client::roster
