/*
 * Carries out the room operations of the service: access, invitations, recent rooms, the library,
 * room information, archiving and deletion. Functions that put a room code in the path first check
 * it with refuse_code, then build the request, send it and turn a failure into text for the user.
 * Most go through rooms_call, which passes on the service's own words; the list fetches use
 * rooms_list_call, which treats 404 as a service without room sync. The transport comes from the
 * caller and no state is kept here.
 */
#include "tolvarine/core/account/room_calls.hpp"

#include "tolvarine/core/account/moderation.hpp"

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/authorised.hpp"

namespace tolvarine::core {

namespace {

// The service's own words for a refusal, else the call's name and status.
Result<JsonValue, std::string> rooms_call(HttpTransport& transport, HttpRequest request, std::string_view what) {
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the rooms service", answer.error()));
  if (!is_success_status(answer->status)) {
    // "error" is tried before "message". If the body is unreadable or has neither as a string, the
    // text is built from the call's name, as in "room access: HTTP 503 Service Unavailable".
    if (auto reply = base::json::read_document<JsonValue>(answer->body)) {
      if (auto error = json_text(*reply, "error")) return tl::unexpected(std::string(*error));
      if (auto message = json_text(*reply, "message")) return tl::unexpected(std::string(*message));
    }
    return tl::unexpected(std::string(what) + ": HTTP " + status_with_reason(answer->status));
  }
  // Success with an unreadable body still succeeds, with a default JsonValue. Calls that need just
  // the status are content with that, and calls that look for an array find none and return an
  // empty list.
  if (auto reply = base::json::read_document<JsonValue>(answer->body)) return std::move(*reply);
  return JsonValue{};
}

// A list of rooms: a service without room sync answers 404.
Result<JsonValue, std::string> rooms_list_call(HttpTransport& transport, const HttpRequest& request) {
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the rooms service", answer.error()));
  // This must come before the general status check, which would otherwise report 404 as an
  // ordinary HTTP failure.
  if (answer->status == 404) return tl::unexpected(std::string(kRoomsOutOfDate));
  if (!is_success_status(answer->status)) return tl::unexpected("rooms: HTTP " + status_with_reason(answer->status));
  auto reply = base::json::read_document<JsonValue>(answer->body);
  // Here an unreadable reply is an error, unlike in rooms_call: the list is what was asked for,
  // and an empty one would wrongly say there are no rooms.
  if (!reply) return tl::unexpected(std::string("rooms: the reply could not be read"));
  return std::move(*reply);
}

// An empty result means the code may be used. Callers run this before building a path, so a bad
// code fails without a request being sent.
Result<void, std::string> refuse_code(std::string_view code) {
  if (room_code_fits_path(code)) return {};
  return tl::unexpected(std::string("That is not a room code."));
}

// The code is inserted without percent-encoding, which holds up just because refuse_code has
// limited it to ASCII letters and digits. With code "AB12" and tail "/info" the path is
// "/api/rooms/AB12/info".
std::string room_path(std::string_view code, std::string_view tail = {}) {
  return "/api/rooms/" + std::string(code) + std::string(tail);
}

}  // namespace

// Accepts 1 to 32 ASCII letters or digits. That rules out "/", "?", "%" and dots, so the code
// stays one path segment and needs no escaping.
bool room_code_fits_path(std::string_view code) {
  if (code.empty() || code.size() > 32) return false;
  for (char c : code)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

Result<void, std::string> set_room_access(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                          std::string_view room_code, bool invite_only, bool read_only_code,
                                          std::string_view room_name) {
  // The result types match here, so the refusal can be returned as it is. Functions that return a
  // list have to wrap its error text in a new unexpected value.
  if (auto ok = refuse_code(room_code); !ok) return ok;
  base::json::Writer w;
  w.begin_object();
  w.key("invite_only");
  w.boolean(invite_only);
  w.key("read_only_code");
  w.boolean(read_only_code);
  w.key("room_name");
  w.string(room_name);
  w.end_object();
  auto request = authorised_request("POST", base_url, room_path(room_code, "/access"), token);
  request.json_body = w.take();
  auto reply = rooms_call(transport, std::move(request), "room access");
  if (!reply) return tl::unexpected(std::move(reply).error());
  return {};
}

// Sends both lists in one request and returns the service's verdict for each name it reports.
// Editors {"ann", " "} and viewers {"bob"} produce two entries, ann with can_edit true and bob
// with it false.
Result<std::vector<RoomInviteResult>, std::string> send_room_invitations(
    HttpTransport& transport, std::string_view base_url, std::string_view token, std::string_view room_code,
    const std::vector<std::string>& editors, const std::vector<std::string>& viewers, std::string_view room_name) {
  if (auto ok = refuse_code(room_code); !ok) return tl::unexpected(std::move(ok).error());
  base::json::Writer w;
  w.begin_object();
  w.key("invites");
  w.begin_array();
  std::size_t count = 0;
  // The loop runs over pointers to the two lists, so that comparing the pointer with &editors
  // below tells which list a name came from.
  for (const auto* names : {&editors, &viewers})
    for (const std::string& name : *names) {
      const std::string_view trimmed = base::trim(name);
      if (trimmed.empty()) continue;
      // Counts the names really written. The sizes of the lists would not do, since blank names
      // are skipped.
      ++count;
      w.begin_object();
      w.key("can_edit");
      w.boolean(names == &editors);
      w.key("username");
      w.string(trimmed);
      w.end_object();
    }
  w.end_array();
  w.key("room_name");
  w.string(room_name);
  w.end_object();
  // With no names left, the JSON written so far is dropped and the call succeeds with an empty
  // result, without contacting the service.
  if (count == 0) return std::vector<RoomInviteResult>{};
  auto request = authorised_request("POST", base_url, room_path(room_code, "/invite"), token);
  request.json_body = w.take();
  auto reply = rooms_call(transport, std::move(request), "invitations");
  if (!reply) return tl::unexpected(std::move(reply).error());
  std::vector<RoomInviteResult> results;
  // A reply without a "results" array counts as success with no results, and an item lacking
  // either text is skipped. The caller must not assume one result per name sent, nor the same
  // order.
  if (const auto* list = json_array(*reply, "results"))
    for (const auto& item : *list) {
      auto name = json_text(item, "username");
      auto status = json_text(item, "status");
      if (name && status) results.push_back({std::string(*name), std::string(*status)});
    }
  return results;
}

// Items without a "username" are skipped. Other missing members get cautious defaults: no right to
// edit, status "pending" and id 0.
Result<std::vector<RoomInvitation>, std::string> fetch_room_invitations(HttpTransport& transport,
                                                                        std::string_view base_url,
                                                                        std::string_view token,
                                                                        std::string_view room_code) {
  if (auto ok = refuse_code(room_code); !ok) return tl::unexpected(std::move(ok).error());
  auto reply = rooms_call(transport, authorised_request("GET", base_url, room_path(room_code, "/invitations"), token),
                          "invitations");
  if (!reply) return tl::unexpected(std::move(reply).error());
  std::vector<RoomInvitation> list;
  if (const auto* items = json_array(*reply, "invitations"))
    for (const auto& item : *items)
      if (auto name = json_text(item, "username")) {
        // A missing, negative or oversized id ends as 0, the value revoke_room_invitation refuses.
        // The sign is tested before the cast because -1 would otherwise become a huge unsigned id.
        const std::int64_t id = json_integer(item, "id").value_or(0);
        list.push_back({std::string(*name), json_bool(item, "can_edit").value_or(false),
                        std::string(json_text(item, "status").value_or("pending")),
                        id > 0 ? static_cast<std::uint64_t>(id) : 0});
      }
  return list;
}

Result<void, std::string> revoke_room_invitation(HttpTransport& transport, std::string_view base_url,
                                                 std::string_view token, std::string_view room_code, std::uint64_t id) {
  if (auto ok = refuse_code(room_code); !ok) return ok;
  // 0 stands for an invitation whose id could not be read, so there is nothing to address and no
  // request is made.
  if (id == 0) return tl::unexpected(std::string("That invitation cannot be withdrawn."));
  auto reply = rooms_call(
      transport,
      authorised_request("DELETE", base_url, room_path(room_code, "/invitations/" + std::to_string(id)), token),
      "invitation");
  if (!reply) return tl::unexpected(std::move(reply).error());
  return {};
}

Result<std::vector<RecentRoom>, std::string> fetch_recent_rooms(HttpTransport& transport, std::string_view base_url,
                                                                std::string_view token) {
  auto reply = rooms_list_call(transport, authorised_request("GET", base_url, "/api/rooms/recent", token));
  if (!reply) return tl::unexpected(std::move(reply).error());
  return read_recent_rooms(*reply);
}

Result<std::vector<RoomCard>, std::string> fetch_rooms_library(HttpTransport& transport, std::string_view base_url,
                                                               std::string_view token, std::string_view search_text) {
  std::string path = "/api/rooms/library";
  // Blank search text leaves the query out and asks for the library without a filter. Otherwise
  // the text is encoded untrimmed: "moon light" gives "?q=moon%20light", and an "&" or "#" in it
  // cannot end the query value early.
  if (!base::is_blank(search_text)) path += "?q=" + percent_encode_segment(search_text);
  auto reply = rooms_list_call(transport, authorised_request("GET", base_url, std::move(path), token));
  if (!reply) return tl::unexpected(std::move(reply).error());
  return read_room_cards(*reply);
}

// Reports one room to the service and returns the recent list that comes back. It sends directly
// instead of through rooms_list_call, because there an unreadable reply would turn a report the
// service accepted into an error.
Result<std::vector<RecentRoom>, std::string> send_recent_room(HttpTransport& transport, std::string_view base_url,
                                                              std::string_view token, const RecentRoom& room) {
  if (auto ok = refuse_code(room.room_code); !ok) return tl::unexpected(std::move(ok).error());
  base::json::Writer w;
  w.begin_object();
  w.key("hosted");
  w.boolean(room.hosted);
  w.key("joined_as");
  w.string(room.joined_as);
  w.key("room_code");
  w.string(room.room_code);
  w.key("room_name");
  // A room without a name is sent as null and not left out, which also keeps it distinct from an
  // empty name.
  if (room.room_name) w.string(*room.room_name);
  else w.null();
  w.end_object();
  auto request = authorised_request("POST", base_url, "/api/rooms/recent", token);
  request.json_body = w.take();
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the rooms service", answer.error()));
  // As in rooms_list_call, 404 means a service without room sync and is tested before the other
  // statuses.
  if (answer->status == 404) return tl::unexpected(std::string(kRoomsOutOfDate));
  if (!is_success_status(answer->status)) return tl::unexpected("rooms: HTTP " + status_with_reason(answer->status));
  // The list is a courtesy of the reply: one without it (or unreadable)
  // still took the room.
  auto reply = base::json::read_document<JsonValue>(answer->body);
  if (!reply) return std::vector<RecentRoom>{};
  return read_recent_rooms(*reply);
}

namespace {

// Shared by the two calls below, which differ just in the path suffix. The whole RoomInfo is
// written as the request body, and the body of the reply is not read.
Result<void, std::string> post_room_info(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                         std::string_view room_code, std::string_view suffix, const RoomInfo& info) {
  if (auto ok = refuse_code(room_code); !ok) return ok;
  base::json::Writer w;
  write_room_info(w, info);
  auto request = authorised_request("POST", base_url, room_path(room_code, suffix), token);
  request.json_body = w.take();
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the rooms service", answer.error()));
  // Both statuses give the same fixed message about the owner, so this has to precede the general
  // check, which would show a bare HTTP status.
  if (answer->status == 401 || answer->status == 403) return tl::unexpected(std::string(kOnlyOwnerChangesInfo));
  if (!is_success_status(answer->status))
    return tl::unexpected("room info: HTTP " + status_with_reason(answer->status));
  return {};
}

}  // namespace

Result<void, std::string> update_room_info(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                           std::string_view room_code, const RoomInfo& info) {
  return post_room_info(transport, base_url, token, room_code, "/info", info);
}

// Takes the same data as update_room_info but posts it to a separate path, so the service can tell
// information drawn from a score from a direct change.
Result<void, std::string> send_room_score_info(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view room_code,
                                               const RoomInfo& info) {
  return post_room_info(transport, base_url, token, room_code, "/info/from-score", info);
}

// The flag picks one of two paths, and the words used in an error, so no flag is sent in the body.
Result<void, std::string> set_room_archived(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                            std::string_view room_code, bool archived) {
  if (auto ok = refuse_code(room_code); !ok) return ok;
  auto request = authorised_request("POST", base_url, room_path(room_code, archived ? "/archive" : "/unarchive"),
                                    token);
  // The request carries an empty JSON object, as there is nothing more to say than the path does.
  request.json_body = "{}";
  auto reply = rooms_call(transport, std::move(request), archived ? "room archive" : "room unarchive");
  if (!reply) return tl::unexpected(std::move(reply).error());
  return {};
}

// Uses the room's bare path with no tail, so the method alone marks this as a deletion. As with
// the other calls, a status outside the success range comes back as an error text.
Result<void, std::string> delete_room(HttpTransport& transport, std::string_view base_url, std::string_view token,
                                      std::string_view room_code) {
  if (auto ok = refuse_code(room_code); !ok) return ok;
  auto reply = rooms_call(transport, authorised_request("DELETE", base_url, room_path(room_code), token),
                          "room deletion");
  if (!reply) return tl::unexpected(std::move(reply).error());
  return {};
}

}  // namespace tolvarine::core
