#pragma once
// The workshops section of the live share panel: a card for each workshop
// the user hosts, with a tick box, an Edit / Read-only control and a chip
// per participant for each of its groups. Clicks change the workshop
// choices at once; the panel's share or invite action takes the invitees.

#include <string>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/workshops.hpp"

namespace tolvarine::client::lessons {

inline constexpr const char* kYourWorkshops = "Your workshops";

core::WorkshopSharing& workshop_sharing(app::AppState& state);
// Asks the service for the hosted workshops on a thread of its own; nothing
// while nobody is signed in. A failure leaves the list as it is; a list
// that comes asks for a frame.
void request_hosted_workshops(app::AppState& state);
// Installs the lists that came since the last frame, in their order.
void take_hosted_workshops(app::AppState& state, toolkit::Context& context);
// The invitees chosen from the workshops joined to the typed ones.
void add_chosen_workshop_invitees(app::AppState& state, std::vector<std::string>& editors,
                                  std::vector<std::string>& viewers);
// After a share or invite action: the selection is emptied, the access
// choices stay.
void clear_workshop_selection(app::AppState& state);

// The whole section (nothing while the list is empty).
void your_workshops_section(toolkit::Context& context, core::WorkshopSharing& sharing);

}  // namespace tolvarine::client::lessons
