#pragma once
// The live share panel: sharing the open score as a room (its name, who may
// join with the code and the people invited when it is shared), joining a
// room by its code, and, in a running room, its code, more invitations,
// the members' buttons and leaving. The panel's pieces only set its pending
// action; the panel's owner carries it out after the frame's drawing.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/client/room_link/share_panel_state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/workshops.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

inline constexpr const char* kSharePanelWindowId = "Room";
inline constexpr float kRoomWindowMaxWidth = 480;

// What the panel shows this frame, gathered by its owner.
struct SharePanelInput {
  std::optional<std::string> score_name;
  std::optional<std::string> room_name;
  bool room_mode = false;
  bool may_invite = false;
  std::vector<std::string> recent_collaborators;
  std::optional<std::string> presenter_name;
  std::vector<std::string> blocked_users;
  bool may_set_presenter = false;
  bool following = false;
};

void clear_invite_form(room_link::InviteForm& form);
// The invite keys of the "Edit access" field and the chosen collaborators.
std::vector<std::string> edit_invitees(const room_link::InviteForm& form);
// The keys of the "Read-only access" field, less those invited to edit.
std::vector<std::string> read_only_invitees(const room_link::InviteForm& form);

// The panel's pieces.
// The chosen workshop invitees join the typed ones when `workshops` is given
// (its section drawn under the heading).
void invite_people_section(toolkit::Context& context, const SharePanelInput& input, room_link::InviteForm& form,
                           std::optional<room_link::SharePanelAction>& pending, bool send_on_share,
                           core::WorkshopSharing* workshops = nullptr);
// The button of the section in a running room: "Send invite", or "Send 3
// invites".
std::string send_invites_label(std::size_t count);
void room_code_card(toolkit::Context& context, std::string_view room_code, toolkit::Color code_color,
                    toolkit::Color caption_color, std::optional<room_link::SharePanelAction>& pending);
// The buttons at the end of a member's row.
void member_actions(toolkit::Context& context, const SharePanelInput& input, std::string_view member,
                    bool is_local_user, bool follow_row, std::optional<room_link::SharePanelAction>& pending);
// A one-line field of exactly `width` by `height`, its text centred in
// height, showing `hint` (the muted 15-point style) while empty.
ui::Response sized_text_field(toolkit::Context& context, std::string_view id, float width, float height,
                              std::string& text, float margin_x, float text_size, std::string_view hint,
                              const ui::TextFieldStyle& style);

// Who may join with the room's code: the "Shared with code" switch, and
// under it "Allow editing" (ticked while joiners may annotate).
void shared_with_code_toggles(toolkit::Context& context, bool& shared_with_code, bool& read_only, toolkit::Color color);
// The line under the switches that says what they mean together.
std::string_view room_access_explanation(bool shared_with_code, bool read_only);
// "In the room" and how many are in it.
void in_the_room_header(toolkit::Context& context, const std::vector<std::string>& people, toolkit::Color color);

// The panel's owner. The score's name is left to the panel, which keeps it
// between frames.
SharePanelInput share_panel_input(const app::AppState& state);
// Opens the panel over the open score (its title as the room's name) or
// the room; nothing without a document, or in a room the user does not host.
void open_share_panel(app::AppState& state);
// The room key's window: the same panel for any member of the room, with
// what the member may do there (only the host invites or names a presenter).
void open_room_window(app::AppState& state);
void share_panel_window(app::AppState& state, toolkit::Context& context);
// Carries out and empties the pending action.
void carry_out_share_action(app::AppState& state, toolkit::Context& context);
// Leaves the room; a lesson room keeps its copy first (or asks).
void leave_current_room(app::AppState& state);

}  // namespace tolvarine::client::rooms
