#pragma once
// Room invitations of the signed-in account: new ones raise a notification
// of the desktop and are shown in a banner
// over the top-right corner of the window (who invites to which room, Join,
// Dismiss and a close cross), one at a time; the answer goes to the service
// and an accepted invitation joins its room.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/account_calls.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// "Ana invited you to join room Tuesday lesson", or "… to join a room"
// without a name (or one of spaces only).
std::string invitation_text(const core::InvitationRecord& invitation);

// The invitations to announce: those whose id was not seen yet, none on the
// first list of a signed-in period (only remembered). Forgets ids no longer
// listed, so that one withdrawn and sent again is announced again.
std::vector<core::InvitationRecord> new_room_invitations(std::set<std::uint64_t>& seen,
                                                         const std::vector<core::InvitationRecord>& invitations,
                                                         bool first);

struct BannerAnswer {
  enum class Kind : std::uint8_t { None, Join, Dismiss, Hide };
  Kind kind = Kind::None;
  std::uint64_t id = 0;
  bool operator==(const BannerAnswer&) const = default;
};
inline constexpr const char* kInvitationBannerId = "invitation_banner";
inline constexpr const char* kHideInvitation = "Hide this. The invitation stays on your dashboard.";
BannerAnswer show_invitation_banner(toolkit::Context& context, const core::InvitationRecord& invitation);
// The invitation's text and its "Join" and "Dismiss" buttons, as the banner
// and the cards show them; the button clicked in this frame. "Dismiss" is
// muted on the banner and in the line's own text colour on the cards.
enum class DismissLook : std::uint8_t { Muted, LineText };
BannerAnswer::Kind invitation_line(toolkit::Context& context, const core::InvitationRecord& invitation,
                                   DismissLook dismiss_look = DismissLook::Muted);
// The pending invitations as cards in the banner's frame, one under the
// other with 4 points between them; the answer given on one of them (Join
// or Dismiss, with its id), none without a click.
std::optional<BannerAnswer> invitation_cards(toolkit::Context& context,
                                             const std::vector<core::InvitationRecord>& invitations);

// The answer given on the banner or on a dashboard card, carried out by the
// stage in this frame or the next: the invitation accepted (else declined),
// its banner gone.
void answer_invitation_later(app::AppState& state, bool accept, std::uint64_t id);

inline constexpr double kInvitationPollSeconds = 60;
// While the banner asks: an invitation withdrawn meanwhile goes with its
// banner within seconds.
inline constexpr double kInvitationBannerPollSeconds = 10;
// Every frame: asks for the account's invitations when signed in (then
// every minute, every ten seconds while the banner shows), takes them in the
// account's invitations (a new one replaces the banner's), shows the banner
// until its invitation leaves the list or the user is in its room, and
// carries out its answer: Join accepts the invitation and joins the room the
// service names (a refusal said in the status line), Dismiss declines it,
// the cross only hides the banner. Signing out forgets all of it.
void invitations_stage(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::rooms
