/*
 * Reads and writes the shared room settings kept in the document's room_metadata map: room name,
 * active presenter, last page shift and a zoom span per viewer. The values come from other members
 * too, so the readers check them and answer nothing for a missing, wrongly typed or malformed one.
 * The last two functions do not touch the document: they turn a presenter change or a viewport
 * report into PresenterFollow state, which decides whether and where this member's view follows.
 */
#include "tolvarine/core/room/metadata.hpp"

#include <cmath>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {

namespace {

// Callers keep txn open while they use the returned pointer; metadata_text copies the string out
// before its transaction ends.
const crdt::Value* metadata_value(const crdt::Transaction& txn, std::string_view key) {
  auto map = txn.find_map(markup_maps::room_metadata);
  return map ? map->get(txn, key) : nullptr;
}

std::optional<std::string> metadata_text(crdt::Doc& doc, std::string_view key) {
  auto txn = doc.try_read();
  if (!txn) return std::nullopt;
  const crdt::Value* value = metadata_value(*txn, key);
  const std::string* text = value ? value->as_text() : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.size() > 20) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before multiplying. UINT64_MAX ends in 5: with value 1844674407370955161
    // a digit 5 still fits, as (UINT64_MAX - 5) / 10 equals value, while a digit 6 gives
    // 1844674407370955160 and is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

std::optional<std::string> read_room_name(crdt::Doc& doc) {
  auto name = metadata_text(doc, kRoomNameKey);
  if (!name || base::is_blank(*name)) return std::nullopt;
  return name;
}

std::optional<std::string> read_active_presenter_id(crdt::Doc& doc) {
  auto name = metadata_text(doc, kActivePresenterKey);
  if (!name || name->empty()) return std::nullopt;
  return name;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> parse_page_shift(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto sequence = parse_unsigned(text.substr(0, colon));
  auto pages = parse_unsigned(text.substr(colon + 1));
  if (!sequence || !pages) return std::nullopt;
  return std::pair{*sequence, *pages};
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> read_last_page_shift(crdt::Doc& doc) {
  auto text = metadata_text(doc, kLastPageShiftKey);
  return text ? parse_page_shift(*text) : std::nullopt;
}

std::optional<float> has_viewer_zoom_span(crdt::Doc& doc, std::string_view username) {
  auto txn = doc.try_read();
  if (!txn) return std::nullopt;
  const crdt::Value* value = metadata_value(*txn, std::string(kViewerZoomSpanPrefix) + std::string(username));
  auto number = value ? value->as_number() : std::nullopt;
  if (!number) return std::nullopt;
  const float span = static_cast<float>(*number);
  // Checked after narrowing to float, so a positive number too small for a float, which becomes 0,
  // is refused as well.
  if (!std::isfinite(span) || span <= 0) return std::nullopt;
  return span;
}

namespace {

void write_metadata_text(crdt::Doc& doc, std::string_view key, std::string value) {
  auto map = doc.get_or_create_map(markup_maps::room_metadata);
  auto txn = doc.write();
  (void)map.insert(txn, key, crdt::Value::text(std::move(value)));
  txn.commit();
}

}  // namespace

void write_active_presenter_id(crdt::Doc& doc, crdt::StateVector& last_sent, const RoomLink& link,
                               RoomCommands* commands, std::string_view name) {
  write_metadata_text(doc, kActivePresenterKey, std::string(name));
  publish_doc_update(doc, last_sent, link, commands);
}

// Numbers the shift one above the last, so that readers can tell a new shift from one already
// followed: after "4:1", adding 2 pages stores "5:2". A missing or unreadable last value starts
// again at 1. Nothing is sent to the room here.
std::optional<std::uint64_t> write_last_page_shift(crdt::Doc& doc, std::uint64_t pages) {
  if (pages == 0) return std::nullopt;
  const auto last = read_last_page_shift(doc);
  const std::uint64_t sequence = last ? last->first + 1 : 1;
  write_metadata_text(doc, kLastPageShiftKey, std::to_string(sequence) + ":" + std::to_string(pages));
  return sequence;
}

bool request_to_present(const RoomLink& link, bool presenting, std::string_view username, RoomCommands* commands) {
  if (!link.joined() || link.is_host || presenting || !commands) return false;
  commands->send(msg::RequestToPresent{link.room_code, std::string(username), std::string(username)});
  return true;
}

// Returns the status line to show, or nothing when the user need not be told. Losing the presenter
// is reported just to someone who was following. Becoming the presenter ends following, while
// another presenter starts it with the given zoom span, replacing the old one even when it is
// empty.
std::optional<std::string> apply_presenter_change(PresenterFollow& follow, const std::optional<std::string>& previous,
                                                  const std::optional<std::string>& current, std::string_view username,
                                                  const std::optional<float>& zoom_span) {
  if (!current) {
    if (!previous || !follow.following_presenter) return std::nullopt;
    follow.following_presenter = false;
    follow.follow_page.reset();
    follow.follow_target.reset();
    return "Presenter stopped presenting";
  }
  if (previous && *previous == *current) return std::nullopt;
  if (*current == username) {
    follow.following_presenter = false;
    follow.follow_page.reset();
    follow.follow_target.reset();
  } else {
    follow.following_presenter = true;
    follow.follow_page.reset();
    follow.viewer_zoom_span = zoom_span;
  }
  follow.presence_only = false;
  return "\U0001F451 " + *current + " is now the presenter";
}

void apply_viewport_update(PresenterFollow& follow, std::map<std::string, RemoteViewport>& remote_viewports,
                           std::map<std::string, std::chrono::steady_clock::time_point>& presence_seen,
                           const msg::ViewportUpdate& report, std::string_view username,
                           const std::optional<std::string>& presenter, std::chrono::steady_clock::time_point now) {
  presence_seen[report.user] = now;
  if (report.user == username) return;
  remote_viewports[report.user] = {report.page_index, report.cursor_pos, now};
  if (!follow.following_presenter) return;
  // While following with no presenter key set, a report from whichever other member is accepted.
  if (presenter && *presenter != report.user) return;
  // The viewport's page wins over the page index: with page_index 3 and viewport_page 4 the view
  // goes to page 4, at the middle if no centre came. A report with neither viewport page nor
  // centre moves nothing.
  std::uint64_t page = report.page_index;
  if (report.viewport_page) page = *report.viewport_page;
  else if (!report.viewport_center) return;
  follow.follow_page = page;
  if (report.viewport_span) follow.followed_span = report.viewport_span;
  const Point centre = report.viewport_center.value_or(Point{0.5f, 0.5f});
  follow.presenter_viewport = {report.user, page, centre, report.viewport_span};
  follow.follow_target = FollowTarget{page, centre, report.viewport_span};
}

}  // namespace tolvarine::core
