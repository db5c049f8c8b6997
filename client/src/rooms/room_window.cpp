/*
 * Works out who is who in the open room, draws the room window's sections and carries out what was
 * clicked there. A clicked row or button mostly leaves an action in RoomWindowState, and
 * carry_out_room_window_action performs it in a call of its own, so the lists being drawn are not
 * changed while they are walked. Service calls run on detached threads that write into a
 * mutex-guarded answer shared with the window; take_room_invitations and take_room_link bring
 * those answers into the state. The window state itself lives in the context's widget memory under
 * one fixed id.
 */
#include "tolvarine/client/rooms/room_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/recap.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/client/rooms/qr_code.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_identity.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/room/names.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

// Shared by the window and the threads that request_room_invitations starts; each thread holds its
// own shared_ptr, so the answer lives on even if the window lets go of it. The fields are read and
// written under the mutex.
struct RoomInvitationsAnswer {
  std::mutex mutex;
  std::uint64_t started = 0;    // the calls started so far
  std::uint64_t list_from = 0;  // the call the list below is from
  // What the calls' first steps had to tell, kept as a list so that two calls ending before the
  // next take are both heard.
  std::vector<std::string> lines;
  // The room the list was fetched for; take_room_invitations compares it with the open room.
  std::string room_code;
  // Unset until a fetch succeeds and again once taken, while list_from stays, so an older list
  // that comes late is still turned away.
  std::optional<std::vector<core::RoomInvitation>> list;
};

namespace {

using ui::space;

// A name as people type it: trimmed, one leading "@" dropped.
std::string_view bare_name(std::string_view name) {
  // Trimmed once more after the "@", so " @ leo " gives "leo", while "@@leo" loses one sign and
  // gives "@leo". The result is a view, so the caller's text must outlive it.
  name = base::trim(name);
  if (name.starts_with('@')) name = base::trim(name.substr(1));
  return name;
}

// Null when the open document is something other than a room, so callers test it first. The
// pointer leads into state.document and holds only while that source stays as it is.
const app::RoomDocument* open_room(const AppState& state) {
  return std::get_if<app::RoomDocument>(&state.document.source);
}

// The label doubles as the ImGui id, so two buttons of the same text in one id scope would clash;
// where a label may repeat, the caller pushes an id around it, as the profile card does for
// "Close".
bool small_button(Context& context, std::string_view label) {
  const ui::ButtonStyle style{ui::palette(context, PaletteRow::Panel), ui::palette(context, PaletteRow::BodyText),
                              ui::palette(context, PaletteRow::Border), 13, false};
  ImGui::PushID(label.data(), label.data() + label.size());
  const bool clicked = ui::TextButton{std::string(label), style, 8, {0, 28}}.show(context).clicked;
  ImGui::PopID();
  return clicked;
}

// There is one slot and no queue: an action set before the last one was carried out takes its
// place.
void set_action(RoomWindowState& window, RoomWindowAction action) { window.action = std::move(action); }

// Plain text in the muted colour at 12 points that acts as a button.
bool muted_text_button(Context& context, std::string_view label) {
  const ui::ButtonStyle plain{{0, 0, 0, 0}, ui::palette(context, PaletteRow::MutedText), {0, 0, 0, 0}, 12, false};
  ImGui::PushID(label.data(), label.data() + label.size());
  const bool clicked = ui::TextButton{std::string(label), plain, 0, {}}.show(context).clicked;
  ImGui::PopID();
  return clicked;
}

// Under a student's new link: copy it again, or clear it (and the line that
// told of it) to bring the form back.
void link_created_actions(Context& context, std::optional<std::string>& link, std::optional<std::string>& companion) {
  ImGui::PushID("student_link");  // the room's own "Copy Link" stands above
  // The button comes first in the test so that it is drawn even when there is no link to copy.
  if (small_button(context, "Copy Link") && link) context.copy_text(*link);
  ImGui::PopID();
  ImGui::SameLine(0, 8);
  if (muted_text_button(context, "Create another")) {
    link.reset();
    companion.reset();
  }
}

// The form, then "Cancel" beside its last button, which closes it and
// forgets what was typed.
template <class Form>
void form_with_cancel(Context& context, bool& open, std::string& name, std::string& note, Form form) {
  // The form has to end with its last button as the last item drawn, since SameLine puts "Cancel"
  // beside whatever came before it.
  form();
  ImGui::SameLine(0, 8);
  if (muted_text_button(context, "Cancel")) {
    open = false;
    name.clear();
    note.clear();
  }
}

}  // namespace

// Made empty on the first call and the same object afterwards, which is how the drawing code, the
// take functions and the carrying out of actions see each other's changes.
RoomWindowState& room_window_state(Context& context) {
  return context.memory().data<RoomWindowState>(ImHashStr("room_window_state"));
}

// False for an empty name, for the username in the settings and for that of the signed-in account,
// which may differ. Letter case counts here, so "Leo" and "leo" are two people.
bool is_other_user(const AppState& state, std::string_view name) {
  const std::string_view bare = bare_name(name);
  if (bare.empty() || bare == bare_name(state.history.config.username)) return false;
  if (const core::SessionReply* session = account::signed_in(state); session && bare == bare_name(session->username))
    return false;
  return true;
}

// The first name that is there wins: the session's display name, then the one room_name_for_user
// gives, then the username in the settings, which can be empty.
std::string room_window_user_name(const AppState& state) {
  if (const core::SessionReply* session = account::signed_in(state)) return core::user_display_name(*session);
  if (std::optional<std::string> guest = rooms::room_name_for_user(state)) return std::move(*guest);
  return state.history.config.username;
}

// The user is put in from room_window_user_name, so the set holds them even before the presence
// list does; an empty own name is left out. Being a set, it holds a name found in both places
// once.
std::set<std::string> present_user_names(const AppState& state) {
  std::set<std::string> names;
  const core::SessionReply* session = account::signed_in(state);
  if (std::string me = room_window_user_name(state); !me.empty()) names.insert(std::move(me));
  for (const auto& [name, seen] : app::record_of<room_link::RoomsState>(state).live.presence_seen) {
    (void)seen;
    // The service may list a signed-in member under the session it joined
    // with: that is no name to show (nor one the window lists).
    if (session && name == session->token) continue;
    names.insert(name);
  }
  return names;
}

// Copied, since the view may not outlive the call, and kept just as given: the card looks for that
// exact text among those present. The user's own name changes nothing, and a card already open
// stays.
void show_profile_card(const AppState& state, RoomWindowState& window, std::string_view name) {
  if (is_other_user(state, name)) window.profile_card_user = std::string(name);
}

// Unset when no room is open or nothing names the host. The host is named from the session or else
// the settings; a member finds the name in the history item of this room, where owner_name goes
// before owner and a blank one is passed over.
std::optional<std::string> room_host_name(const AppState& state) {
  const app::RoomDocument* room = open_room(state);
  if (!room) return std::nullopt;
  // Only the host names itself; a member who may edit is not the host.
  if (state.document.room_host) {
    if (const core::SessionReply* session = account::signed_in(state); session && !base::is_blank(session->username))
      return session->username;
    return state.history.config.username;
  }
  for (const auto& item : state.history.config.items) {
    if (item.item_type != core::HistoryItemType::RemoteRoom || item.id != room->room_code) continue;
    if (item.owner_name && !base::is_blank(*item.owner_name)) return *item.owner_name;
    if (item.owner && !base::is_blank(*item.owner)) return *item.owner;
    // The first item of this room settles it, even when it names no owner.
    break;
  }
  return std::nullopt;
}

// Without a button to stand beside, the anchor lies 20 in from the screen's right edge and 50 up
// from its bottom.
RoomWindowPlacement room_window_placement(const std::optional<toolkit::Rect>& button, const toolkit::Rect& screen,
                                          float height) {
  if (!button) return {{screen.right - 20, screen.bottom - 50}, {1, 1}};
  // Where the window's lower edge goes. On a screen from 0 to 800 with a button ending at 300, a
  // window 400 high gets min(784, 416) = 416, which puts its top 16 below the screen's; one 200
  // high gets max(304, 216) = 304 and so ends just below the button.
  const float bottom = std::max(button->bottom + 4, std::min(screen.bottom - 16, screen.top + 16 + height));
  return {{button->right + 12, bottom}, {0, 1}};
}

// Starts a thread that runs `first`, when given, and then fetches the open room's invitations, so
// that the list is asked for after the change. Returns false, with nothing started, unless the
// user hosts the open room and has access to the service; the message for that case is left to the
// caller.
bool request_room_invitations(AppState& state, Context& context, InvitationsCall first) {
  const app::RoomDocument* room = open_room(state);
  if (!room || !state.document.room_host) return false;
  std::optional<ServiceAccess> access = account::service_access(state);
  if (!access) return false;
  RoomWindowState& window = room_window_state(context);
  // Made once and then shared by the calls that follow, so that their numbers come from one count
  // and can be compared.
  if (!window.invitations_answer) window.invitations_answer = std::make_shared<RoomInvitationsAnswer>();
  // The thread takes its own copies and no reference to the state or the window, since both go on
  // changing while it runs.
  std::thread([access = std::move(*access), code = room->room_code, first = std::move(first),
               answer = window.invitations_answer] {
    // Declared first, so it is destroyed last: by then the answer is stored and the lock released.
    const toolkit::WakeWhenDone woken(access.wake);
    std::optional<std::string> line;
    if (first) line = first(*access.transport, access.base, access.token);
    // Numbered as the list is asked of the service, after what `first` sent:
    // a list asked for earlier but fetched later knows of those invitations.
    std::uint64_t number = 0;
    {
      std::lock_guard lock(answer->mutex);
      number = ++answer->started;
    }
    // Fetched without the lock held, so that take_room_invitations does not wait on the network.
    auto listed = core::fetch_room_invitations(*access.transport, access.base, access.token, code);
    std::lock_guard lock(answer->mutex);
    if (line) answer->lines.push_back(std::move(*line));
    // Of two lists on their way, the one fetched last counts.
    if (listed && number > answer->list_from) {
      // If call 2 stores its list first, list_from is 2, and the list of call 1 coming after it is
      // dropped. Numbers begin at 1 and list_from at 0, so the first list to come is taken.
      answer->list_from = number;
      answer->room_code = code;
      answer->list = std::move(*listed);
    }
  }).detach();
  return true;
}

// Brings what the threads left into the window and the share panel. With nothing waiting it
// changes nothing, so it can be called again and again.
void take_room_invitations(AppState& state, Context& context) {
  RoomWindowState& window = room_window_state(context);
  if (!window.invitations_answer) return;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(window.invitations_answer->mutex);
    RoomInvitationsAnswer& answer = *window.invitations_answer;
    // The swap leaves the shared list empty, so each line is told once.
    lines.swap(answer.lines);
    // A list of another room than the open one is of no use now.
    const app::RoomDocument* room = open_room(state);
    if (answer.list && room && room->room_code == answer.room_code) {
      // The room goes along with its list, because room_window_invited checks it against the open
      // room before drawing.
      window.invitations_room = answer.room_code;
      window.invitations = std::move(answer.list);
    }
    // Needed in both cases: a list of another room is thrown away, and an optional that was moved
    // from still counts as set, so an emptied list would otherwise be taken on the next call.
    answer.list.reset();
  }
  for (auto& line : lines) {
    // The panel gets its copy first, as the status line then takes the string by move. Of several
    // lines, the last one stays on the panel.
    app::record_of<room_link::RoomsState>(state).share_panel.outcome = line;
    app::set_status_text(state, std::move(line));
  }
}

// Holds the outcome of one create_student call. Each request makes a new one, which the thread
// fills and take_room_link empties, both under the mutex.
struct RoomLinkAnswer {
  std::mutex mutex;
  // Unset while the call runs, then either the student or the text of the error.
  std::optional<Result<core::RosterStudent, std::string>> student;
};

namespace {

// "Add to Roster": the inputs checked (why not, on the error line), then
// the student asked of the service on a thread of its own; the window
// waits for the answer.
void add_room_student(AppState& state, RoomWindowState& window, const room_window::AddStudent& asked) {
  const app::RoomDocument* room = open_room(state);
  // The action is carried out after the click, so the room it was meant for is compared with the
  // one open now. An action without a room code is refused as well, since an unset optional equals
  // no code.
  if (!room || !state.document.room_host || asked.room_code != room->room_code) {
    window.share_error = kOnlyTheHostAddsStudents;
    return;
  }
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access) {
    window.share_error = kSignInToAddStudents;
    return;
  }
  // The check above has made sure that room_code is set. On success the result holds the code that
  // is sent with the student, otherwise the text for the error line.
  auto code = core::validate_new_student(asked.name, asked.room_code.value_or(""));
  if (!code) {
    window.share_error = std::move(code).error();
    return;
  }
  window.share_error.reset();
  window.share_status.reset();
  // A new answer for each request: an earlier thread still writes to the one it holds, but
  // take_room_link looks only at the latest.
  auto answer = std::make_shared<RoomLinkAnswer>();
  window.link_answer = answer;
  std::thread([answer, access = std::move(*access), name = asked.name, note = asked.note, code = std::move(*code)] {
    const toolkit::WakeWhenDone woken(access.wake);
    auto student = core::create_student(*access.transport, access.base, access.token, name, note, code);
    std::lock_guard lock(answer->mutex);
    answer->student = std::move(student);
  }).detach();
}

}  // namespace

// Once the student is there, adds it to the roster, copies the join link and empties the form. A
// failure sets just the error, so what was typed stays for another try.
void take_room_link(AppState& state, Context& context) {
  RoomWindowState& window = room_window_state(context);
  if (!window.link_answer) return;
  std::optional<Result<core::RosterStudent, std::string>> taken;
  {
    std::lock_guard lock(window.link_answer->mutex);
    // This leaves the shared optional set but emptied; it is not read again, because link_answer
    // is dropped as soon as something was taken.
    taken = std::move(window.link_answer->student);
  }
  if (!taken) return;
  window.link_answer.reset();
  Result<core::RosterStudent, std::string> created = std::move(*taken);
  if (!created) {
    window.share_error = std::move(created).error();
    return;
  }
  // The roster lists the new student; its own form and message stay.
  auto& students = lessons::lessons_state(state).roster.students;
  // A roster that has no list yet gets one holding this student alone.
  if (!students) students.emplace();
  students->push_back(*created);
  context.copy_text(created->join_url);
  window.share_link = created->join_url;
  // This flag brings up the line about the room's own link; the status set below tells of the
  // student's link instead.
  window.link_copied = false;
  window.share_error.reset();
  window.share_status = "Link for " + created->student_name + " copied.";
  window.student_name.clear();
  window.student_note.clear();
}

// Draws nothing unless the user hosts the open room and the list held is of that same room, so
// invitations of a room visited before do not show up here.
void room_window_invited(AppState& state, Context& context, RoomWindowState& window) {
  const app::RoomDocument* room = open_room(state);
  if (!room || !state.document.room_host) return;
  if (!window.invitations || window.invitations_room != room->room_code || window.invitations->empty()) return;
  // The rows report into a local, so the window's pending action is replaced only when one of them
  // was clicked.
  std::optional<RoomPanelAction> row_action;
  space(12);
  (void)ui::small_accent_label(context, "Invited");
  space(4);
  for (const auto& invitation : *window.invitations) invitation_status_row(context, invitation, row_action);
  if (row_action) set_action(window, std::move(*row_action));
}

// The rows just report the choice. The request is erased in carry_out_room_window_action, once
// this walk over the list is over.
void room_window_requests(AppState& state, Context& context, RoomWindowState& window) {
  const auto& requests = app::record_of<room_link::RoomsState>(state).live.present_requests;
  if (!open_room(state) || !state.document.room_host || requests.empty()) return;
  std::optional<RoomPanelAction> row_action;
  space(12);
  (void)ui::small_accent_label(context, "Presenter requests");
  space(4);
  for (const auto& request : requests) presenter_request_row(context, request, row_action);
  if (row_action) set_action(window, std::move(*row_action));
}

// Shown from show_profile_card until CloseProfile clears the name. The line under the name tells
// of presence in this room first, else of the rooms shared before, and is left out when there are
// none.
void profile_card(AppState& state, Context& context, RoomWindowState& window) {
  if (!window.profile_card_user) return;
  const std::string name = *window.profile_card_user;
  const core::AppTheme theme = ui::effective_app_theme(context);
  space(12);
  // The outer group makes the avatar and its text one item, so that "Close" lands beside the whole
  // card; the inner group stacks the two lines of text next to the avatar.
  ImGui::BeginGroup();
  const ui::Response cell = ui::add_widget("profile_avatar", {36, 36}, ui::Sense::Hover);
  const bool present = present_user_names(state).count(name) > 0;
  paint_avatar(context, ui::center(cell.rect), 16, account::name_initials(name), account::avatar_colour(name, theme),
               present);
  ImGui::SameLine(0, 10);
  ImGui::BeginGroup();
  (void)ui::text_label(context, name, 15, ui::palette(context, PaletteRow::StrongText));
  std::size_t rooms = 0;
  // Names are matched here without regard to case, and the loop does not stop at a match, so the
  // last one gives the count.
  for (const auto& user : state.history.config.connected_users)
    if (core::names_match_ignore_case(user.username, name)) rooms = user.shared_rooms.size();
  const toolkit::Color muted = ui::palette(context, PaletteRow::MutedText);
  if (present) (void)ui::text_label(context, "In this room now", 12, muted);
  else if (rooms > 0)
    (void)ui::text_label(context, rooms == 1 ? "Met in 1 room" : "Met in " + std::to_string(rooms) + " rooms", 12,
                         muted);
  ImGui::EndGroup();
  ImGui::EndGroup();
  ImGui::SameLine(0, 16);
  ImGui::PushID("profile_card");
  if (small_button(context, "Close")) set_action(window, room_window::CloseProfile{});
  ImGui::PopID();
}

// Draws the row of buttons, then what the last action had to tell, then the student form or the
// new link, then the error. The host gets "Lesson Recap" and, when signed in and able to edit,
// "Add Student"; others get "Report Room".
void room_window_actions(AppState& state, Context& context, RoomWindowState& window) {
  const app::RoomDocument* room = open_room(state);
  if (!room) return;
  const bool can_edit = room->role != 0;
  space(12);
  bool first = true;
  // The flag changes only when a button is really drawn, since the conditions in front of the
  // calls skip the hidden ones; a hidden button therefore leaves no gap.
  auto button = [&](std::string_view label) {
    if (!first) ImGui::SameLine(0, 8);
    first = false;
    return small_button(context, label);
  };
  if (button("Copy Link")) set_action(window, room_window::CopyLink{room_join_link(room->room_code)});
  if (state.document.room_host && button("Lesson Recap")) set_action(window, room_window::LessonRecap{});
  // A student's link leads into the room: the host's alone to hand out.
  const bool add_students = can_edit && state.document.room_host && account::signed_in(state);
  // Toggled at once and not through an action. Closing the form this way keeps what was typed,
  // whereas "Cancel" clears it.
  if (add_students && button("Add Student")) window.add_student_open = !window.add_student_open;
  if (!state.document.room_host && button("Report Room")) {
    // A room without a name, or with a blank one, is reported under its code.
    const std::string name = room->room_name && !base::is_blank(*room->room_name) ? *room->room_name : room->room_code;
    set_action(window, room_window::ReportRoom{name});
  }
  if (window.link_copied) {
    space(4);
    (void)ui::text_label(context, kLinkCopied, 12, ui::palette(context, PaletteRow::Green));
  }
  if (window.share_status) {
    space(4);
    (void)ui::text_label(context, *window.share_status, 12, ui::palette(context, PaletteRow::Green), 420);
  }
  // A student's link just made stands in place of the form until the user
  // asks for another.
  if (add_students && window.add_student_open && window.share_status && window.share_link) {
    // Both values are tested because share_link is also set by copying the room's own link, which
    // clears share_status.
    space(8);
    link_created_actions(context, window.share_link, window.share_status);
  } else if (add_students && window.add_student_open) {
    space(12);
    form_with_cancel(context, window.add_student_open, window.student_name, window.student_note, [&] {
      const ui::TextFieldStyle style = ui::text_field_style(ui::effective_app_theme(context));
      const toolkit::Color muted = ui::palette(context, PaletteRow::MutedText);
      (void)ui::small_accent_label(context, "Student Name");
      (void)ui::hinted_row(context, "room_student_name", 420, 32, window.student_name, 10, 13, "e.g. Leo", muted,
                           style);
      space(4);
      (void)ui::small_accent_label(context, "Lesson Tag / Notes");
      (void)ui::hinted_row(context, "room_student_note", 420, 32, window.student_note, 10, 13,
                           "e.g. Piano, Thursday 4 PM", muted, style);
      space(8);
      // The action carries the fields and the code of the room open at the click, which
      // add_room_student checks again.
      if (small_button(context, "Add to Roster"))
        set_action(window, room_window::AddStudent{window.student_name, window.student_note, room->room_code});
    });
  }
  if (window.share_error) {
    space(8);
    (void)ui::text_label(context, *window.share_error, 12, ui::palette(context, PaletteRow::Red), 420);
  }
}

// Performs the one action that was left, if there is one. Call it outside the loops that draw the
// rows, since answering a request erases from the list they walk.
void carry_out_room_window_action(AppState& state, Context& context) {
  RoomWindowState& window = room_window_state(context);
  if (!window.action) return;
  // Taken out and cleared before anything runs, so it is done once, and an action set meanwhile
  // would be kept for the next call.
  RoomWindowAction action = std::move(*window.action);
  window.action.reset();
  const app::RoomDocument* room = open_room(state);
  // A copy, because the thread that withdraws an invitation outlives this function. It is empty
  // when no room is open.
  const std::string code = room ? room->room_code : std::string();
  // The branch is chosen at compile time, and a type that matches none compiles to nothing, so a
  // new kind of action needs a branch here.
  std::visit(
      [&](auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, RoomPanelAction>) {
          if (auto* revoke = std::get_if<RevokeInvitation>(&a)) {
            const std::uint64_t id = revoke->id;
            const std::string who = revoke->username;
            // Withdrawing goes in as `first`, so the list is fetched after it, and the line it
            // returns reaches the share panel through take_room_invitations.
            const bool started = request_room_invitations(
                state, context,
                [code, id, who](core::HttpTransport& t, const std::string& base,
                                const std::string& token) -> std::optional<std::string> {
                  auto revoked = core::revoke_room_invitation(t, base, token, code, id);
                  if (!revoked) return "⚠️ Could not withdraw the invitation of " + who + ": " + revoked.error();
                  return "Withdrew the invitation of " + who + ".";
                });
            if (!started) window.share_error = "Sign in to change the room's invitations.";
          } else if (auto* answer = std::get_if<AnswerPresenterRequest>(&a)) {
            auto& live = app::record_of<room_link::RoomsState>(state).live;
            // Looked up again by name, as the list may have changed since the row was drawn; when
            // the request is gone there is nothing left to answer.
            auto it = std::find_if(live.present_requests.begin(), live.present_requests.end(),
                                   [&](const core::PresentRequest& r) { return r.from_username == answer->username; });
            if (it == live.present_requests.end()) return;
            // Copied before the erase, after which the iterator may no longer be used.
            const core::PresentRequest request = *it;
            live.present_requests.erase(it);
            if (live.present_requests.empty()) {
              // The two flags stand for the list as a whole, so they go only with its last
              // request.
              live.present_request_pending = false;
              live.present_request_prompt = false;
            }
            // The room names its presenter by the id the request came with.
            if (answer->approve)
              set_active_presenter(state, request.from_user_id.empty() ? request.from_username : request.from_user_id,
                                   request.from_username);
          }
        } else if constexpr (std::is_same_v<A, room_window::CopyLink>) {
          context.copy_text(a.text);
          window.share_link = a.text;
          window.share_status.reset();  // the clipboard holds no student's link now
          window.link_copied = true;
        } else if constexpr (std::is_same_v<A, room_window::LessonRecap>) {
          app::record_of<room_link::RoomsState>(state).share_panel.open = false;
          lessons::lesson_recap_panel(state, false);
        } else if constexpr (std::is_same_v<A, room_window::AddStudent>) {
          // A refusal of the inputs is the panel's error; the form keeps
          // them until the student is made.
          add_room_student(state, window, a);
        } else if constexpr (std::is_same_v<A, room_window::ReportRoom>) {
          room_link::ReportForm form;
          form.target = {"room", a.name, code, {}};
          form.room_code = code;
          // Nothing is sent here: the filled form is handed to the moderation state, and the
          // former answer is dropped so that it does not stand beside the new form.
          app::record_of<room_link::RoomsState>(state).moderation.report = std::move(form);
          app::record_of<room_link::RoomsState>(state).moderation.report_answer.reset();
        } else if constexpr (std::is_same_v<A, room_window::Profile>) {
          // Goes through show_profile_card, so a click on the user's own name opens no card.
          show_profile_card(state, window, a.name);
        } else if constexpr (std::is_same_v<A, room_window::CloseProfile>) {
          window.profile_card_user.reset();
        }
      },
      action);
}

}  // namespace tolvarine::client::rooms
