/*
 * Draws the window for sharing a score, joining a room and managing the room one is in, and
 * carries out what was asked there. On each frame share_panel_window has panel_body build a fresh
 * SharePanelInput from the application state and draw from it. Buttons do not act while drawing:
 * they leave one request in the panel's pending slot, which carry_out_share_action empties once
 * the frame is closed, so an action that replaces the document cannot disturb the drawing. Form
 * text, choices and the last outcome live in SharePanelState between frames; size and per-room
 * display state live in RoomWindowState.
 */
#include "tolvarine/client/rooms/share_panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <set>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/lessons/workshops.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/lesson.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/qr_code.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_rows.hpp"
#include "tolvarine/client/rooms/room_window.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/invites.hpp"
#include "tolvarine/core/account/moderation.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/core/room/people_names.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

namespace {

using ui::space;

ui::ButtonStyle plain_style(Context& context, float size = 13) {
  return {ui::palette(context, PaletteRow::Panel), ui::palette(context, PaletteRow::BodyText),
          ui::palette(context, PaletteRow::Border), size, false};
}

bool plain_button(Context& context, std::string_view label) {
  return ui::TextButton{std::string(label), plain_style(context), 8, {0, 28}}.show(context).clicked;
}

// The label above a field: 12 points in the body colour.
void field_label(Context& context, std::string_view text) {
  (void)ui::text_label(context, text, 12, ui::palette(context, PaletteRow::BodyText));
}

// The comparison is exact, so a caller that wants spellings of one name treated alike must pass
// both sides through core::invite_key first.
bool contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Workshop ticks are not part of this form: callers that send invitations clear those separately.
// Take the invitee lists out before calling this, since they are computed from these fields.
void clear_invite_form(room_link::InviteForm& form) {
  form.edit_names_text.clear();
  form.read_only_names_text.clear();
  form.selected_collaborators.clear();
}

// Typed names come first, then the ticked collaborators that are not among them. If the text
// parses to ana and the ticks are ana and ben, the result is ana, ben. It is computed afresh on
// each call, so it follows the form as it stands.
std::vector<std::string> edit_invitees(const room_link::InviteForm& form) {
  std::vector<std::string> list = core::parse_usernames(form.edit_names_text);
  for (const auto& name : form.selected_collaborators) {
    // A name whose key comes out empty is skipped, so a blank entry never counts as an invitee.
    std::string key = core::invite_key(name);
    if (!key.empty() && !contains(list, key)) list.push_back(std::move(key));
  }
  return list;
}

// Edit access wins when a person is named in both places: with ana and ben typed here and ana
// ticked or typed for editing, the result is ben alone. Nobody is therefore counted or invited
// twice from the form.
std::vector<std::string> read_only_invitees(const room_link::InviteForm& form) {
  std::vector<std::string> list = core::parse_usernames(form.read_only_names_text);
  core::retain_not_in(list, edit_invitees(form));
  return list;
}

// Zero shares the singular wording, which is what the disabled button shows before anyone is
// named; 3 gives "Send 3 invites".
std::string send_invites_label(std::size_t count) {
  return count <= 1 ? std::string("Send invite") : "Send " + std::to_string(count) + " invites";
}

ui::Response sized_text_field(Context& context, std::string_view id, float width, float height, std::string& text,
                              float margin_x, float text_size, std::string_view hint, const ui::TextFieldStyle& style) {
  return ui::hinted_row(context, id, width, height, text, margin_x, text_size, hint,
                        ui::palette(context, PaletteRow::MutedText), style);
}

// Works in two ways. With send_on_share the section just collects names and tells who will be
// invited, leaving pending alone, and the form must survive until the room is shared. Without it,
// the button or Enter queues InvitePeople and empties the form. A null workshops pointer leaves
// out the workshop part.
void invite_people_section(Context& context, const SharePanelInput& input, room_link::InviteForm& form,
                           std::optional<room_link::SharePanelAction>& pending, bool send_on_share,
                           core::WorkshopSharing* workshops) {
  (void)ui::small_accent_label(context, "Invite people");
  space(4);
  if (!input.may_invite) {
    (void)ui::text_label(context, "Only the room's host can invite people.", 12,
                         ui::palette(context, PaletteRow::MutedText));
    // Returning before the fields are drawn means that someone who may not invite cannot queue an
    // invitation with Enter either.
    return;
  }
  if (workshops) lessons::your_workshops_section(context, *workshops);
  const ui::TextFieldStyle style = ui::text_field_style(ui::effective_app_theme(context));
  // Set by either names field and read at the end of the section, because the invitee lists can be
  // built only after both fields and the ticks have been handled in this frame.
  bool enter_left_field = false;
  auto names_field = [&](const char* label, const char* id, std::string& text) {
    field_label(context, label);
    const ui::Response r = sized_text_field(context, id, 420, 32, text, 10, 13, "usernames, separated by commas",
                                            style);
    // Both conditions are needed: losing the focus alone would also send when the user clicks
    // elsewhere or tabs to the next field, and Enter alone would react to a key press meant for
    // another widget.
    if (r.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter)) enter_left_field = true;
  };
  names_field("Edit access", "invite_edit_names", form.edit_names_text);
  space(4);
  names_field("Read-only access", "invite_read_only_names", form.read_only_names_text);
  if (!input.recent_collaborators.empty()) {
    space(8);
    (void)ui::text_label(context, "Recent collaborators", 11, ui::palette(context, PaletteRow::MutedText));
    space(4);
    for (const auto& name : input.recent_collaborators) {
      if (workshops && core::in_workshop_selection(*workshops, name)) {
        // Ticked in a workshop group already: shown ticked and said so, with
        // nothing to switch.
        bool included = true;
        // The name scopes the widget's ID, keeping the rows of this loop apart for ImGui. Every
        // push must meet its pop before the loop goes on, hence the pop ahead of the continue.
        ImGui::PushID(name.c_str());
        (void)ui::themed_checkbox_enabled(
            context, included, ui::CheckboxLabel(name + "  \u00B7  Included with workshop", 12.5f, std::nullopt),
            false);
        ImGui::PopID();
        continue;
      }
      const std::string key = core::invite_key(name);
      // The tick is derived from the stored keys in each frame, and this local copy is what the
      // checkbox flips. A change is lost unless it is written back to selected_collaborators
      // below.
      bool on = contains(form.selected_collaborators, key);
      ImGui::PushID(name.c_str());
      if (ui::themed_checkbox(context, on, ui::CheckboxLabel(name, 12.5f, std::nullopt)).changed) {
        // Keys are stored, not the names shown, so that the lookup above and edit_invitees compare
        // like with like. The second test keeps a key from being stored twice.
        if (on && !contains(form.selected_collaborators, key)) form.selected_collaborators.push_back(key);
        if (!on) std::erase(form.selected_collaborators, key);
      }
      ImGui::PopID();
    }
  }
  space(8);
  // Built after the fields and ticks, so what changed in this frame already counts in the button's
  // label and in what is sent.
  std::vector<std::string> editors = edit_invitees(form);
  std::vector<std::string> viewers = read_only_invitees(form);
  // Workshop people are merged into these local lists, not into the form, so the count and the
  // invitation include them while the text fields stay as typed.
  if (workshops) core::add_workshop_invitees(*workshops, editors, viewers);
  const std::size_t count = editors.size() + viewers.size();
  // This branch ends the section before the send button, so Enter in a names field does nothing
  // here; the people go out with the ShareRoom action instead.
  if (send_on_share) {
    if (count == 0) return;
    std::string names;
    // Editors are listed before viewers, with a comma before each name but the first: ana and ben
    // as editors and cy as viewer read "ana, ben, cy will be invited when you share."
    for (const auto* list : {&editors, &viewers})
      for (const auto& n : *list) names += (names.empty() ? "" : ", ") + n;
    (void)ui::text_label(context, names + " will be invited when you share.", 12,
                         ui::palette(context, PaletteRow::BodyText), 420);
    return;
  }
  ImGui::BeginDisabled(count == 0);
  const bool clicked = plain_button(context, send_invites_label(count));
  ImGui::EndDisabled();
  // Enter does not pass through the button, so disabling the button is not enough: the count is
  // tested again to keep an empty invitation from being queued.
  if ((clicked || enter_left_field) && count > 0) {
    // The request holds its own copies of the lists, which is why the form and the workshop ticks
    // can be cleared right after it. Clearing them also stops a second press from sending the same
    // invitations again.
    pending = room_link::share::InvitePeople{editors, viewers};
    clear_invite_form(form);
    if (workshops) workshops->selection.clear();
  }
}

void room_code_card(Context& context, std::string_view room_code, toolkit::Color code_color,
                    toolkit::Color caption_color, std::optional<room_link::SharePanelAction>& pending) {
  // The group makes the caption, code and button one item, so the SameLine after it puts the QR
  // code beside the whole column and not beside its last line.
  ImGui::BeginGroup();
  (void)ui::small_accent_label(context, "Room code");
  space(4);
  (void)ui::text_label(context, room_code, 17, code_color);
  space(8);
  if (plain_button(context, "Copy")) pending = room_link::share::CopyRoomCode{};
  space(4);
  (void)ui::text_label(context, "Scan to join from a phone", 11, caption_color);
  ImGui::EndGroup();
  ImGui::SameLine(0, 16);
  (void)qr_code_widget(context, room_join_link(room_code), 96);
}

// Draws the buttons under one person's row and queues the one pressed. The member must be spelled
// as the presenter and the blocked list spell it, since both are compared exactly. The local user
// gets at most one button, to stop presenting, and can neither block nor report themselves.
void member_actions(Context& context, const SharePanelInput& input, std::string_view member, bool is_local_user,
                    bool follow_row, std::optional<room_link::SharePanelAction>& pending) {
  const bool presenter = input.presenter_name && *input.presenter_name == member;
  bool first = true;
  // A button that would not fit beside the last one starts a new line.
  const float right = room_window_content_right(context);
  auto button = [&](std::string_view label) {
    if (!first) {
      ImGui::SameLine(0, 8);
      // SameLine has already moved the cursor to where the button would start, so its right edge
      // can be worked out before drawing. With the cursor at 300, a label 80 wide and 16 for the
      // padding it would end at 396; if the limit is 380, NewLine sends it to the next row.
      if (ImGui::GetCursorScreenPos().x + ui::text_extent(label, 13).x + 16 > right) ImGui::NewLine();
    }
    first = false;
    // The two-pointer form is used because a string_view need not end in a zero byte.
    ImGui::PushID(label.data(), label.data() + label.size());
    const bool clicked = plain_button(context, label);
    ImGui::PopID();
    return clicked;
  };
  if (is_local_user) {
    // The presenter test comes first so that the button is not even drawn for someone who is not
    // presenting: calling button() is what draws it. The conditions further down rely on the same
    // order.
    if (presenter && button("Stop Presenting")) pending = room_link::share::StopPresenting{};
    return;
  }
  const bool blocked = contains(input.blocked_users, member);
  // SetBlocked carries the state as it was when the button was drawn, not the state wanted. True
  // therefore means the person is blocked now, and carry_out_share_action answers it by
  // unblocking.
  if (button(blocked ? "Unblock" : "Block")) pending = room_link::share::SetBlocked{std::string(member), blocked};
  if (button("Report")) pending = room_link::share::ReportUser{std::string(member)};
  if (!presenter && input.may_set_presenter && button("Set Presenter"))
    pending = room_link::share::SetPresenter{std::string(member)};
  if (follow_row && button(input.following ? "\U0001F441 Following" : "\U0001F441 Follow"))
    pending = room_link::share::ToggleFollow{};
}

// Changes both flags in place. The second box is hidden while no code is shared, but read_only
// keeps its value, so the earlier choice returns when sharing with a code is ticked again.
void shared_with_code_toggles(Context& context, bool& shared_with_code, bool& read_only, toolkit::Color color) {
  (void)ui::themed_checkbox(context, shared_with_code, ui::CheckboxLabel("Shared with code", 13.0f, color));
  if (!shared_with_code) return;
  ImGui::SameLine(0, 16);
  // The box asks the opposite of what is stored, so it works on an inverted copy that is turned
  // back only when the user changes it.
  bool editing = !read_only;
  if (ui::themed_checkbox(context, editing, ui::CheckboxLabel("Allow editing", 13.0f, color)).changed)
    read_only = !editing;
}

// Without a code, read_only has no bearing on the text, so the caller may pass whatever value the
// hidden box last had.
std::string_view room_access_explanation(bool shared_with_code, bool read_only) {
  if (!shared_with_code) return "No code. Only people you invite can join.";
  return read_only ? "Anyone with the code can join, and can only view."
                   : "Anyone with the code can join, and can annotate the score.";
}

void in_the_room_header(Context& context, const std::vector<std::string>& people, toolkit::Color color) {
  (void)ui::small_accent_label(context, "In the room");
  if (people.empty()) return;
  ImGui::SameLine(0, 6);
  (void)ui::text_label(context, std::to_string(people.size()), 11, color);
}

// Takes a snapshot without changing the state, so it can be rebuilt in every frame. The score's
// name is left unset here, because finding it may be costly; panel_body fills it in through the
// remembered title.
SharePanelInput share_panel_input(const AppState& state) {
  SharePanelInput in;
  const auto& d = state.document;
  const auto& config = state.history.config;
  in.blocked_users = config.blocked_users;
  if (const auto* room = std::get_if<app::RoomDocument>(&d.source)) {
    in.room_mode = true;
    // The room's name as its document holds it, else as its recent item does.
    in.room_name = room->room_name;
    if (!in.room_name || base::is_blank(*in.room_name))
      for (const auto& item : config.items)
        if (item.item_type == core::HistoryItemType::RemoteRoom && item.id == room->room_code) {
          if (item.name && !base::is_blank(*item.name)) in.room_name = item.name;
          // The search ends at the first item that matches this room, even if that item has no
          // usable name; the room's name then stays as it was.
          break;
        }
    // Inside a room, inviting and choosing a presenter are both the host's alone. Over a local
    // score may_invite is granted in the other branch, while may_set_presenter is left untouched.
    in.may_invite = d.room_host;
    in.may_set_presenter = d.room_host;
    in.following = app::record_of<room_link::RoomsState>(state).live.follow.following_presenter;
    if (d.markup_doc) in.presenter_name = core::read_active_presenter_id(*d.markup_doc);
  } else {
    in.may_invite = true;  // the score becomes the user's own room
  }
  // The people met in rooms, the latest first, the user left out.
  std::vector<const core::ConnectedUserRecord*> met;
  // The list holds pointers into config.connected_users, which is sound because the state is not
  // changed before they are last used. The user is recognised by key, not by exact spelling.
  for (const auto& u : config.connected_users)
    if (!u.username.empty() && core::invite_key(u.username) != core::invite_key(config.username)) met.push_back(&u);
  // The stable sort keeps people with the same time in the order the settings list them, so rows
  // do not swap places between frames.
  std::stable_sort(met.begin(), met.end(),
                   [](const auto* a, const auto* b) { return a->last_connected > b->last_connected; });
  // Removing repeats after the sort keeps each name at its latest meeting: ana at 5, ben at 9 and
  // ana at 7 give ben, ana.
  for (const auto* u : met)
    if (!contains(in.recent_collaborators, u->username)) in.recent_collaborators.push_back(u->username);
  return in;
}

namespace {

// The open score's title, looked up in the library and the PDF again only
// when the window opens, or the score or the library changed: the window
// draws in every frame, and the lookup may read the whole PDF.
std::optional<std::string> panel_score_name(const AppState& state, room_link::SharePanelState& panel) {
  const auto& d = state.document;
  if (d.path.empty()) return std::nullopt;
  const auto& controller = app::record_of<library::LibraryState>(state).controller;
  // These values together stand for the score and the library as they were at the lookup. The
  // title starts empty and is left out of the comparison below.
  room_link::SharePanelState::ScoreTitle seen{d.path,
                                              d.pdf_bytes ? d.pdf_bytes->size() : 0,
                                              controller ? &controller->manifest : nullptr,
                                              controller ? controller->listing_revision : 0,
                                              {}};
  // A reference, not a copy: it reads the remembered lookup in place, which is empty after the
  // window opens and so forces a new one.
  const auto& kept = panel.score_title;
  if (!kept || kept->path != seen.path || kept->pdf_size != seen.pdf_size || kept->manifest != seen.manifest ||
      kept->library_revision != seen.library_revision) {
    // The result is kept even when no title was found, so a score without one is not searched for
    // again in every frame.
    seen.title = open_score_title(state);
    panel.score_title = std::move(seen);
  }
  return panel.score_title->title;
}

// Over a local score the form starts afresh, named after the score (a
// second press names it again); in a room the form is kept as it is.
void show_share_panel(AppState& state) {
  auto& panel = app::record_of<room_link::RoomsState>(state).share_panel;
  if (!app::is_room(state.document)) {
    // Replacing the whole state also drops a pending request, the last outcome and any names left
    // in the invitation form.
    panel = room_link::SharePanelState{};
    if (app::is_local(state.document)) panel.room_name = open_score_title(state);
  }
  // Needed for the room case, where the form is kept: without it a title found at an earlier
  // opening could be shown again.
  panel.score_title.reset();
  panel.open = true;
  lessons::request_hosted_workshops(state);
}

}  // namespace

// In a room this opens for the host alone, and outside one for a local score alone; in any other
// case it does nothing. Guests reach the same window through open_room_window.
void open_share_panel(AppState& state) {
  const auto& d = state.document;
  if (app::is_room(d) && !d.room_host) return;
  if (!app::is_room(d) && !app::is_local(d)) return;
  show_share_panel(state);
}

// Asks only that a room is open, not that the user hosts it; the parts reserved for the host are
// held back by the flags in SharePanelInput.
void open_room_window(AppState& state) {
  if (app::is_room(state.document)) show_share_panel(state);
}

void leave_current_room(AppState& state) {
  if (in_lesson_room(state)) (void)leave_lesson_room(state);
  else leave_room(state);
}

namespace {

// The room's people: the user's own row, then everyone the room lists as
// here now (people met in other rooms, or gone from this one, are not in
// it: the invitations list those met before).
void members_section(AppState& state, Context& context, const SharePanelInput& input, room_link::SharePanelState& panel,
                     RoomWindowState& window) {
  const std::set<std::string> present = present_user_names(state);
  const std::string me = room_window_user_name(state);
  const std::string& username = state.history.config.username;
  // The settings name is the user's too, whatever name the window gives them.
  const std::optional<std::string> second = username != me ? std::optional(username) : std::nullopt;
  std::vector<std::string> met{me};
  for (const auto& name : present) met.push_back(name);
  const std::vector<std::string> rows = core::room_people_names(met, me, second);
  if (rows.empty()) return;
  space(16);
  in_the_room_header(context, rows, ui::palette(context, PaletteRow::MutedText));
  space(4);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const MemberRowColours colours{ui::palette(context, PaletteRow::StrongText),
                                 ui::palette(context, PaletteRow::BodyText),
                                 ui::palette(context, PaletteRow::MutedText), ui::palette(context, PaletteRow::Accent)};
  for (const auto& name : rows) {
    // A row is the user's own if it matches the window's name or the settings name regardless of
    // case, or if is_other_user does not count it as someone else. Own rows must be caught here,
    // or they would offer Block and Report.
    const bool local = core::names_match_ignore_case(name, me) ||
                       (second && core::names_match_ignore_case(name, *second)) || !is_other_user(state, name);
    // The room knows the user as presenter under the settings name.
    const bool presenting = input.presenter_name &&
                            (*input.presenter_name == name || (local && *input.presenter_name == username));
    const toolkit::Color dot = account::avatar_colour(name, theme);
    // member_actions compares names exactly, so the user's row must pass the name the room holds
    // for the presenter. If the window shows Ana B, while the settings and the presenter are both
    // ana, the row passes ana and Stop Presenting appears; Ana B would give no button.
    const std::string& key = local && presenting ? *input.presenter_name : name;
    const ui::Response shown = room_member_row(context, name, dot, local, presenting, colours, [&] {
      member_actions(context, input, key, local, false, panel.pending);
    });
    // A click on the row itself takes another path than its buttons: it goes into the window's
    // action, which carry_out_room_window_action handles after the frame.
    if (shown.clicked) window.action = room_window::Profile{name};
  }
}

// A pointer button went down this frame away from the panel (and from its
// own pop-ups) and from the room key and the room pill that open it (the
// windows under the pointer as the last frame left them: the key and the
// pill may be drawn after the panel).
bool pressed_outside_panel(const ImGuiWindow* panel) {
  bool pressed = false;
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b) pressed |= ImGui::IsMouseClicked(b);
  const ImVec2 at = ImGui::GetIO().MousePos;
  // ImGui marks a missing pointer with an invalid position; such a press has no place and so
  // cannot count as outside.
  if (!pressed || !ImGui::IsMousePosValid(&at)) return false;
  const ImGuiWindow* hovered = ImGui::GetCurrentContext()->HoveredWindow;
  // No window under the pointer means the press landed on the bare background, which is outside
  // the panel.
  if (!hovered) return true;
  // Its child regions and pop-ups have the panel among their parents.
  for (const ImGuiWindow* w = hovered; w; w = w->ParentWindow)
    if (w == panel) return false;
  // The root window's name is compared, so a press on a child region of the key or the pill is
  // recognised as well.
  const std::string_view name = hovered->RootWindow->Name;
  return name != "room_key" && name != "room_pill";
}

// Draws one of three contents: the room's controls, the form for sharing a local score, or neither
// when the document is of another kind. Joining by code is offered whenever no room is open, and
// the outcome and Close are drawn in each case.
void panel_body(AppState& state, Context& context, room_link::SharePanelState& panel, RoomWindowState& window) {
  SharePanelInput input = share_panel_input(state);
  input.score_name = panel_score_name(state, panel);
  const core::ShareTitle title = core::live_share_title(input.room_mode, input.room_name, input.score_name);
  if (title.subtitle) (void)ui::small_accent_label(context, *title.subtitle);
  (void)ui::text_label(context, title.title, 20, ui::palette(context, PaletteRow::StrongText), 420);
  space(12);
  // Points into the document held by the state and is used until the end of this function. Leaving
  // or joining is only queued here, so those actions cannot take the room away while it is being
  // drawn.
  const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
  if (room) {
    if (const std::optional<std::string> host = room_host_name(state); host && !base::is_blank(*host)) {
      (void)ui::text_label(context, "Hosted by " + *host, 12, ui::palette(context, PaletteRow::MutedText), 420);
      space(8);
    }
    room_code_card(context, room->room_code, ui::palette(context, PaletteRow::StrongText),
                   ui::palette(context, PaletteRow::MutedText), panel.pending);
    space(16);
    room_window_actions(state, context, window);
    // Who is here (and who asks to present) before the invitations.
    room_window_requests(state, context, window);
    members_section(state, context, input, panel, window);
    profile_card(state, context, window);
    room_window_invited(state, context, window);
    space(16);
    // Passes false, so invitations go out at once: the room they are for already exists.
    invite_people_section(context, input, panel.invite, panel.pending, false, &lessons::workshop_sharing(state));
    space(16);
    if (plain_button(context, "Leave Room")) panel.pending = room_link::share::LeaveRoom{};
  } else if (app::is_local(state.document)) {
    const ui::TextFieldStyle style = ui::text_field_style(ui::effective_app_theme(context));
    field_label(context, "Room name");
    (void)sized_text_field(context, "share_room_name", 420, 32, panel.room_name, 10, 13, "", style);
    space(8);
    const toolkit::Color body = ui::palette(context, PaletteRow::BodyText);
    // The state stores invite_only while the toggles work on its opposite, so the value is
    // inverted on the way in and again on the way back. The explanation below then reflects a tick
    // made in this same frame.
    bool shared_with_code = !panel.invite_only;
    shared_with_code_toggles(context, shared_with_code, panel.read_only_code, body);
    panel.invite_only = !shared_with_code;
    space(4);
    (void)ui::text_label(context, room_access_explanation(shared_with_code, panel.read_only_code), 12,
                         ui::palette(context, PaletteRow::MutedText), 420);
    space(12);
    // Passes true, so the names stay in panel.invite until ShareRoom reads them; there is no room
    // yet to invite anyone to.
    invite_people_section(context, input, panel.invite, panel.pending, true, &lessons::workshop_sharing(state));
    space(12);
    if (ui::large_glow_pill(context, "Share room").clicked) panel.pending = room_link::share::ShareRoom{};
  }
  if (!room) {
    space(20);
    (void)ui::small_accent_label(context, "Join a room");
    space(4);
    field_label(context, "Room code");
    std::string typed = panel.join_code;
    const ui::Response r = sized_text_field(context, "share_join_code", 420, 32, typed, 10, 13, "e.g. KQ7RZT2HNW",
                                            ui::text_field_style(ui::effective_app_theme(context)));
    // The field edits a copy, and its normalised form is stored in every frame. The field, the
    // emptiness test and the request therefore share one spelling of the code.
    panel.join_code = normalize_room_code(typed);
    space(8);
    // The pill is called first so that it is drawn in every frame: with the Enter test on the
    // left, || would skip drawing it in the frame when Enter was pressed.
    const bool asked = ui::large_glow_pill(context, "Join Room").clicked ||
                       (r.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter));
    if (asked && !panel.join_code.empty()) panel.pending = room_link::share::JoinRoom{panel.join_code};
  }
  if (panel.outcome) {
    space(12);
    (void)ui::text_label(context, *panel.outcome, 12, ui::palette(context, PaletteRow::BodyText), 420);
  }
  space(12);
  // This only lowers the flag; the rest of the frame is still drawn, and a request queued in it is
  // still carried out.
  if (plain_button(context, "Close")) panel.open = false;
}

}  // namespace

// Meant to be called in every frame, with the panel open or not: arrived invitations are taken in
// either case, and the closed branch does the clearing up. While open, the order is placement,
// drawing, the tests for closing, then the queued actions.
void share_panel_window(AppState& state, Context& context) {
  room_link::SharePanelState& panel = app::record_of<room_link::RoomsState>(state).share_panel;
  RoomWindowState& room_window = room_window_state(context);
  take_room_invitations(state, context);
  if (!panel.open) {
    // What the window showed of the last room goes with it.
    room_window.invitations_asked = false;
    room_window.link_copied = false;
    room_window.share_error.reset();
    room_window.share_status.reset();
    room_window.profile_card_user.reset();
    room_window.add_student_open = false;
    return;
  }
  take_room_link(state, context);
  // The flag takes the request's own result, so a request that could not be started is tried again
  // in the next frame, and one that was started is not repeated.
  if (!room_window.invitations_asked) room_window.invitations_asked = request_room_invitations(state, context);
  context.make_current();
  const core::AppTheme theme = ui::effective_app_theme(context);
  frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  style.margin_x = 20;
  style.margin_y = 16;
  const base::Rect screen = context.input().screen;
  // Its place depends on the height it takes in this frame, which fits
  // what it held in the last one: placed by the height it had, a window
  // that grew (a row that arrived) would stand off its place for a frame,
  // its buttons away from where the pointer found them.
  float height = room_window.window_height;
  // The fitted height is used only if the window was drawn in the last frame. Otherwise its
  // measurements would be old or absent, and the stored height serves instead.
  if (ImGuiWindow* last = ImGui::FindWindowByName(kSharePanelWindowId); last && last->WasActive)
    height = ImGui::CalcWindowNextAutoFitSize(last).y;
  const RoomWindowPlacement place = room_window_placement(room_window.button_rect, screen, height);
  // Upwards from its bottom edge, within the screen less 16: what is
  // taller scrolls inside it.
  const float room_above = place.at.y - screen.top - 16;
  // With the bottom edge at 700 and the screen's top at 0, the height may reach 684. An edge at
  // 150 would leave 134, and the lower limit of 200 applies instead, so the window keeps a usable
  // height.
  ImGui::SetNextWindowSizeConstraints(ImVec2(0, 0), ImVec2(kRoomWindowMaxWidth, std::max(200.0f, room_above)));
  // Stays null when the frame is not begun. The test for an outside press is then skipped, while
  // Escape still closes the panel.
  const ImGuiWindow* window = nullptr;
  if (frame::begin_framed_window(kSharePanelWindowId, style, place.at, place.pivot, true)) {
    window = ImGui::GetCurrentWindow();
    panel_body(state, context, panel, room_window);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    chrome::register_rect(context, kSharePanelWindowId, {p.x, p.y, p.x + s.x, p.y + s.y});
    // Its place depends on its height: a new height is drawn again at once.
    if (s.y != room_window.window_height) context.request_repaint();
    // Stored after the comparison above, which would otherwise find no difference and never ask
    // for the repaint.
    room_window.window_height = s.y;
  }
  // Stands outside the if, so it runs whether or not the window was begun, as ImGui itself asks of
  // Begin and End.
  frame::end_modal();
  // Escape, or a press anywhere but on the panel or the buttons that open
  // it, closes it; not while a question it raised is open over it.
  const bool asking = report_window_open(state) || block_question_open(state) || account::ui_state(state).sign_in_open;
  if (panel.open && !asking &&
      (toolkit::key_pressed(context, toolkit::Key::Escape) || (window && pressed_outside_panel(window))))
    panel.open = false;
  // Runs after the frame is ended, when no drawing code still refers to the document. It comes
  // after the closing tests too, so a button's request is carried out even if the panel closes in
  // this frame.
  carry_out_share_action(state, context);
  carry_out_room_window_action(state, context);
}

void carry_out_share_action(AppState& state, Context& context) {
  room_link::SharePanelState& panel = app::record_of<room_link::RoomsState>(state).share_panel;
  if (!panel.pending) return;
  // The request is moved out and the slot emptied before anything is done, so it runs exactly
  // once, and the branches may change the panel freely.
  room_link::SharePanelAction action = std::move(*panel.pending);
  panel.pending.reset();
  auto& d = state.document;
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  std::visit(
      [&](auto& a) {
        using A = std::decay_t<decltype(a)>;
        (void)a;
        if constexpr (std::is_same_v<A, room_link::share::ShareRoom>) {
          room_link::RoomForm form;
          form.open_to_code = !panel.invite_only;
          form.read_only_code = panel.read_only_code;
          // The lists must be read before the form is cleared below, and the workshop people added
          // before their selection is. Changing that order would create the room without its
          // invitees.
          form.editors = edit_invitees(panel.invite);
          form.viewers = read_only_invitees(panel.invite);
          lessons::add_chosen_workshop_invitees(state, form.editors, form.viewers);
          clear_invite_form(panel.invite);
          lessons::clear_workshop_selection(state);
          enter_room(state, context, room_link::CreateRoomRequest{panel.room_name, std::move(form)});
          panel.outcome.reset();
        } else if constexpr (std::is_same_v<A, room_link::share::JoinRoom>) {
          enter_room(state, context, room_link::JoinRoomRequest{a.code});
          // The reference d sees the document as enter_room left it. If that is not a room, the
          // panel stays open with the typed code still in it.
          if (app::is_room(d)) panel.open = false;
        } else if constexpr (std::is_same_v<A, room_link::share::LeaveRoom>) {
          leave_current_room(state);
          panel.open = false;
        } else if constexpr (std::is_same_v<A, room_link::share::InvitePeople>) {
          const auto* room = std::get_if<app::RoomDocument>(&d.source);
          if (!room) return;
          // The room's list of invitations is asked again once they are sent.
          const bool started = request_room_invitations(state, context,
                                                        [code = room->room_code, name = room->room_name.value_or(""),
                                                         a](core::HttpTransport& transport, const std::string& base,
                                                            const std::string& token) -> std::optional<std::string> {
                                                          // The callback owns copies of the code, the name and
                                                          // the invitee lists instead of using the room
                                                          // pointer, so it does not depend on this document
                                                          // still being open when it runs.
                                                          return invitations_line(transport, base, token, code, name,
                                                                                  a.editors, a.viewers);
                                                        });
          // This is a first message only: it tells whether the request could be started, not
          // whether the invitations arrived.
          panel.outcome = started ? std::optional<std::string>("Sending the invitations…")
                                  : std::optional<std::string>("Sign in to invite people by name.");
        } else if constexpr (std::is_same_v<A, room_link::share::CopyRoomCode>) {
          // The request carries no code, so it is read from the room open at this moment; without
          // a room nothing is copied and no message is shown.
          if (const auto* room = std::get_if<app::RoomDocument>(&d.source)) {
            context.copy_text(room->room_code);
            panel.outcome = kRoomCodeCopied;
            app::set_status_text(state, kRoomCodeCopied);
          }
        } else if constexpr (std::is_same_v<A, room_link::share::SetPresenter> ||
                             std::is_same_v<A, room_link::share::StopPresenting>) {
          // Without a markup document there is nowhere to write the presenter, and without a
          // joined link nobody to pass it on to, so the request is dropped.
          if (!d.markup_doc || !live.link.joined()) return;
          // StopPresenting leaves this empty, so both requests share one write: a name sets the
          // presenter and an empty one clears it.
          std::string name;
          if constexpr (std::is_same_v<A, room_link::share::SetPresenter>) name = a.name;
          auto* commands = app::record_of<room_link::RoomsState>(state).connection.commands
                               ? &app::record_of<room_link::RoomsState>(state).connection.commands
                               : nullptr;
          core::write_active_presenter_id(*d.markup_doc, live.last_sent, live.link, commands, name);
        } else if constexpr (std::is_same_v<A, room_link::share::ReportUser>) {
          open_person_report(state, a.name);
        } else if constexpr (std::is_same_v<A, room_link::share::SetBlocked>) {
          // Unblocking takes effect straight away, while blocking first raises a question, which
          // share_panel_window then treats as a reason to stay open.
          if (a.blocked) unblock_person(state, context, a.name);
          else ask_to_block(state, a.name);
        } else if constexpr (std::is_same_v<A, room_link::share::ToggleFollow>) {
          // Following the presenter is the room pill's; the panel shows no follow button.
        }
      },
      action);
}

}  // namespace tolvarine::client::rooms
