#pragma once
// The live room as the program holds it, and the per-frame pump that applies
// what the connection received: remote changes to the markup document (a
// run of updates costs one read of the whole document), presence, the
// presenter's view, flashes, the room metronome and audition, and the
// service's errors. What needs the window (loading a PDF, the players, the
// page textures, the console) is handed to the caller's RoomPumpHost.

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/doc/arrivals.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/room/arrival_board.hpp"
#include "tolvarine/core/room/audition_payloads.hpp"
#include "tolvarine/core/room/framing.hpp"
#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/room/metadata.hpp"
#include "tolvarine/core/room/names.hpp"
#include "tolvarine/core/room/outgoing.hpp"
#include "tolvarine/core/room/presence.hpp"
#include "tolvarine/core/room/room_view.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/sidecar/state.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

using SteadyTime = std::chrono::steady_clock::time_point;

// The origin of the transactions that take the room's changes into the
// markup document: they are no step of the local user's undo, so what they
// overwrite or remove is collected as any peer's copy collects it.
inline constexpr std::string_view kRoomChangeOrigin = "room";
// Said when the room's connection ended because the service's certificate
// was refused; the room is then left.
inline constexpr const char* kUntrustedRoomServer =
    "The room's server could not be trusted: its certificate was refused.";
// Said once a room session when the room sent a change that does not read.
inline constexpr const char* kUnreadableRoomChange = "A change from the room could not be read and was left out.";

struct RemoteScreen {
  std::optional<std::pair<float, float>> applied_size;  // the last remote screen size applied
  std::optional<std::pair<float, float>> pending_size;  // waiting for the page view
  std::optional<Point> current_span;                    // the presenter's span applied
  std::optional<Point> pending_span;                    // waiting for the page view
};

struct PresentRequest {
  std::string from_user_id;
  std::string from_username;
  bool operator==(const PresentRequest&) const = default;
};

struct UpdateNotice {
  std::string latest_version;
  std::string download_url;
  std::string message;
  bool operator==(const UpdateNotice&) const = default;
};

struct LiveRoom {
  RoomLink link;
  std::optional<std::string> room_name;
  crdt::StateVector last_sent;
  // What the program changed in the room's document since it was last sent.
  LocalChanges local_changes;
  std::uint64_t resynced_connection_count = 0;
  MarkupArrivalTracker arrival_tracker;
  std::uint64_t page_shift_seq = 0;
  bool awaiting_room_markups = false;
  // The GUI input time at which the wait for the room's markups began.
  std::optional<double> markups_awaited_since;
  bool adopt_as_first_document = false;
  std::optional<double> markups_adopted_at;
  // The user has been told of a change of the room's that did not read.
  bool unreadable_change_told = false;

  PresenterFollow follow;
  PresenceNames presence_names;
  std::map<std::string, SteadyTime> presence_seen;
  std::optional<PresenceNotice> presence_notice;
  std::optional<double> live_sync_joined_at;
  // A member arrived: the board publishes its page layout again.
  bool layout_members_changed = false;
  PageLayoutState page_layout;
  RoomFraming framing;
  std::map<std::string, RemoteViewport> remote_viewports;
  RemoteScreen remote_screen;

  std::deque<PresentRequest> present_requests;
  bool present_request_pending = false;
  bool present_request_prompt = false;
  std::vector<PresenterFlashRecord> presenter_flashes;
  ArrivalFlashBoard arrival_flashes;
  RoomMetronome metronome;
  std::optional<UpdateNotice> update_notice;
  bool show_update_dialog = false;
  SettingsWriteThrottle connected_users_write;
};

// How long the room's markups are waited for before the user is told that
// they did not arrive and may ask for them again.
inline constexpr double kRoomMarkupsWaitSeconds = 30;
// The room's markups have been waited for that long (by GUI input time).
bool room_markups_overdue(const LiveRoom& room, double input_time);

// Clears what a room session learnt of the others' views: screen sizes,
// spans, presence and page layouts. Run when a room session restarts.
void reset_room_view_state(LiveRoom& room);

// Whether the sender is among the members the program holds; before the
// first Presence of a session nobody is known and every sender counts.
bool is_room_member(const LiveRoom& room, std::string_view name, const LocalNames& local);

// The window's part of the pump. Every call has a default that does nothing.
class RoomPumpHost {
 public:
  virtual ~RoomPumpHost() = default;
  virtual void repaint() {}
  virtual void console_line(std::string_view) {}
  virtual void set_status_text(std::string) {}
  virtual bool document_open() const { return false; }
  virtual bool open_pdf_equals(const Bytes&) const { return false; }
  // Opens the room's PDF (sets the zoom for a first document); the document is open after it.
  virtual void load_room_pdf(Bytes, bool /*first_document*/) {}
  virtual void cache_room_comments() {}
  // The room's name was read from the document: keep it among the recent
  // items and tell the service.
  virtual void room_named(const std::string& /*room_code*/, const std::string& /*name*/) {}
  // Drops the command queue and closes the inbox; `request_stop` also asks the thread to end.
  virtual void release_connection(bool /*request_stop*/) {}
  // The page textures and the page worker go (a room left without a document).
  virtual void close_pages() {}
  virtual void save_lesson_copy() {}
  virtual void read_only_began() {}
  virtual LocalClickTrack click_track() const { return {}; }
  virtual void room_click_action(RoomClickAction) {}
  virtual void apply_metronome_state() {}
  // Another member's audition, tapped note and chord, their texts decoded.
  virtual void room_audition_state(RoomAuditionState) {}
  virtual void room_note_tap(RoomAuditionNoteTap) {}
  virtual void room_chord(const std::string& /*sender*/, RoomChordAudition) {}
};

// What the pump reads of the program's state besides the room.
struct PumpContext {
  PumpContext(crdt::Doc& d, SidecarState& m, LoadedSettings& s, const LocalNames& n)
      : doc(d), markups(m), settings(s), names(n) {}
  crdt::Doc& doc;
  SidecarState& markups;
  LoadedSettings& settings;
  const LocalNames& names;
  RoomCommands* commands = nullptr;
  std::optional<std::uint64_t> connection_count;  // none without a connection
  // The connection gave up on a certificate it does not trust.
  bool certificate_refused = false;
  std::vector<std::string> excluded_ids;  // the stroke being drawn
  std::vector<std::uint16_t> visible_pages;
  std::uint8_t score_view_filter = 0;
  std::optional<std::string> lesson_room_code;
  const LayerDescriber* layers = nullptr;  // places the local user's new marks for announcing
  bool viewport_debug = false;
  // Clocks: now, the GUI's input time, the board's milliseconds, the
  // process's milliseconds (layout members) and seconds since the epoch.
  SteadyTime now{};
  double input_time = 0;
  std::uint64_t board_ms = 0;
  std::uint64_t process_ms = 0;
  std::uint64_t unix_secs = 0;
};

// The view the pump may move: the current page and a request to scroll.
struct PumpView {
  std::uint64_t current_page = 0;
  std::optional<std::uint64_t> scroll_to_page;
};

// One frame's pump: a room whose connection refused the service's
// certificate is left (and the user told why), the full resync after a new
// connection, then every message in arrival order, then the connected users
// saved when a write is due (a failed write is shown on the status line when
// it begins).
void sync_pump(LiveRoom& room, PumpContext& context, PumpView& view, std::vector<MessagePayload> messages,
               RoomPumpHost& host);

// Sends MarkupArrivalFlash for the local user's new markups; outside a room
// the tracker is reset and nothing is sent.
void announce_markup_arrivals(LiveRoom& room, PumpContext& context);
// A whole or partial room state taken into the document.
void adopt_room_markups(LiveRoom& room, PumpContext& context, PumpView& view, const Bytes& update, bool first_document,
                        RoomPumpHost& host);
void apply_presence(LiveRoom& room, PumpContext& context, const std::vector<std::string>& users, RoomPumpHost& host);
// The shown flash of another member's new markup; none from the local user.
void show_markup_arrival_flash(LiveRoom& room, const PumpContext& context, const msg::MarkupArrivalFlash& flash);

}  // namespace tolvarine::core
