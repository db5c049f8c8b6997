/*
 * Applies a batch of messages from the room to the document, the view and the LiveRoom state, and
 * hands other effects to RoomPumpHost. sync_pump is the entry: it first deals with a refused
 * certificate and a new connection, then takes the messages in order, and at the end saves the
 * people met if that is due. Document changes run one course: note the presenter, apply the update
 * under the room's origin, follow presenter and page shift, reread the markups and move last_sent
 * past the remote changes. That move keeps other members' work out of this member's next diff.
 */
#include "tolvarine/core/room/pump.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

namespace {

constexpr std::string_view kPlatformTag = "WINDOWS";

// Compares byte for byte, unlike names_match_ignore_case, so a sender spelled in another case is
// not own here.
bool is_own(std::string_view sender, const PumpContext& context) { return sender == context.names.username; }

template <class T>
std::string debug_form(const std::optional<T>& v) {
  if (!v) return "None";
  if constexpr (std::is_same_v<T, Point>) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Some((%g, %g))", static_cast<double>(v->x), static_cast<double>(v->y));
    return buf;
  } else if constexpr (std::is_floating_point_v<T>) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Some(%g)", static_cast<double>(*v));
    return buf;
  } else {
    return "Some(" + std::to_string(*v) + ")";
  }
}

std::string current_room_code(const LiveRoom& room) { return room.link.joined() ? room.link.room_code : std::string(); }

// Marks the history as unsaved; the write itself waits for the end of sync_pump. Outside a joined
// room the code is empty, so the person is recorded without a shared room.
void note_connected_user(LiveRoom& room, PumpContext& context, std::string_view name) {
  if (record_connected_user(context.settings.config.connected_users, name, current_room_code(room),
                            context.settings.config.username, context.unix_secs))
    room.connected_users_write.pending = true;
}

// Takes the presenter key as it now stands and follows a change from
// `previous`; answers the key now.
std::optional<std::string> follow_presenter_key(LiveRoom& room, PumpContext& context,
                                                const std::optional<std::string>& previous, RoomPumpHost& host) {
  auto current = read_active_presenter_id(context.doc);
  std::optional<float> zoom_span;
  if (current && *current != context.names.username && (!previous || *previous != *current))
    zoom_span = has_viewer_zoom_span(context.doc, context.names.username);
  if (auto text = apply_presenter_change(room.follow, previous, current, context.names.username, zoom_span))
    host.set_status_text(std::move(*text));
  return current;
}

// The page shift another member made: the view moves by the pages added.
void follow_page_shift(LiveRoom& room, PumpContext& context, PumpView& view, bool first_document) {
  const auto shift = read_last_page_shift(context.doc);
  if (!shift) return;
  // With the first document the shift is taken as already made: its number is remembered and the
  // view stays.
  if (first_document) {
    room.page_shift_seq = shift->first;
    return;
  }
  // The same key is read after each update, so the number tells a new shift from one already
  // followed. With 4 remembered and the view on page 10, "5:2" moves it to page 12, and reading
  // "5:2" again does nothing.
  if (shift->first <= room.page_shift_seq) return;
  room.page_shift_seq = shift->first;
  view.current_page += shift->second;
  view.scroll_to_page = view.current_page;
}

// What the room has after a change it made to the document: every other
// member's changes the document now holds, and of this member's own only
// what was sent before. A local change not yet sent (made between frames,
// or by a stage before the pump) keeps its place in the next outgoing diff.
crdt::StateVector past_remote_changes(const crdt::StateVector& last_sent, crdt::Doc& doc) {
  const crdt::ClientId local = doc.client_id();
  const crdt::StateVector now = doc.read().state_vector();
  crdt::StateVector seen;
  for (const auto& [client, clock] : now.entries()) {
    // With 7 local changes in the document, 5 of them sent, and 10 from another member, the result
    // holds 5 and 10: the two unsent ones go out with the next diff. Taking the document's own
    // clock for both would lose them.
    const std::uint64_t kept = client == local ? std::min(clock, last_sent.get(local)) : clock;
    if (kept > 0) seen.set(client, kept);
  }
  return seen;
}

// What follows any change the room made to the document: its entries are
// not the local user's to announce, the markups are read again, and the next
// outgoing diff starts after it.
void after_remote_change(LiveRoom& room, PumpContext& context, RoomPumpHost& host) {
  absorb_remote_entries(room.arrival_tracker, context.doc, context.excluded_ids);
  context.markups = read_markup_doc(context.doc);
  host.cache_room_comments();
  room.last_sent = past_remote_changes(room.last_sent, context.doc);
}

void apply_room_metadata(LiveRoom& room, PumpContext& context, RoomPumpHost& host) {
  auto name = read_room_name(context.doc);
  if (!name || !room.link.joined()) return;
  room.room_name = *name;
  if (!room.link.room_code.empty()) host.room_named(room.link.room_code, *name);
}

// A live update may carry the room's name (a member's document that had it
// when another's first copy did not): the name is followed when it is new,
// so the recent rooms are not written again at every update.
void follow_room_name(LiveRoom& room, PumpContext& context, RoomPumpHost& host) {
  auto name = read_room_name(context.doc);
  if (name && name != room.room_name) apply_room_metadata(room, context, host);
}

// The room sent a change the document refused: the user hears of it once.
void tell_unreadable_change(LiveRoom& room, RoomPumpHost& host) {
  if (room.unreadable_change_told) return;
  room.unreadable_change_told = true;
  host.set_status_text(kUnreadableRoomChange);
}

// A run of SyncUpdates: each applied in order with its presenter and page
// shift followed, the whole document read once after the last.
void apply_sync_updates(LiveRoom& room, PumpContext& context, PumpView& view, std::vector<MessagePayload>& messages,
                        std::size_t begin, std::size_t end, RoomPumpHost& host) {
  // Local entries not yet announced go out first: after the updates, after_remote_change absorbs
  // the entries it finds, and these would be among them.
  announce_markup_arrivals(room, context);
  // The presenter after one update is the one before the next.
  std::optional<std::string> previous = read_active_presenter_id(context.doc);
  for (std::size_t i = begin; i < end; ++i) {
    const auto& update = std::get<msg::SyncUpdate>(messages[i]);
    host.console_line(std::string(kPlatformTag) +
                      " CLIENT RECEIVED SyncUpdate! Delta length: " + std::to_string(update.crdt_delta.size()));
    {
      // The transaction ends with its scope: nobody here reads the update
      // a commit would encode (observers still get theirs).
      auto txn = context.doc.write(std::string(kRoomChangeOrigin));
      if (txn.apply_update_v1(update.crdt_delta)) {
        host.repaint();
        host.console_line(std::string(kPlatformTag) + " CLIENT SUCCESSFULLY applied SyncUpdate!");
      } else {
        host.console_line(std::string(kPlatformTag) + " CLIENT ERROR: Failed to decode SyncUpdate!");
        tell_unreadable_change(room, host);
      }
    }
    // Follows the keys after each update, not once at the end, so a presenter or page shift that a
    // later update in the run overwrites is still seen.
    previous = follow_presenter_key(room, context, previous, host);
    follow_page_shift(room, context, view, false);
  }
  after_remote_change(room, context, host);
  follow_room_name(room, context, host);
}

void leave_room(LiveRoom& room, RoomPumpHost& host) {
  // An open document stays on screen with the room marked as left; without one there is nothing to
  // show, so the pages close and the phase goes back to None.
  if (host.document_open()) {
    room.link.phase = RoomPhase::Left;
  } else {
    room.link.phase = RoomPhase::None;
    host.close_pages();
  }
  // The read-only mark came from the room and must not outlast it, or publish_doc_update would go
  // on refusing to send in the next one.
  room.link.read_only = false;
  host.release_connection(false);
}

void apply_viewport(LiveRoom& room, PumpContext& context, const msg::ViewportUpdate& m, RoomPumpHost& host) {
  if (context.viewport_debug)
    host.console_line("[vp] recv from=" + m.user + " page=" + debug_form(m.viewport_page) +
                      " centre=" + debug_form(m.viewport_center) + " span=" + debug_form(m.viewport_span) +
                      " their_screen=" + debug_form(m.client_screen_width) + "x" + debug_form(m.client_screen_height));
  note_connected_user(room, context, m.user);
  if (!is_own(m.user, context)) {
    // A size becomes pending when it is finite, positive and differs from the applied one by more
    // than 2 in width or height. With 1280 x 800 applied, 1282 x 800 is ignored and 1283 x 800 is
    // taken.
    if (m.client_screen_width && m.client_screen_height && std::isfinite(*m.client_screen_width) &&
        std::isfinite(*m.client_screen_height) && *m.client_screen_width > 0 && *m.client_screen_height > 0) {
      const auto& known = room.remote_screen.applied_size;
      if (!known || std::abs(known->first - *m.client_screen_width) > 2.0f ||
          std::abs(known->second - *m.client_screen_height) > 2.0f)
        room.remote_screen.pending_size = std::pair{*m.client_screen_width, *m.client_screen_height};
    }
    if (m.viewport_span && std::isfinite(m.viewport_span->x) && std::isfinite(m.viewport_span->y) &&
        m.viewport_span->x > 0 && m.viewport_span->y > 0) {
      // A span still pending is the newest one known, so the comparison prefers it to the current
      // one; otherwise a report would be measured against a span about to be replaced.
      const auto& known = room.remote_screen.pending_span ? room.remote_screen.pending_span
                                                          : room.remote_screen.current_span;
      if (!known || std::abs(known->x - m.viewport_span->x) > 0.002f ||
          std::abs(known->y - m.viewport_span->y) > 0.002f)
        room.remote_screen.pending_span = m.viewport_span;
    }
  }
  // Runs for the user's own reports too, as they still refresh presence_seen; it stops there for
  // them. The presenter is read from the document at this moment, so a change earlier in the same
  // batch counts.
  apply_viewport_update(room.follow, room.remote_viewports, room.presence_seen, m, context.names.username,
                        read_active_presenter_id(context.doc), context.now);
}

// The audition and pulse messages are the host's to send: a host ignores
// them, and only members the program knows are followed.
bool takes_room_audition(const LiveRoom& room, const PumpContext& context, std::string_view sender) {
  if (is_own(sender, context)) return false;
  if (room.link.joined() && room.link.is_host) return false;
  return is_room_member(room, sender, context.names);
}

}  // namespace

// input_time must come from the same clock as PumpContext's input_time, which sync_pump stores as
// the start of the wait. A wait of exactly kRoomMarkupsWaitSeconds already counts as overdue.
bool room_markups_overdue(const LiveRoom& room, double input_time) {
  return room.awaiting_room_markups && room.markups_awaited_since &&
         input_time - *room.markups_awaited_since >= kRoomMarkupsWaitSeconds;
}

// Emptying presence_names also clears its filled mark: the next list counts as the first one, and
// until it comes is_room_member admits everyone. The link, last_sent and the arrival tracker are
// left alone.
void reset_room_view_state(LiveRoom& room) {
  room.remote_screen = {};
  room.remote_viewports.clear();
  room.presence_seen.clear();
  room.presence_names = {};
  room.page_layout = {};
}

bool is_room_member(const LiveRoom& room, std::string_view name, const LocalNames& local) {
  // Before the first member list there is nothing to check against, so names are admitted.
  if (!room.presence_names.filled) return true;
  if (!is_other_person(name, local)) return true;
  // Must form the key as presence_diff does, trimmed and lowercased, or members would not be
  // found.
  const std::string_view trimmed = base::trim(name);
  return !trimmed.empty() && room.presence_names.names.count(base::to_lower(trimmed)) > 0;
}

void announce_markup_arrivals(LiveRoom& room, PumpContext& context) {
  static const LayerDescriber kNoLayers{};
  auto messages = markup_arrival_messages(room.arrival_tracker, context.doc, current_room_code(room),
                                          context.names.identity, context.names.username, context.excluded_ids,
                                          unix_millis_now(), context.layers ? *context.layers : kNoLayers);
  if (!context.commands) return;
  for (auto& m : messages)
    context.commands->send(
        msg::MarkupArrivalFlash{std::move(m.room_code), std::move(m.user), m.page_index, m.pos, std::move(m.kind)});
}

// Merges the room's whole markup state into the document instead of replacing it, so local changes
// stay. The presenter has to be read before the update, and the write transaction ends before the
// steps below read the document again. With first_document the stored page shift is noted without
// moving the view.
void adopt_room_markups(LiveRoom& room, PumpContext& context, PumpView& view, const Bytes& update, bool first_document,
                        RoomPumpHost& host) {
  room.arrival_tracker = MarkupArrivalTracker{};
  const auto previous = read_active_presenter_id(context.doc);
  {
    auto txn = context.doc.write(std::string(kRoomChangeOrigin));
    // An update that does not decode changes nothing.
    if (!txn.apply_update_v1(update)) tell_unreadable_change(room, host);
    txn.commit();
  }
  room.last_sent = past_remote_changes(room.last_sent, context.doc);
  follow_presenter_key(room, context, previous, host);
  follow_page_shift(room, context, view, first_document);
  context.markups = read_markup_doc(context.doc);
  host.cache_room_comments();
}

void apply_presence(LiveRoom& room, PumpContext& context, const std::vector<std::string>& users, RoomPumpHost& host) {
  for (const auto& name : users) {
    if (names_match_ignore_case(name, context.names.username)) continue;
    if (context.names.account_username && names_match_ignore_case(name, *context.names.account_username)) continue;
    note_connected_user(room, context, name);
  }
  const PresenceDiff diff = presence_diff(room.presence_names, users);
  const std::string label = room.link.joined() ? room_label(room.room_name, room.link.room_code) : std::string();
  if (auto notice = build_presence_notice(diff, label, context.names)) {
    notice->shown_at = context.input_time;
    if (notice->kind != PresenceNoticeKind::Left) room.live_sync_joined_at = context.input_time;
    room.presence_notice = std::move(*notice);
    host.repaint();
  }
  if (update_layout_members(room.page_layout, users, context.process_ms)) room.layout_members_changed = true;
  // Rebuilt from the list, so someone no longer in it disappears here as well; the names are kept
  // exactly as sent, matching the keys apply_viewport_update stores under.
  room.presence_seen.clear();
  for (const auto& name : users) room.presence_seen[name] = context.now;
  // A member who left takes their pointer along.
  std::erase_if(room.remote_viewports, [&](const auto& entry) {
    return std::none_of(users.begin(), users.end(), [&](const std::string& n) { return n == entry.first; });
  });
}

// Nothing is shown outside a room, for the user's own markup under one of their names, with the
// style off, for authors the score view does not admit, or when build_arrival_flash gives no
// result. What is left is queued together with whether its page is on screen.
void show_markup_arrival_flash(LiveRoom& room, const PumpContext& context, const msg::MarkupArrivalFlash& flash) {
  if (!room.link.joined()) return;
  const auto& names = context.names;
  const bool local = (!base::trim(flash.user).empty() &&
                      ascii_lowercase(base::trim(flash.user)) == ascii_lowercase(base::trim(names.identity))) ||
                     names_match_ignore_case(flash.user, names.username) ||
                     (names.account_username && names_match_ignore_case(flash.user, *names.account_username));
  const auto style = context.settings.config.markup_arrival_flash_style;
  if (style == MarkupArrivalFlashStyle::off || local) return;
  if (!score_view_admits(context.score_view_filter, flash.user, names.username)) return;
  auto received = build_arrival_flash(flash.user, flash.page_index, flash.pos.x, flash.pos.y, flash.kind);
  if (!received) return;
  const bool visible = std::find(context.visible_pages.begin(), context.visible_pages.end(), flash.page_index) !=
                       context.visible_pages.end();
  push_arrival_flash(room.arrival_flashes, *received, visible, style, context.board_ms);
}

// Messages are applied in the order given, since later ones rely on state set by earlier ones: a
// Presence list decides whose requests count, HostStatus whether the metronome is followed, and
// RoomState how the next RoomMarkups is adopted.
void sync_pump(LiveRoom& room, PumpContext& context, PumpView& view, std::vector<MessagePayload> messages,
               RoomPumpHost& host) {
  // The refused connection is dropped before the resync below and the messages, so both see the
  // room as already left.
  if (context.certificate_refused && room.link.joined()) {
    host.set_status_text(kUntrustedRoomServer);
    leave_room(room, host);
  }
  // The count is remembered once the resync has gone out. If the room is not joined yet or there
  // are no commands, it still differs at the next call and the request is tried again.
  if (context.connection_count && *context.connection_count != room.resynced_connection_count &&
      request_full_resync(context.doc, room.last_sent, room.link, context.commands, context.names.identity))
    room.resynced_connection_count = *context.connection_count;

  for (std::size_t i = 0; i < messages.size(); ++i) {
    MessagePayload& message = messages[i];
    if (std::holds_alternative<msg::SyncUpdate>(message)) {
      // Gathers neighbouring SyncUpdates so the document is reread once for the run. With updates
      // at 2, 3 and 4, end is 5, i becomes 4, and the loop goes on at 5.
      std::size_t end = i + 1;
      while (end < messages.size() && std::holds_alternative<msg::SyncUpdate>(messages[end])) ++end;
      apply_sync_updates(room, context, view, messages, i, end, host);
      i = end - 1;
      continue;
    }
    if (auto* m = std::get_if<msg::RoomState>(&message)) {
      // Asked before load_room_pdf, which may open a document and change the answer.
      const bool first_document = !host.document_open();
      if (first_document || !host.open_pdf_equals(m->pdf_bytes))
        host.load_room_pdf(std::move(m->pdf_bytes), first_document);
      if (!m->initial_crdt_state.empty()) {
        adopt_room_markups(room, context, view, m->initial_crdt_state, first_document, host);
        apply_room_metadata(room, context, host);
        // Markups waited for on an earlier connection came with this one.
        if (room.awaiting_room_markups) {
          room.awaiting_room_markups = false;
          room.markups_awaited_since.reset();
          room.markups_adopted_at = context.input_time;
        }
      } else {
        // An empty state means the markups are still to come in RoomMarkups. Whether this was the
        // first document is kept until then, as by that time a document may be open.
        room.awaiting_room_markups = true;
        room.markups_awaited_since = context.input_time;
        room.adopt_as_first_document = first_document;
        room.markups_adopted_at.reset();
      }
      continue;
    }
    if (auto* m = std::get_if<msg::ViewportUpdate>(&message)) {
      apply_viewport(room, context, *m, host);
      continue;
    }
    if (auto* m = std::get_if<msg::Error>(&message)) {
      host.set_status_text("Server Error: " + m->text);
      // Worked out before leave_room changes the link; the lesson copy is saved once the room has
      // been left.
      const bool lesson_room = room.link.joined() && context.lesson_room_code &&
                               *context.lesson_room_code == room.link.room_code;
      leave_room(room, host);
      if (lesson_room) host.save_lesson_copy();
      continue;
    }
    if (auto* m = std::get_if<msg::UpdateRequired>(&message)) {
      room.update_notice = UpdateNotice{m->latest_version, m->download_url, m->message};
      room.show_update_dialog = true;
      host.set_status_text("Update Required: " + m->message);
      leave_room(room, host);
      continue;
    }
    if (auto* m = std::get_if<msg::RequestToPresent>(&message)) {
      note_connected_user(room, context, m->from_username);
      if (!is_room_member(room, m->from_username, context.names)) continue;
      room.present_requests.push_back({m->from_user_id, m->from_username});
      room.present_request_pending = true;
      room.present_request_prompt = true;
      continue;
    }
    if (auto* m = std::get_if<msg::Presence>(&message)) {
      apply_presence(room, context, m->users, host);
      continue;
    }
    if (auto* m = std::get_if<msg::SessionEnded>(&message)) {
      host.release_connection(true);
      // Unlike in leave_room, the phase becomes Left even with no document open.
      room.link.phase = RoomPhase::Left;
      room.link.read_only = false;
      if (m->reason == SessionEndReason::WithMessage) {
        host.set_status_text(m->message);
        // Ends the loop, so messages after it in this batch are dropped and its text is not
        // overwritten by theirs; the save below still runs.
        break;
      }
      continue;
    }
    if (auto* m = std::get_if<msg::ReadOnlyAccess>(&message)) {
      room.link.read_only = m->read_only;
      if (m->read_only) host.read_only_began();
      continue;
    }
    if (auto* m = std::get_if<msg::HostStatus>(&message)) {
      // A false is_host is ignored; host standing is given here and not taken back.
      if (m->is_host && room.link.joined()) room.link.is_host = true;
      continue;
    }
    if (auto* m = std::get_if<msg::PresenterFlash>(&message)) {
      if (room.link.joined() && score_view_admits(context.score_view_filter, m->user, context.names.username) &&
          is_room_member(room, m->user, context.names))
        if (auto geometry = presenter_flash_geometry(m->pos.x, m->pos.y, m->radius_pts))
          room.presenter_flashes.push_back({m->user, context.board_ms, m->page_index, *geometry, false});
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::RoomMarkups>(&message)) {
      host.console_line("Adopting deferred room markups (" + std::to_string(m->crdt_state.size()) + " bytes)");
      // Uses the answer RoomState stored, which is cleared afterwards so that later markups count
      // as an update to an open document.
      adopt_room_markups(room, context, view, m->crdt_state, room.adopt_as_first_document, host);
      if (room.awaiting_room_markups) {
        room.awaiting_room_markups = false;
        room.markups_awaited_since.reset();
        room.markups_adopted_at = context.input_time;
      }
      room.adopt_as_first_document = false;
      apply_room_metadata(room, context, host);
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::PageLayout>(&message)) {
      record_remote_page_layout(room.page_layout, m->user, {m->two_page_supported, m->is_two_page, m->two_page_cover});
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::MarkupArrivalFlash>(&message)) {
      show_markup_arrival_flash(room, context, *m);
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::MetronomeState>(&message)) {
      // Members follow the room's metronome and the host does not; mute messages go the other way
      // and count for the host alone.
      if (!is_own(m->user, context) && !(room.link.joined() && room.link.is_host) &&
          is_room_member(room, m->user, context.names))
        host.room_click_action(follow_room_metronome(room.metronome, *m, host.click_track()));
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::MetronomeMute>(&message)) {
      if (room.link.joined() && room.link.is_host && !is_own(m->user, context) &&
          is_room_member(room, m->user, context.names))
        set_listener_muted(room.metronome, m->user, m->muted);
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::AuditionState>(&message)) {
      if (takes_room_audition(room, context, m->sender))
        if (auto decoded = decode_audition_state(m->state_json)) host.room_audition_state(std::move(*decoded));
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::AuditionNoteTap>(&message)) {
      if (takes_room_audition(room, context, m->sender))
        if (auto decoded = decode_note_tap(m->tap_json)) host.room_note_tap(std::move(*decoded));
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::MetronomePulse>(&message)) {
      if (takes_room_audition(room, context, m->user)) {
        set_room_pulse(room.metronome, m->user, decode_metronome_pulse(m->pulse_json));
        host.apply_metronome_state();
      }
      host.repaint();
      continue;
    }
    if (auto* m = std::get_if<msg::ChordAudition>(&message)) {
      if (takes_room_audition(room, context, m->sender))
        if (auto decoded = decode_chord_audition(m->chord_json)) host.room_chord(m->sender, std::move(*decoded));
      host.repaint();
    }
  }

  auto& write = room.connected_users_write;
  // A failing save is told once for a whole run of failures. While it waits for its next try, the
  // result is success but pending is still true, so failing stays set; it is cleared when nothing
  // is left to write.
  if (auto saved = save_connected_users_if_due(write, context.settings, context.now); !saved) {
    if (!write.failing) host.set_status_text(saved.error());
    write.failing = true;
  } else if (!write.pending) {
    write.failing = false;
  }
}

}  // namespace tolvarine::core
