#include "tolvarine/client/roster/roster.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"

namespace tolvarine::client::roster {

void perform_action(app::AppState& state, toolkit::Context& context, const RosterAction& act) {
  core::RosterState& roster = lessons::lessons_state(state).roster;
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, action::CreateStudent>) {
          lessons::create_roster_student(state);
        } else if constexpr (std::is_same_v<A, action::CopyLink>) {
          context.copy_text(a.link);
          roster.status_message = "Link copied.";
        } else if constexpr (std::is_same_v<A, action::OpenStudent>) {
          lessons::open_roster_student(state, a.id);
        } else if constexpr (std::is_same_v<A, action::BackToRoster>) {
          roster.selected_student.reset();
        } else {
          roster.selected_student.reset();
          roster.window_open = false;
          rooms::join_room(state, context, a.room_code);
        }
      },
      act);
}

void students_card_section(app::AppState& state, toolkit::Context& context) {
  students_card_section_stretched(state, context, 0);
}

bool teaches(const app::AppState& state) {
  const lessons::LessonsState* lessons = app::record_of<std::shared_ptr<lessons::LessonsState>>(state).get();
  if (lessons && lessons->roster.students && !lessons->roster.students->empty()) return true;
  return !owned_rooms(state.history.config.items).empty();
}

// GCC 12 at -O2 without the sanitizers takes the texts of the roster
// action's other alternatives for read when the action is moved into the
// stored app action (a false "may be used uninitialized").
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void students_card_section_stretched(app::AppState& state, toolkit::Context& context, float extra_height) {
  if (!account::session_token(state)) return;
  lessons::request_roster(state);
  core::RosterState& roster = lessons::lessons_state(state).roster;
  // The window floats over the home screen and goes with it: after a score
  // took the screen (a room joined, a file opened) the home screen comes
  // back without it.
  int& drawn_at = context.memory().data<int>(ImHashStr("roster_card_drawn_at"));
  if (roster.window_open && drawn_at != 0 && ImGui::GetFrameCount() - drawn_at > 1) close_roster_window(roster);
  drawn_at = ImGui::GetFrameCount();
  // A student's account has no roster: the card waits for a student or a
  // room of the user's own to give one.
  if (!teaches(state) && !roster.window_open) return;
  std::optional<RosterAction> act;
  const bool was_open = roster.window_open;
  // Third in the dashboard's reveal, after the invitations and the join card.
  library::animated_section(context, 3, [&] {
    (void)ui::raised_card(context, "students_roster", [&] { act = students_card(context, roster, extra_height); });
  });
  // The window opened shows the students as the service has them now: a
  // lesson given since the list came counts.
  if (!was_open && roster.window_open) lessons::request_roster(state, true);
  if (act) library::store_app_action(state, core::library::app_action::Roster{std::move(*act)});
  // The window floats over the dashboard.
  if (!roster.window_open) return;
  if (auto from_window = roster_window(context, roster, owned_rooms(state.history.config.items)))
    library::store_app_action(state, core::library::app_action::Roster{std::move(*from_window)});
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace tolvarine::client::roster
