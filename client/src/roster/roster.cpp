#include "tolvarine/client/roster/roster.hpp"

#include <imgui.h>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/lessons/roster_calls.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"

namespace tolvarine::client::roster {

void perform_roster_action(app::AppState& state, toolkit::Context& context, const RosterAction& act) {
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

void roster_window_step(app::AppState& state, toolkit::Context& context) {
  lessons::take_roster_results(state);
  if (!state.lessons || !state.lessons->roster.window_open) return;
  lessons::request_roster(state);
  const std::vector<core::HistoryItem> own = owned_rooms(state.history.config.items);
  if (auto act = roster_window(context, state.lessons->roster, own)) perform_roster_action(state, context, *act);
}

void students_card_section(app::AppState& state, toolkit::Context& context) {
  if (!account::session_token(state)) return;
  lessons::request_roster(state);
  core::RosterState& roster = lessons::lessons_state(state).roster;
  std::optional<RosterAction> act;
  (void)ui::raised_card(context, "students_roster", [&] { act = students_card(context, roster, 0); });
  if (act) perform_roster_action(state, context, *act);
}

}  // namespace tolvarine::client::roster
