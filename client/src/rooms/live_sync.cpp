#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/board/board.hpp"
#include "tolvarine/client/board/page_renders.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/audition/room_audition.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/comments/room_comments.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/overlay_cards.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/lessons/student_pass.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/room_sharing.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/lesson.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_identity.hpp"
#include "tolvarine/client/rooms/room_scope.hpp"
#include "tolvarine/client/rooms/toasts.hpp"
#include "tolvarine/client/rooms/update_gate.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/opening/file_kinds.hpp"
#include "tolvarine/core/opening/find_pdf.hpp"
#include "tolvarine/core/room/member_view.hpp"
#include "tolvarine/core/room/recent_rooms.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"
#include "tolvarine/platform/links/join_link.hpp"
#include "tolvarine/platform/links/service.hpp"
#include "tolvarine/platform/test_run/session.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;

namespace {

// Lets the connection go; with `request_stop` its thread also stops trying.
void release(room_link::RoomsState& rooms, bool request_stop) {
  if (request_stop && rooms.connection.handles) rooms.connection.handles->stop_requested.store(true);
  rooms.connection.commands = platform::CommandSender();
  rooms.connection.inbox.close();
}

core::LocalNames names_of(const AppState& state) {
  return core::local_names(state.history.config.username, nullptr, rooms::room_name_for_user(state));
}

void save_recent_rooms(AppState& state);
void upload_room_info(AppState& state, std::string_view code);

// The pump's window side over the program's state.
class ProgramHost final : public core::RoomPumpHost {
 public:
  ProgramHost(AppState& state, Context& context) : state_(state), context_(context) {}

  void repaint() override { context_.request_repaint(); }
  void console_line(std::string_view line) override {
    std::fprintf(stderr, "[room] %.*s\n", static_cast<int>(line.size()), line.data());
  }
  void set_status_text(std::string text) override { app::set_status_text(state_, std::move(text)); }
  bool document_open() const override { return state_.document.pdf_bytes.has_value(); }
  bool open_pdf_equals(const core::Bytes& pdf) const override {
    return state_.document.pdf_bytes && *state_.document.pdf_bytes == pdf;
  }
  void load_room_pdf(core::Bytes pdf, bool first_document) override {
    auto& d = state_.document;
    // The room's markup document stays: the pump takes the room's marks into it next.
    if (!core::looks_like_pdf(pdf)) {
      set_status_text("The room's score is not a PDF; it cannot be shown.");
      return;
    }
    if (first_document) {
      const float zoom = context_.input().screen.width() / 612.0f;
      d.zoom = std::min(std::max(zoom, 0.25f), 5.0f);
      d.current_page = 0;
    }
    d.page_sizes.clear();
    board::start_page_render_worker(state_, context_, std::move(pdf));
  }
  // The room's document named the room (its first copy, or a later update
  // with a new name): the recent rooms keep the name, and the account's
  // hear of it (a name they have already is not saved or sent again).
  void room_named(const std::string& room_code, const std::string& name) override {
    auto& d = state_.document;
    if (auto* room = std::get_if<app::RoomDocument>(&d.source); room && room->room_code == room_code)
      room->room_name = name;
    const auto& items = state_.history.config.items;
    const bool known = std::any_of(items.begin(), items.end(), [&](const core::HistoryItem& i) {
      return i.item_type == core::HistoryItemType::RemoteRoom && i.id == room_code && i.name == name;
    });
    core::note_history_item(state_.history.config, room_code, core::HistoryItemType::RemoteRoom, d.zoom, std::nullopt,
                            name, core::unix_seconds_now());
    if (known) return;
    save_recent_rooms(state_);
    upload_room_info(state_, room_code);
  }
  void cache_room_comments() override { comments::cache_room_comments(state_); }
  void release_connection(bool request_stop) override {
    release(app::record_of<room_link::RoomsState>(state_), request_stop);
  }
  void close_pages() override {
    auto& d = state_.document;
    d.pdf_bytes.reset();
    d.page_sizes.clear();
    d.page_render_rx.reset();
  }
  void read_only_began() override { state_.document.room_read_only = true; }
  core::LocalClickTrack click_track() const override {
    const auto& m = app::record_of<metronome::MetronomeRuntime>(state_);
    core::LocalClickTrack local;
    local.running = m.mode == core::MetronomeMode::Following && m.click_track.has_value();
    if (local.running) {
      auto& track = const_cast<platform::RulerPlayer&>(*m.click_track);
      local.position = std::pair{static_cast<double>(core::ruler_player_position(track)),
                                 metronome::saved_config(state_).beats};
      if (auto room = core::metronome_state_from_room(metronome_)) local.position->second = room->beats;
    }
    return local;
  }
  // The click track is changed once the pump is done (it works on the
  // program's metronome record meanwhile).
  void room_click_action(core::RoomClickAction action) override { click_action = action; }
  void apply_metronome_state() override { apply_metronome = true; }

  void room_audition_state(core::RoomAuditionState audition) override {
    audition::apply_room_state(state_, std::move(audition));
  }
  void room_note_tap(core::RoomAuditionNoteTap tap) override { audition::apply_room_note_tap(state_, tap); }
  void room_chord(const std::string& sender, core::RoomChordAudition chord) override {
    audition::play_room_chord(state_, sender, chord);
  }

  void set_metronome(const core::RoomMetronome& m) { metronome_ = m; }
  std::optional<core::RoomClickAction> click_action;
  bool apply_metronome = false;

 private:
  AppState& state_;
  Context& context_;
  core::RoomMetronome metronome_;
};

// Following the presenter: the board goes to the page and place the
// presenter's last view named (with its span unless the member chose a zoom
// of their own, which the board prefers).
void follow_presenter_view(AppState& state) {
  auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
  if (!follow.following_presenter || !follow.follow_target) return;
  const core::FollowTarget target = *follow.follow_target;
  follow.follow_target.reset();
  auto& d = state.document;
  if (!d.page_sizes.empty() && target.page >= d.page_sizes.size()) return;
  records::PendingGoTo go_to;
  go_to.page = target.page;
  go_to.pos = {target.centre.x, target.centre.y};
  go_to.kind = target.span ? records::GoToKind::PositionAndSpan : records::GoToKind::Position;
  if (target.span) go_to.span = target.span->x;
  app::record_of<records::BoardRecord>(state).pending_go_to = go_to;
  if (d.current_page != target.page) {
    d.current_page = target.page;
    app::record_of<records::BoardRecord>(state).scroll_to_page = target.page;
  }
}

// What the pump asked of the click track, done.
void follow_room_click(AppState& state, const ProgramHost& host) {
  auto& m = app::record_of<metronome::MetronomeRuntime>(state);
  if (host.click_action) switch (*host.click_action) {
      case core::RoomClickAction::None: break;
      case core::RoomClickAction::RestartApply:
        if (m.mode == core::MetronomeMode::Following) m.click_track.reset();
        metronome::apply_metronome_state(state);
        break;
      case core::RoomClickAction::Apply: metronome::apply_metronome_state(state); break;
      case core::RoomClickAction::Stop:
        if (m.mode == core::MetronomeMode::Following) {
          m.click_track.reset();
          m.mode = core::MetronomeMode::Stopped;
        }
        break;
    }
  if (host.apply_metronome) metronome::apply_metronome_state(state);
}

// The service turned the room away until the program is updated (the pump
// has left the room and said so on the status line): the update window
// takes it from there, at once when a newer release is known, else when
// the check started now finds it. The notice is then done with.
void take_update_notice(AppState& state, toolkit::Context& context) {
  core::LiveRoom& live = app::record_of<room_link::RoomsState>(state).live;
  if (!live.show_update_dialog) return;
  if (account::update_pending(state)) account::updates_state(state).modal_open = true;
  else account::start_update_check(state, context);
  core::clear_pending_state(live.update_notice, live.show_update_dialog);
}

// The document's view of the room after a frame's pump.
void reflect_link(AppState& state) {
  const auto& link = app::record_of<room_link::RoomsState>(state).live.link;
  auto& d = state.document;
  auto* room = std::get_if<app::RoomDocument>(&d.source);
  if (!room || room->room_code != link.room_code) return;
  d.room_read_only = link.read_only;
  d.room_host = link.is_host;
  room->role = link.read_only ? 0 : (link.is_host ? 1 : 2);
  if (app::record_of<room_link::RoomsState>(state).live.room_name)
    room->room_name = app::record_of<room_link::RoomsState>(state).live.room_name;
}

// The recent rooms kept in the settings file; a failure is shown in the
// status line, where the user sees it.
void save_recent_rooms(AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The recent rooms could not be saved: " + saved.error());
}

// The account's recent rooms hear of a room joined or made on this
// computer (nothing while signed out); a refusal shows in the status line.
void upload_room_info(AppState& state, std::string_view code) {
  if (!account::signed_in(state)) return;
  const auto& items = state.history.config.items;
  const auto item = std::find_if(items.begin(), items.end(), [&](const core::HistoryItem& i) {
    return i.item_type == core::HistoryItemType::RemoteRoom && i.id == code;
  });
  if (item == items.end()) return;
  // The service's answer lists the room with its host, which a member's
  // room window names.
  (void)start_room_call(state, [room = core::room_from_room_item(*item), host = room_host_sink(state)](
                                   core::HttpTransport& transport, const std::string& base, const std::string& token) {
    auto sent = core::send_recent_room(transport, base, token, room);
    if (!sent) return std::vector<std::string>{"The room could not be added to your account's rooms: " + sent.error()};
    for (const auto& listed : *sent)
      if (listed.room_code == room.room_code && !listed.hosted && listed.owner_name &&
          !base::is_blank(*listed.owner_name))
        host(room.room_code, *listed.owner_name);
    return std::vector<std::string>{};
  });
}

// The height of the rows drawn at the board's top, as the board keeps
// them clear (that of the last frame: this stage runs before they are drawn).
float top_rows(Context& context) { return board::chrome_inset(context); }

std::uint64_t unix_seconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

std::string normalize_room_code(std::string_view text) {
  std::string out;
  (void)ui::collect_code_chars(text, out, 15);
  return out;
}

void join_room(AppState& state, Context& context, std::string_view typed_code) {
  join_room_with_token(state, context, typed_code, account::session_token(state));
}

void join_room_with_token(AppState& state, Context& context, std::string_view typed_code,
                          std::optional<std::string> token) {
  if (refused_for_update(state, kJoinNeedsUpdate)) return;
  const std::string code = normalize_room_code(typed_code);
  if (code.empty()) {
    app::set_status_text(state, "That is not a room code.");
    return;
  }
  const bool test_session = state.test_session || platform::test_session_active();
  auto url = platform::live_room_url(platform::process_environment(), test_session);
  if (!url) {
    app::set_status_text(state, "Could not join room " + code + ": " + url.error());
    return;
  }
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  release(rooms, true);
  // The open score is saved and closed (the comments of a room left for
  // this one kept for the activity feed); the room's takes its place. A
  // guest's pass goes with the room's document.
  comments::cache_room_comments(state);
  app::autosave_sidecar(state);
  auto& d = state.document;
  app::reset_markup(d);
  d.pdf_bytes.reset();
  d.page_sizes.clear();
  d.page_boxes.clear();
  d.page_render_rx.reset();
  d.current_page = 0;
  d.path.clear();
  // A room joined before keeps its name from the recent list until the
  // room's own document names it, comes back at the zoom it was left at,
  // and is hosted by the user when the list says so (the service's word on
  // the host comes later and only adds to it).
  std::optional<std::string> known_name;
  bool hosted = false;
  for (const auto& item : state.history.config.items)
    if (item.item_type == core::HistoryItemType::RemoteRoom && item.id == code) {
      known_name = item.name;
      if (item.zoom_factor) d.zoom = *item.zoom_factor;
      hosted = item.hosted;
      break;
    }
  d.source = app::RoomDocument{code, known_name, static_cast<std::uint8_t>(hosted ? 1 : 2)};
  d.room_read_only = false;
  d.room_host = hosted;

  rooms.live = core::LiveRoom{};
  rooms.joining_since = context.input().time;
  begin_room_scope(state, context, code);
  rooms.live.link = {core::RoomPhase::Joined, code, hosted, false};
  rooms.live.last_sent = d.markup_doc->read().state_vector();
  rooms.live.connected_users_write = core::SettingsWriteThrottle{};
  rooms.connection = platform::spawn_sync_thread(
      *url, core::msg::JoinRoom{code, std::move(token), std::string(platform::kClientVersion)},
      [repaint = context.repaint_handle()] { repaint.request_repaint(); });
  core::note_history_item(state.history.config, code, core::HistoryItemType::RemoteRoom, d.zoom, std::nullopt,
                          known_name, core::unix_seconds_now());
  app::set_status_text(state, "Joining room " + code + "...");
  save_recent_rooms(state);
  upload_room_info(state, code);
}

std::string random_alnum_code() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string code;
  while (code.size() < 10) {
    std::uint8_t bytes[16];
    base::fill_secure_random(bytes, sizeof bytes);
    // 252 is the largest multiple of 36 below 256: no letter comes up more often.
    for (std::uint8_t b : bytes)
      if (b < 252 && code.size() < 10) code.push_back(kAlphabet[b % 36]);
  }
  return code;
}

void create_room(AppState& state, Context& context, std::string_view typed_name) {
  create_room_with_code(state, context, random_alnum_code(), typed_name);
}

void create_room_with_code(AppState& state, Context& context, const std::string& code, std::string_view typed_name) {
  auto& d = state.document;
  if (!app::is_local(d) || !d.pdf_bytes || !d.markup_doc) return;
  if (refused_for_update(state, kShareNeedsUpdate)) return;
  const bool test_session = state.test_session || platform::test_session_active();
  auto url = platform::live_room_url(platform::process_environment(), test_session);
  if (!url) {
    app::set_status_text(state, "Could not share this score: " + url.error());
    return;
  }
  // The score's own annotation file keeps what it had before the room.
  app::autosave_sidecar(state);
  const std::string_view trimmed = base::trim(typed_name);
  const std::string name = trimmed.empty() ? open_score_title(state) : std::string(trimmed);
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  release(rooms, true);
  rooms.live = core::LiveRoom{};
  begin_room_scope(state, context, code);
  rooms.live.link = {core::RoomPhase::Joined, code, true, false};
  rooms.live.follow.presence_only = true;
  rooms.live.connected_users_write = core::SettingsWriteThrottle{};
  rooms.live.room_name = name;
  // The room's name is a fact of the document every member reads; the
  // service has it from the first message, so it is not sent again.
  {
    auto map = d.markup_doc->get_or_create_map(core::markup_maps::room_metadata);
    auto txn = d.markup_doc->write();
    (void)map.insert(txn, "room_name", crdt::Value::text(name));
    txn.commit();
  }
  core::Bytes initial = d.markup_doc->read().encode_state_as_update_v1();
  rooms.live.last_sent = d.markup_doc->read().state_vector();
  rooms.connection = platform::spawn_sync_thread(
      *url,
      core::msg::InitRoom{code, *d.pdf_bytes, std::move(initial), account::session_token(state),
                          std::string(platform::kClientVersion)},
      [repaint = context.repaint_handle()] { repaint.request_repaint(); });
  d.source = app::RoomDocument{code, name, 1};
  d.room_host = true;
  d.room_read_only = false;
  auto& config = state.history.config;
  core::note_history_item(config, code, core::HistoryItemType::RemoteRoom, d.zoom,
                          config.username.empty() ? std::nullopt : std::optional(config.username), name,
                          core::unix_seconds_now());
  for (auto& item : config.items)
    if (item.item_type == core::HistoryItemType::RemoteRoom && item.id == code) item.hosted = true;
  context.copy_text(code);
  app::set_status_text(state, kRoomCodeCopied);
  save_recent_rooms(state);
  upload_room_info(state, code);
}

void leave_room(AppState& state) {
  release(app::record_of<room_link::RoomsState>(state), true);
  app::record_of<room_link::RoomsState>(state).live.link.phase = core::RoomPhase::Left;
}

void retry_room_markups(AppState& state, Context& context) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  if (!rooms.live.awaiting_room_markups || !rooms.connection.commands.reconnect()) return;
  rooms.live.markups_awaited_since = context.input().time;
}

void join_links_stage(AppState& state, Context& context) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  if (!rooms.command_line_read) {
    rooms.command_line_read = true;
    // The program's own links that lead nowhere are said to be so (unless a
    // good one follows: the last link is the one taken).
    const auto arguments = platform::process_arguments();
    for (auto& link : platform::collect_unreadable_command_line_links(arguments))
      rooms.join_links.push_back(std::move(link));
    for (auto& link : platform::collect_command_line_links(arguments)) rooms.join_links.push_back(std::move(link));
  }
  for (auto& link : platform::drain_link_queue()) rooms.join_links.push_back(std::move(link));
  // A lesson a teacher's link led to (resolved in the last frame).
  if (auto lesson = lessons::take_lesson_to_join(state)) join_lesson_room(state, context, *lesson);
  if (rooms.join_links.empty()) return;
  const std::string link = std::move(rooms.join_links.back());
  rooms.join_links.clear();
  const auto target = platform::parse_join_link(link);
  // A recap's practise link names its rehearsal: its marks are replayed
  // once the room is there.
  if (const auto window = core::parse_link_window(link); window && target)
    lessons::lessons_state(state).replay_request = lessons::LessonReplayRequest{*window, std::nullopt};
  if (!target) {
    app::set_status_text(state, "That room link could not be read.");
  } else if (const auto* code = std::get_if<platform::RoomCode>(&*target)) {
    join_room(state, context, code->text);
  } else {
    // A teacher's lesson link: the service tells which room it leads to.
    lessons::open_lesson_link(state, context, link);
  }
}

void live_sync_stage(AppState& state, Context& context) {
  room_access_stage(state);
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  if (!rooms.has_connection() && !rooms.live.link.joined()) return;
  auto& d = state.document;
  const core::LocalNames names = names_of(state);
  core::PumpContext pump(*d.markup_doc, d.markup, state.history, names);
  pump.commands = rooms.connection.commands ? &rooms.connection.commands : nullptr;
  if (rooms.connection.handles) {
    pump.connection_count = rooms.connection.handles->connection_count.load();
    pump.certificate_refused = rooms.connection.handles->certificate_refused.load();
  }
  pump.now = std::chrono::steady_clock::now();
  pump.input_time = context.input().time;
  pump.board_ms = room_flash_ms(context);
  // The board's score view decides whose spots and arrival flashes show.
  pump.score_view_filter = static_cast<std::uint8_t>(app::record_of<records::PaintState>(state).view_scope);
  for (std::uint64_t page : app::record_of<records::BoardRecord>(state).visible_pages)
    pump.visible_pages.push_back(static_cast<std::uint16_t>(page));
  pump.process_ms = pump.board_ms;
  pump.unix_secs = unix_seconds();
  core::PumpView view{d.current_page, std::nullopt};
  ProgramHost host(state, context);
  std::vector<core::MessagePayload> messages;
  if (rooms.connection.inbox) messages = rooms.connection.inbox.drain();
  const std::optional<core::PresenceNotice> notice_before = rooms.live.presence_notice;
  // The pump works on the room metronome the program keeps with its metronome.
  host.set_metronome(app::record_of<metronome::MetronomeRuntime>(state).room);
  std::swap(rooms.live.metronome, app::record_of<metronome::MetronomeRuntime>(state).room);
  core::sync_pump(rooms.live, pump, view, std::move(messages), host);
  std::swap(rooms.live.metronome, app::record_of<metronome::MetronomeRuntime>(state).room);
  follow_room_click(state, host);
  follow_presenter_view(state);
  // Someone came in: the room key's dot pulses.
  if (const auto& notice = rooms.live.presence_notice;
      notice && notice != notice_before && notice->kind == core::PresenceNoticeKind::Joined)
    rooms.arrival_mark = context.input().time;
  if (view.current_page != d.current_page && (view.current_page < d.page_sizes.size() || d.page_sizes.empty()))
    d.current_page = view.current_page;
  if (view.scroll_to_page) app::record_of<records::BoardRecord>(state).scroll_to_page = *view.scroll_to_page;
  reflect_link(state);
  take_update_notice(state, context);
  follow_lesson_end(state);
  // The flashes of other members' new marks run out.
  core::prune_arrival_flashes(rooms.live.arrival_flashes, pump.board_ms);
  // So do the spots other members point with, which the pages draw.
  const bool pointing = core::prune_presenter_flashes(rooms.live.presenter_flashes, pump.board_ms);
  if (pointing || !core::arrival_flashes_idle(rooms.live.arrival_flashes, pump.board_ms))
    context.request_repaint_after(std::chrono::milliseconds(16));
  show_disconnected_badge(state, context);
}

bool shows_disconnected_badge(const AppState& state) {
  const auto& rooms = app::record_of<room_link::RoomsState>(state);
  return app::is_room(state.document) && rooms.live.link.joined() && rooms.connection.handles &&
         !rooms.connection.handles->ended.load() && !rooms.connection.handles->connected.load();
}

void show_disconnected_badge(AppState& state, Context& context) {
  if (!shows_disconnected_badge(state)) return;
  // Over the board, below the menu bar and below the rows the board keeps
  // clear at its top (the tool bar and the tip bar, which would cover it),
  // on its own dark red frame.
  const base::Rect board = chrome::usable_screen(state, context);
  frame::show_disconnected_pill(context, {"disconnected_badge",
                                          frame::CardAnchor::Fixed,
                                          {(board.left + board.right) / 2 - 130, board.top + top_rows(context) + 8},
                                          frame::CardOrder::Middle});
  context.request_repaint_after(std::chrono::milliseconds(500));
}

void live_change_stage(AppState& state, registry::FrameOutputs& out) {
  const bool changed = out.markup_changed;
  out.markup_changed = false;
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  auto& d = state.document;
  if (!app::is_room(d) || !d.markup_doc) return;
  // Every commit the room did not bring is a change to send, whether or not
  // its stage reported it: an undo, an erasure, a drag, a text edited.
  rooms.live.local_changes.follow(d.markup_doc);
  if (!rooms.connection.commands || !rooms.live.link.joined()) return;
  const bool committed = rooms.live.local_changes.take();
  // A document that moved past the last state sent has changes the room
  // has not seen too (written before it was followed).
  if (!changed && !committed && d.markup_doc->read().state_vector() == rooms.live.last_sent) return;
  (void)core::publish_doc_update(*d.markup_doc, rooms.live.last_sent, rooms.live.link, &rooms.connection.commands);
}

}  // namespace tolvarine::client::rooms
