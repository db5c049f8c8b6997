#pragma once
// Rows of the live-room panel's lists: an invitation with how it went (and
// "Revoke" while it is pending), a member's request to present with
// "Approve" and "Deny", and a member of the room with their presence dot,
// "(You)", the presenter's crown and the caller's buttons. A row's button
// puts its action in the panel's slot; the panel carries it out after it
// has drawn its lists.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/room/pump.hpp"

namespace tolvarine::client::rooms {

struct RevokeInvitation {
  std::string username;
  std::uint64_t id = 0;  // the service's number for the invitation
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

// The colours of a member's row: the name of the presenter, the name of
// anyone else, "(You)", and the presenter's badge.
struct MemberRowColours {
  toolkit::Color presenting_name, name, secondary, presenter_badge;
};
// The right end of the room window's content at its widest, within the
// screen: a member's buttons that would pass it go on a line below.
float room_window_content_right(toolkit::Context& context);

// A row at least 22 points tall: the presence dot (radius 3 in an 8 by 8
// cell, in `colour`), the name on one line, "(You)" on the user's own row,
// "\U0001F451 Presenter" while the member presents, and `actions` drawn at
// the row's right end. The name's response (it senses clicks).
ui::Response room_member_row(toolkit::Context& context, std::string_view name, toolkit::Color colour, bool is_local,
                             bool presenting, const MemberRowColours& colours, const std::function<void()>& actions);

}  // namespace tolvarine::client::rooms
