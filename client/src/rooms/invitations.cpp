/*
 * Runs the room invitations of a signed-in user. Once a frame, a stage polls the service for the
 * list, announces entries it has not seen before, shows one of them in a banner and carries out
 * the answer the user gave. The drawing functions only report which button was clicked; the stage
 * does the acting. Calls that answer an invitation run on detached threads, which leave their
 * results in a mutex-guarded record that a later frame empties, so rooms are entered from the
 * stage and not from those threads. Signing out resets the polling and announcing state.
 */
#include "tolvarine/client/rooms/invitations.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/core/account/service.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/desktop/notifications.hpp"
#include "tolvarine/platform/folders.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Color;
using toolkit::Context;

// The service's answer to an accepted invitation, taken by a later frame.
struct InvitationReplies {
  // Guards both vectors: the answering threads append to them and the stage swaps them out. The
  // record is held by shared_ptr, so a thread that finishes late still has a place to write.
  std::mutex mutex;
  std::vector<std::pair<std::uint64_t, std::string>> rooms_to_join;  // invitation id, room code
  std::vector<std::string> refusals;                                 // why an accepted one was not
};

// A missing or blank room name gives the shorter sentence. With from "Anna" and room name "
// Quartet " the text is "Anna invited you to join room Quartet".
std::string invitation_text(const core::InvitationRecord& invitation) {
  const std::string_view name = invitation.room_name ? base::trim(*invitation.room_name) : std::string_view();
  if (name.empty()) return invitation.from + " invited you to join a room";
  return invitation.from + " invited you to join room " + std::string(name);
}

// Returns the invitations to announce and updates `seen` on the way. With seen {1, 2} and a list
// of 2 and 3, id 1 is forgotten, 3 is remembered and only 3 is returned. With `first` set, `seen`
// changes in the same way but the result is empty.
std::vector<core::InvitationRecord> new_room_invitations(std::set<std::uint64_t>& seen,
                                                         const std::vector<core::InvitationRecord>& invitations,
                                                         bool first) {
  std::set<std::uint64_t> listed;
  for (const auto& i : invitations) listed.insert(i.id);
  // Ids that left the list are forgotten, so the set never outgrows the list, and an invitation
  // that comes back later counts as new.
  std::erase_if(seen, [&](std::uint64_t id) { return !listed.contains(id); });
  std::vector<core::InvitationRecord> out;
  // The insertion has to stand before the test of `first`: the other way round, the first list
  // would never be remembered and the next poll would announce all of it. An id listed twice is
  // returned once.
  for (const auto& i : invitations)
    if (seen.insert(i.id).second && !first) out.push_back(i);
  return out;
}

namespace {

struct JoinLook {
  Color fill, text, outline;
};
// SonataGold leaves the switch for the return at the end, which also serves any value without a
// case of its own.
JoinLook join_look(core::AppTheme theme) {
  switch (theme) {
    case core::AppTheme::DarkRosewood: return {{210, 160, 92, 255}, {38, 26, 14, 255}, {56, 56, 56, 56}};
    case core::AppTheme::IvoryWhite: return {{86, 86, 90, 255}, {255, 255, 255, 255}, {118, 118, 124, 255}};
    case core::AppTheme::Spruce: return {{147, 86, 24, 255}, {255, 255, 255, 255}, {186, 119, 40, 255}};
    case core::AppTheme::Nocturn: return {{28, 105, 196, 255}, {255, 255, 255, 255}, {45, 130, 230, 255}};
    case core::AppTheme::SonataGold: break;
  }
  return {{148, 85, 23, 255}, {255, 255, 255, 255}, {186, 119, 40, 255}};
}

// ImGui takes colour channels from 0 to 1, so a channel of 210 becomes about 0.82.
ImVec4 vec(Color c) { return ImVec4(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

Color card_fill(core::AppTheme theme) {
  return theme == core::AppTheme::Spruce ? Color{250, 245, 236, 255} : ui::palette(ui::PaletteRow::CardSurface, theme);
}

}  // namespace

// Draws the sentence and its two buttons into whatever window or group is open, for the banner and
// the cards alike. The result is the click of this frame, None in most frames; nothing is stored
// here.
BannerAnswer::Kind invitation_line(Context& context, const core::InvitationRecord& invitation,
                                   DismissLook dismiss_look) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color text = ui::palette(ui::PaletteRow::BodyText, theme);
  const Color dismiss_color = dismiss_look == DismissLook::LineText ? text
                                                                    : ui::palette(ui::PaletteRow::MutedText, theme);
  BannerAnswer::Kind kind = BannerAnswer::Kind::None;
  (void)ui::text_label(context, invitation_text(invitation), 14, text, 320);
  ImGui::Dummy(ImVec2(0, 8));
  // SameLine takes its gap from this style, so 12 points separate Join and Dismiss. The pop before
  // the return must stay paired with it, or the spacing leaks into whatever is drawn next.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(12, 2));
  const JoinLook look = join_look(theme);
  const ui::TextButton join{"Join", {look.fill, look.text, look.outline, 16, true}, 18, {0, 44}};
  if (join.show(context).clicked) kind = BannerAnswer::Kind::Join;
  ImGui::SameLine();
  // With fill and outline fully transparent, Dismiss shows as bare text beside the filled Join
  // button.
  const ui::TextButton dismiss{"Dismiss", {{0, 0, 0, 0}, dismiss_color, {0, 0, 0, 0}, 13, false}, 0, {0, 34}};
  if (dismiss.show(context).clicked) kind = BannerAnswer::Kind::Dismiss;
  ImGui::PopStyleVar();
  return kind;
}

BannerAnswer show_invitation_banner(Context& context, const core::InvitationRecord& invitation) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const base::Rect screen = context.input().screen;
  const Color muted = ui::palette(ui::PaletteRow::MutedText, theme);
  BannerAnswer answer;
  // The pivot (1, 0) pins the window's top right corner, so the card grows to the left and
  // downwards as its text does. On a screen whose right edge is at 1280, the card ends at 1264.
  ImGui::SetNextWindowPos(ImVec2(screen.right - 16, screen.top + 16), ImGuiCond_Always, ImVec2(1, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16, 12));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 20);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, vec(card_fill(theme)));
  ImGui::PushStyleColor(ImGuiCol_Border, vec(ui::palette(ui::PaletteRow::Border, theme)));
  if (ImGui::Begin(kInvitationBannerId, nullptr, chrome::kFloatingCardFlags)) {
    // Repeated each frame, so a window raised later does not stay above the banner. Only the
    // display order changes, not the keyboard focus.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    if (const auto kind = invitation_line(context, invitation); kind != BannerAnswer::Kind::None)
      answer = {kind, invitation.id};
    ImGui::SameLine(0, 12);
    const ui::Response hide = ui::round_icon_button(context, "##invitation_hide", ui::paint_cross_icon, muted, 22);
    (void)ui::hover_text(context, hide, kHideInvitation);
    if (hide.clicked) answer = {BannerAnswer::Kind::Hide, invitation.id};
  }
  // ImGui wants End after every Begin, even one that returned false, so this call and the pops
  // stand outside the condition. The pops match the two colours and three style variables pushed
  // above.
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
  return answer;
}

// Draws one card for each invitation and returns the answer clicked in this frame, if any; should
// two cards report one, the later card wins.
std::optional<BannerAnswer> invitation_cards(Context& context, const std::vector<core::InvitationRecord>& invitations) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color border = theme == core::AppTheme::Spruce ? Color{216, 200, 176, 255}
                                                       : ui::palette(ui::PaletteRow::Border, theme);
  std::optional<BannerAnswer> answer;
  for (const auto& invitation : invitations) {
    // The buttons carry the same labels on every card; the invitation's id in the ID stack keeps
    // their ImGui identities apart.
    ImGui::PushID(static_cast<int>(invitation.id));
    // The card's frame goes under its line once the line's size is known.
    toolkit::ShapeSlot frame = context.reserve_slot();
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(start.x + 16, start.y + 12));
    // The group makes the whole line count as one item, so the item rectangle read after EndGroup
    // covers the text and both buttons. A line that starts at x 116 and ends at x 400 gives a card
    // from 100 to 416.
    ImGui::BeginGroup();
    const BannerAnswer::Kind kind = invitation_line(context, invitation, DismissLook::LineText);
    ImGui::EndGroup();
    const ImVec2 end = ImGui::GetItemRectMax();
    const base::Rect card{start.x, start.y, end.x + 16, end.y + 12};
    context.fill_slot(frame, {toolkit::RectShape{card, {20, 20, 20, 20}, card_fill(theme), {1, border}}});
    // 4 points to the next card, the item spacing counted in.
    ImGui::SetCursorScreenPos(ImVec2(start.x, card.bottom));
    // With an item spacing of 1 the dummy is 3 high and the gap comes to 4. A spacing above 4
    // would make the height negative, so it is held at 0 and the gap equals the spacing.
    ImGui::Dummy(ImVec2(card.width(), std::max(4 - ImGui::GetStyle().ItemSpacing.y, 0.0f)));
    if (kind != BannerAnswer::Kind::None) answer = BannerAnswer{kind, invitation.id};
    ImGui::PopID();
  }
  return answer;
}

namespace {

// Where the invitations' calls go.
struct InvitationService {
  std::shared_ptr<core::HttpTransport> transport;
  std::string base;
};
// A transport or address set in the account's interface state takes precedence; curl and the
// address derived from the process environment are the fallback.
InvitationService invitation_service(const AppState& state) {
  const auto& ui = account::ui_state(state);
  const bool test_session = state.test_session || platform::test_session_active();
  return {ui.transport ? ui.transport : platform::curl_transport(),
          ui.base_url ? ui.base_url() : core::service_base_url(platform::process_environment(), test_session)};
}

void answer_invitation(AppState& state, Context& context, const room_link::InvitationAnswer& answer,
                       const core::SessionReply& session, std::vector<core::InvitationRecord>& list) {
  InvitationService service = invitation_service(state);
  // A declined invitation leaves the list at once. An accepted one stays until the reply arrives,
  // because the stage still reads the inviter's name from it, and a refused one can be answered
  // again.
  if (!answer.accept) std::erase_if(list, [&](const core::InvitationRecord& i) { return i.id == answer.id; });
  auto& replies = app::record_of<room_link::RoomsState>(state).invitation_replies;
  if (!replies) replies = std::make_shared<InvitationReplies>();
  // The service is asked on a thread of its own; the room is joined when it answers.
  std::thread([transport = service.transport, base = std::move(service.base), token = session.token, answer, replies,
               repaint = context.repaint_handle()] {
    if (!answer.accept) {
      (void)core::decline_invitation(*transport, base, token, answer.id);
      return;
    }
    // The call to the service runs before the lock is taken, so a frame that collects replies
    // never waits for the network.
    auto code = core::accept_invitation(*transport, base, token, answer.id);
    {
      std::lock_guard lock(replies->mutex);
      if (code) replies->rooms_to_join.emplace_back(answer.id, std::move(*code));
      else replies->refusals.push_back(std::move(code).error());
    }
    // Without this wake-up the reply could lie unread until something else caused a frame.
    repaint.request_repaint();
  }).detach();
}

// The invitations to the room the user is in now (joined by its code, say)
// are taken up at the service, as joining from their card would, and leave
// the list: no card offers a room the user is in.
void take_up_invitations_of_joined_room(AppState& state, const core::SessionReply& session,
                                        std::vector<core::InvitationRecord>& list) {
  const auto& rooms = app::record_of<room_link::RoomsState>(state);
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  if (!room || !rooms.live.link.joined()) return;
  const std::string code = base::to_lower(room->room_code);
  std::vector<std::uint64_t> taken;
  for (const auto& i : list)
    if (base::to_lower(i.room_code) == code) taken.push_back(i.id);
  // This runs every frame, so it must stop here when nothing matches, or each frame would start a
  // thread. The matching entries are erased below, which keeps the next frame from sending them
  // again.
  if (taken.empty()) return;
  std::erase_if(list, [&](const core::InvitationRecord& i) { return base::to_lower(i.room_code) == code; });
  InvitationService service = invitation_service(state);
  std::thread([transport = service.transport, base = std::move(service.base), token = session.token,
               taken = std::move(taken)] {
    // The outcomes are dropped and not queued as replies: the user is in the room already, and a
    // queued reply would make the stage enter it again.
    for (const std::uint64_t id : taken) (void)core::accept_invitation(*transport, base, token, id);
  }).detach();
}

}  // namespace

// Only notes the answer; the stage sends it when it next reaches its answering step. There is one
// slot, so a second answer given before then replaces the first.
void answer_invitation_later(AppState& state, bool accept, std::uint64_t id) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  rooms.pending_invitation_action = room_link::InvitationAnswer{accept, id};
  // The banner of the same invitation has nothing left to ask.
  if (rooms.invitation_banner && rooms.invitation_banner->id == id) rooms.invitation_banner.reset();
}

// The order of the steps matters: invitations to the current room are removed before anything is
// announced, and the banner is drawn before the pending answer is taken, so a click on it is sent
// in the same frame.
void invitations_stage(AppState& state, Context& context) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  const core::SessionReply* session = account::signed_in(state);
  if (!session || !account::ui_state(state).runtime) {
    // All of this belongs to the session that ended. The next one starts unprimed with no poll
    // time, so it asks at once and takes its first list in silently.
    rooms.seen_invitation_ids.clear();
    rooms.invitations_primed = false;
    rooms.invitation_banner.reset();
    rooms.pending_invitation_action.reset();
    rooms.invitations_asked_at.reset();
    return;
  }
  platform::AccountClient& client = account::account_client(state, context);
  // The list is asked for when the session begins and again every minute,
  // more often while the banner asks about one of them.
  const double now = context.input().time;
  const double every = rooms.invitation_banner ? kInvitationBannerPollSeconds : kInvitationPollSeconds;
  if (!rooms.invitations_asked_at || now - *rooms.invitations_asked_at >= every) {
    rooms.invitations_asked_at = now;
    client.fetch_invitations();
  }
  // Keeps the polling going while the window is otherwise idle. The cast drops fractions, so an
  // interval of 2.5 would wake the window after 2 seconds.
  context.request_repaint_after(std::chrono::seconds(static_cast<int>(every)));
  auto& list = client.state().invitations;
  take_up_invitations_of_joined_room(state, *session, list);
  // Announcing, once the service's first list is here: that one is only
  // taken in.
  if (client.state().invitation_loads > 0) {
    const auto fresh = new_room_invitations(rooms.seen_invitation_ids, list, !rooms.invitations_primed);
    rooms.invitations_primed = true;
    // When several arrive together, only the last gets the banner, but each gets its own desktop
    // notification below.
    if (!fresh.empty()) rooms.invitation_banner = fresh.back();
    for (const auto& invitation : fresh) {
      if (rooms.notify_desktop) rooms.notify_desktop(invitation_text(invitation));
      else if (!state.headless) platform::notification_thread(invitation_text(invitation));
    }
  }
  // The banner, until its invitation is withdrawn or the user is in its
  // room (by its code, say).
  if (rooms.invitation_banner) {
    const std::uint64_t id = rooms.invitation_banner->id;
    const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
    const bool in_its_room = room && rooms.live.link.joined() &&
                             base::to_lower(room->room_code) == base::to_lower(rooms.invitation_banner->room_code);
    if (in_its_room ||
        std::none_of(list.begin(), list.end(), [&](const core::InvitationRecord& i) { return i.id == id; })) {
      rooms.invitation_banner.reset();
    } else {
      const BannerAnswer a = show_invitation_banner(context, *rooms.invitation_banner);
      if (a.kind == BannerAnswer::Kind::Join || a.kind == BannerAnswer::Kind::Dismiss) {
        answer_invitation_later(state, a.kind == BannerAnswer::Kind::Join, a.id);
        rooms.invitation_banner.reset();
      } else if (a.kind == BannerAnswer::Kind::Hide) {
        rooms.invitation_banner.reset();
      }
    }
  }
  // The answer.
  if (rooms.pending_invitation_action) {
    // Copied out and cleared before it is sent, so one answer leads to one call.
    const room_link::InvitationAnswer answer = *rooms.pending_invitation_action;
    rooms.pending_invitation_action.reset();
    answer_invitation(state, context, answer, *session, list);
  }
  if (const auto& replies = rooms.invitation_replies) {
    std::vector<std::pair<std::uint64_t, std::string>> accepted;
    std::vector<std::string> refused;
    {
      // The lock covers just the two swaps; status texts and joining are handled afterwards on the
      // local copies, so an answering thread is not held up by them.
      std::lock_guard lock(replies->mutex);
      accepted.swap(replies->rooms_to_join);
      refused.swap(replies->refusals);
    }
    for (auto& why : refused) app::set_status_text(state, std::move(why));
    for (const auto& [id, code] : accepted) {
      // The host invited the user: the room window names them.
      std::optional<std::string> host;
      for (const auto& i : list)
        if (i.id == id && !base::is_blank(i.from)) host = std::string(base::trim(i.from));
      // The inviter's name had to be copied before this, since the record that holds it goes now.
      std::erase_if(list, [id = id](const core::InvitationRecord& i) { return i.id == id; });
      enter_room(state, context, room_link::JoinRoomRequest{code});
      if (host) room_host_sink(state)(code, *host);
    }
  }
}

}  // namespace tolvarine::client::rooms
