#include <algorithm>
#include <chrono>
#include <thread>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/top_bar_controls.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/registry/page_marks.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/collaboration_menu.hpp"
#include "tolvarine/client/rooms/dashboard_join.hpp"
#include "tolvarine/client/rooms/dashboard_people.hpp"
#include "tolvarine/client/rooms/dashboard_rooms.hpp"
#include "tolvarine/client/rooms/invitations.hpp"
#include "tolvarine/client/rooms/joining_screen.hpp"
#include "tolvarine/client/rooms/lesson.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/owner_erase.hpp"
#include "tolvarine/client/rooms/presentation.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_flashes.hpp"
#include "tolvarine/client/rooms/room_framing.hpp"
#include "tolvarine/client/rooms/room_glow.hpp"
#include "tolvarine/client/rooms/room_identity.hpp"
#include "tolvarine/client/rooms/room_key.hpp"
#include "tolvarine/client/rooms/room_marks.hpp"
#include "tolvarine/client/rooms/room_pill.hpp"
#include "tolvarine/client/rooms/room_scope.hpp"
#include "tolvarine/client/rooms/rooms_account.hpp"
#include "tolvarine/client/rooms/rooms_view.hpp"
#include "tolvarine/client/rooms/share_panel.hpp"
#include "tolvarine/client/rooms/toasts.hpp"

namespace tolvarine::client::rooms {

// Live rooms: room links taken before the prologue, the pump of what the
// service sent after it, and the frame's markup change sent last.
void register_rooms(registry::Registry& r) {
  // A live room's connection is let go and given a moment to end: its thread
  // uses the TLS library, whose tables are gone once the process ends.
  r.document_step(registry::DocumentMoment::Exit, [](app::AppState& state) {
    auto& connection = app::record_of<room_link::RoomsState>(state).connection;
    auto handles = connection.handles;
    if (!handles) return;
    handles->stop_requested.store(true);
    connection = platform::SyncConnection{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!handles->ended.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });

  using app::AppState;
  using registry::FrameOutputs;
  using toolkit::Context;
  // A lesson's guest goes by the student's name in the room.
  rooms::set_room_name_source(rooms::lesson_guest_name);
  r.stage("join links", [](AppState& s, Context& c, registry::FrameOutputs&) { rooms::join_links_stage(s, c); });
  r.stage("invitations", [](AppState& s, Context& c, FrameOutputs&) { rooms::invitations_stage(s, c); });
  // The recent rooms follow the account signed in, and a room that waited
  // for the sign-in is entered, also on the home screen.
  r.stage("rooms account", [](AppState& s, Context& c, FrameOutputs&) {
    rooms::rooms_account_step(s);
    rooms::pending_room_request_step(s, c);
  });
  // The room's scope, reset when the room changed, before the room is
  // pumped.
  r.stage("live sync", [](AppState& s, Context& c, FrameOutputs&) {
    rooms::room_scope_step(s, c);
    rooms::live_sync_stage(s, c);
    // A burst of zoom steps reaches the room once, half a second after the
    // last.
    rooms::publish_own_zoom_span_when_due(s, toolkit::Clock::now());
  });
  r.presentation_role(rooms::room_presentation_role);
  // The board's page layout and viewport told to the room, the presenter's
  // viewfinder, and the presenter's double-click that points for the room.
  registry::BoardRoomPart board_part;
  board_part.before_pages = rooms::publish_page_layout;
  board_part.viewfinder_margin = [](const AppState& s, base::Rect viewport) {
    if (!rooms::presenter_has_audience(s)) return 0.0f;
    const auto frame = rooms::viewfinder_frame(s, viewport);
    return frame ? frame->margin : 0.0f;
  };
  board_part.scrolled = rooms::frame_for_viewers;
  board_part.after_pages = [](AppState& s, Context& c, const records::BoardFrameReport& report) {
    if (rooms::point_for_room(s, report, static_cast<std::uint64_t>(std::max(c.input().time, 0.0) * 1000.0)))
      c.request_repaint();
    (void)rooms::broadcast_viewport(s, report, c.input().time);
  };
  board_part.waiting_screen = rooms::show_room_waiting_screen;
  r.board_room_part(std::move(board_part));
  r.top_bar_controls(chrome::kTopBarScorePlace, rooms::presenter_zoom_chip);
  r.document_step(registry::DocumentMoment::ZoomChanged, rooms::update_own_zoom_span);
  r.menu_rows(registry::Menu::Collaboration, [](AppState& s, Context&, std::vector<chrome::MenuEntry>& out) {
    for (auto& e : rooms::collaboration_menu_entries(s)) out.push_back(std::move(e));
  });
  r.stage("room key", [](AppState& s, Context& c, FrameOutputs&) { rooms::show_room_key(s, c); });
  r.stage("room pill", [](AppState& s, Context& c, FrameOutputs&) {
    base::Rect board = chrome::usable_screen(s, c);
    board.bottom = c.input().screen.bottom;
    rooms::show_room_pill(s, c, board);
    rooms::annotation_pill_stage(s, c);
  });
  r.stage("participant toast", [](AppState& s, Context& c, FrameOutputs&) {
    rooms::show_participant_toast(s, c);
    rooms::show_markup_arrival_toast(s, c);
  });
  r.stage("room glow", [](AppState& s, Context& c, FrameOutputs&) { rooms::draw_room_glow(s, c); });
  r.stage("live change", [](AppState& s, Context&, FrameOutputs& out) { rooms::live_change_stage(s, out); });
  // On every page in view: the others' pointers before the flashes, the
  // markers of their new marks after the part lines.
  registry::add_page_layer(
      {39, "room pointers, page flashes, part lines and arrival markers", rooms::paint_room_marks});
  registry::add_page_marks({"room pointers", 1, rooms::paint_room_pointers});
  registry::add_page_marks({"arrival markers", 4, rooms::paint_arrival_markers});
  // The dashboard's invitations, a room joined by its code, the people and
  // the rooms.
  library::add_dashboard_card({"invitations", rooms::invitations_card, 1});
  library::add_dashboard_card({"join_room", rooms::join_room_card, 2, {}, rooms::join_room_card_stretched});
  library::add_dashboard_card({"recent_people", rooms::recent_people_card, 4, {}, rooms::recent_people_card_stretched});
  library::add_dashboard_card({"recent_rooms", rooms::recent_card, 5});
  library::add_app_action_handler(rooms::perform_room_app_action);
  r.command({"create room", [](AppState& s, Context& c) { rooms::enter_room(s, c, room_link::CreateRoomRequest{}); }});
  // Leaving a lesson keeps its copy (or asks, when it cannot be saved).
  r.command({"leave room", [](AppState& s, Context&) { rooms::leave_current_room(s); }});
  // The share panel: a local score shared as a room, a room's code and
  // invitations, joining by a code.
  r.command({"share panel", [](AppState& s, Context&) { rooms::open_share_panel(s); }});
  r.command_shortcut({toolkit::Key::H, /*shift=*/true, /*alt=*/false, "share panel"});
  // The presenter role, from the Collaboration menu or its keys: a member
  // asks, the host takes it, whoever presents gives it up.
  r.command({"request to present", [](AppState& s, Context&) { rooms::ask_to_present(s); }});
  r.command({"start presenting", [](AppState& s, Context&) { rooms::start_presenting_as_host(s); }});
  r.command({"stop presenting", [](AppState& s, Context&) { rooms::stop_presenting_if_presenter(s); }});
  r.command_shortcut({toolkit::Key::R, /*shift=*/true, /*alt=*/false, "request to present"});
  r.command_shortcut({toolkit::Key::P, /*shift=*/true, /*alt=*/false, "start presenting"});
  r.command_shortcut({toolkit::Key::D, /*shift=*/true, /*alt=*/false, "stop presenting"});
  r.window({"live share", rooms::share_panel_window});
  r.window({"moderation report", rooms::report_window, [](const AppState& s) { return rooms::report_window_open(s); }});
  r.window({"rooms view", rooms::view_window});
  r.window({"room info", rooms::room_info_window, [](const AppState& s) { return rooms::room_info_open(s); }});
  // Without a score the home screen draws the rooms' windows itself: the
  // rooms view over the library screen, a room's details, the questions of
  // its room cards, and the report form and the block question.
  r.stage("room windows", [](AppState& s, Context& c, FrameOutputs&) {
    rooms::view_window(s, c);
    rooms::room_info_window(s, c);
    rooms::create_room_prompt_window(s, c);
    rooms::delete_room_window(s, c);
    rooms::report_window(s, c);
    rooms::block_window(s, c);
  });
  r.window({"create room prompt", rooms::create_room_prompt_window});
  r.window({"delete room", rooms::delete_room_window, [](const AppState& s) { return rooms::delete_room_asks(s); }});
  r.window({"block question", rooms::block_window, [](const AppState& s) { return rooms::block_question_open(s); }});
  r.window({"owner erase", rooms::owner_erase_window, [](const AppState& s) { return rooms::owner_erase_asks(s); }});
  r.window({"lesson copy", rooms::lesson_copy_window, [](const AppState& s) { return rooms::lesson_copy_asks(s); }});
}

}  // namespace tolvarine::client::rooms
