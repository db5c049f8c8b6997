#pragma once
// Rows of the live-room panel's lists: an invitation with how it went (and
// "Revoke" while it is pending), and a member's request to present with
// "Approve" and "Deny". A row's button puts its action in the panel's slot;
// the panel carries it out after it has drawn its lists.

#include <optional>
#include <string>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/room/pump.hpp"

namespace tolvarine::client::rooms {

struct RevokeInvitation {
  std::string username;
  bool operator==(const RevokeInvitation&) const = default;
};
struct AnswerPresenterRequest {
  std::string username;
  bool approve = false;
  bool operator==(const AnswerPresenterRequest&) const = default;
};
using RoomPanelAction = std::variant<RevokeInvitation, AnswerPresenterRequest>;

// The invitation's line at 12.5 points, green once accepted, muted
// otherwise; "Revoke" at the row's right end while it is exactly "pending".
void invitation_status_row(toolkit::Context& context, const core::RoomInvitation& invitation,
                           std::optional<RoomPanelAction>& pending);
// "<name> wants to present" at 12.5 points in the strong text colour, the
// two answers at the row's right end.
void presenter_request_row(toolkit::Context& context, const core::PresentRequest& request,
                           std::optional<RoomPanelAction>& pending);

}  // namespace tolvarine::client::rooms
