#pragma once
// The facts every member of a room shares, kept in the document's
// "room_metadata" map (room name, presenter, last page shift, the viewers'
// zoom spans), and how this member follows the presenter's view.

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/room/message.hpp"
#include "tolvarine/core/room/outgoing.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

// The stored text when it is not blank; none for a missing map or key, another kind of value.
std::optional<std::string> read_room_name(crdt::Doc& doc);
// The presenter's user name when it is a non-empty text.
std::optional<std::string> read_active_presenter_id(crdt::Doc& doc);
// "sequence:pages", each unsigned decimal with at most one leading "+".
std::optional<std::pair<std::uint64_t, std::uint64_t>> parse_page_shift(std::string_view text);
std::optional<std::pair<std::uint64_t, std::uint64_t>> read_last_page_shift(crdt::Doc& doc);
// The viewer's stored zoom span when it is a finite number above 0.
std::optional<float> has_viewer_zoom_span(crdt::Doc& doc, std::string_view username);

// Stores the presenter's user name (the empty text: nobody presents) in one
// write and sends the change to the room at once.
void write_active_presenter_id(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link,
                               RoomCommands* commands, std::string_view name);
// Records that `pages` were put in front of the score: the next sequence and
// the page count under "last_page_shift" (not sent by itself). Answers the
// sequence; none for 0 pages.
std::optional<std::uint64_t> write_last_page_shift(crdt::Doc& doc, std::uint64_t pages);
// Asks the room's host to let the local user present: only a member who is
// neither the host nor already the presenter, only with a queue. Answers
// whether the request was made (the status line then says so).
bool request_to_present(const RoomLink& link, bool presenting, std::string_view username, RoomCommands* commands);

struct FollowTarget {
  std::uint64_t page = 0;
  Point centre;
  std::optional<Point> span;
  bool operator==(const FollowTarget&) const = default;
};
struct PresenterViewport {
  std::optional<std::string> presenter;
  std::uint64_t page = 0;
  Point centre;
  std::optional<Point> span;
  bool operator==(const PresenterViewport&) const = default;
};
struct RemoteViewport {
  std::uint64_t page_index = 0;
  std::optional<Point> cursor;
  std::chrono::steady_clock::time_point seen_at;
};

// How this member follows (or gives) the presentation.
struct PresenterFollow {
  bool following_presenter = false;
  // The presenter shares presence only, not the framing: set when a room
  // is created and when presenting stops, cleared when a presenter is set.
  bool presence_only = false;
  std::optional<std::uint64_t> follow_page;
  std::optional<FollowTarget> follow_target;
  PresenterViewport presenter_viewport;
  std::optional<Point> followed_span;
  std::optional<float> viewer_zoom_span;
};

// After the presenter key may have changed: starts or stops following and
// answers the status text to show, if any. `current` is the key now;
// `zoom_span` the viewer's stored span (read only when following starts).
std::optional<std::string> apply_presenter_change(PresenterFollow& follow, const std::optional<std::string>& previous,
                                                  const std::optional<std::string>& current, std::string_view username,
                                                  const std::optional<float>& zoom_span);

// Records where another member is and, while following, takes the view of
// the presenter (`presenter`, the key of the document; any sender while the
// key is empty). The own echo (same bytes as `username`) only refreshes
// `presence_seen`.
void apply_viewport_update(PresenterFollow& follow, std::map<std::string, RemoteViewport>& remote_viewports,
                           std::map<std::string, std::chrono::steady_clock::time_point>& presence_seen,
                           const msg::ViewportUpdate& report, std::string_view username,
                           const std::optional<std::string>& presenter, std::chrono::steady_clock::time_point now);

}  // namespace tolvarine::core
