/*
 * Builds the requests for account, invitation, profile and join-session calls, sends each through
 * the transport it is handed, and turns the answer into a value or a text for the user. Username
 * and deletion calls share one path, account_call, which reads a refusal's own words and lets an
 * unreadable success body pass. The invitation and profile calls send for themselves, because they
 * need fixed refusal texts or a body that must decode. Nothing is kept between calls, so the base
 * address and the token come in each time. The rest writes JSON bodies and checks typed input
 * without any network use.
 */
#include "tolvarine/core/account/account_calls.hpp"

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/account/service.hpp"

namespace tolvarine::core {

namespace {

// Joins base_url and path as they are, with no slash added or removed, so the paths passed in
// start with a slash and base_url should not end in one.
HttpRequest authorised(std::string method, std::string_view base_url, std::string_view path, std::string_view token) {
  HttpRequest request;
  request.method = std::move(method);
  request.url = std::string(base_url) + std::string(path);
  request.headers.push_back(bearer_header(token));
  return request;
}

// The refusal of an account call: the reply's "error" or "message" text,
// else the deletion's own words for the status, else the status.
std::string refusal_text(const HttpResponse& answer, bool deletion) {
  // A body that is not JSON is no failure here; it only means the status has to supply the words.
  // "error" wins when the reply carries both texts.
  if (auto reply = base::json::read_document<JsonValue>(answer.body)) {
    if (auto error = json_text(*reply, "error")) return std::string(*error);
    if (auto message = json_text(*reply, "message")) return std::string(*message);
  }
  // account_call comes here only for a status that is not a success, and for those the deletion
  // table has a text for each value. The general sentence below is therefore reached by the calls
  // that are not deletions.
  if (deletion)
    if (auto text = account_deletion_status_text(answer.status)) return *text;
  return "The account service answered " + status_with_reason(answer.status);
}

// The common path of the username and deletion calls. A failed send, a refusing status and a
// success are told apart in that order, so the body is read as a result only after the status has
// been accepted.
Result<JsonValue, std::string> account_call(HttpTransport& transport, HttpRequest request, bool deletion = false) {
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("the account service", answer.error()));
  if (!is_success_status(answer->status)) return tl::unexpected(refusal_text(*answer, deletion));
  // A success whose body cannot be read still counts as done and yields a default value. Callers
  // must therefore treat each field of the reply as optional.
  if (auto reply = base::json::read_document<JsonValue>(answer->body)) return std::move(*reply);
  return JsonValue{};
}

}  // namespace

// Gives back the name as the service stored it, which may differ from the one sent; when the reply
// names none, the sent one stands.
Result<std::string, std::string> save_username(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view username) {
  auto request = authorised("POST", base_url, "/api/user/username", token);
  request.json_body = json_text_object({{"username", username}});
  auto reply = account_call(transport, std::move(request));
  if (!reply) return tl::unexpected(reply.error());
  return std::string(json_text(*reply, "username").value_or(username));
}

// First step of deleting an account: it asks which proof the service wants. The result decides
// what delete_account must be given later, a mailed code or the typed e-mail address.
Result<DeletionConfirmation, std::string> request_deletion_code(HttpTransport& transport, std::string_view base_url,
                                                                std::string_view token) {
  auto request = authorised("POST", base_url, "/api/account/delete/request", token);
  request.json_body = "{}";
  auto reply = account_call(transport, std::move(request), true);
  if (!reply) return tl::unexpected(reply.error());
  // An absent method equals neither word, so a reply without one ends in the out-of-date text,
  // just as an unknown method does.
  auto method = json_text(*reply, "method");
  if (method == "code") return DeletionByCode{std::string(json_text(*reply, "email").value_or(""))};
  if (method == "typed_email") return DeletionByTypedEmail{};
  return tl::unexpected(std::string(kServerOutOfDate));
}

// Only the status matters here: the reply's content is dropped, and the same code has to be sent
// again with delete_account.
Result<void, std::string> verify_deletion_code(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view code) {
  auto request = authorised("POST", base_url, "/api/account/delete/verify", token);
  request.json_body = json_text_object({{"code", code}});
  auto reply = account_call(transport, std::move(request), true);
  if (!reply) return tl::unexpected(reply.error());
  return {};
}

// The last step of the deletion. It returns the rows of what was removed, to be shown as a
// summary.
Result<std::vector<std::string>, std::string> delete_account(HttpTransport& transport, std::string_view base_url,
                                                             std::string_view token, const DeletionAnswer& answer) {
  auto request = authorised("DELETE", base_url, "/api/account", token);
  // The key tells the service which proof it gets: "confirm_email" for a typed address, "code" for
  // a mailed one. std::get in the other branch throws if the answer holds neither type, so a third
  // kind of answer needs its own branch here.
  if (const auto* typed = std::get_if<TypedEmail>(&answer))
    request.json_body = json_text_object({{"confirm_email", typed->email}});
  else request.json_body = json_text_object({{"code", std::get<MailedCode>(answer).code}});
  auto reply = account_call(transport, std::move(request), true);
  if (!reply) return tl::unexpected(reply.error());
  std::vector<std::string> rows;
  if (const auto* removed = json_array(*reply, "removed"))
    for (const auto& row : *removed)
      if (const auto* text = std::get_if<std::string>(&row.data)) rows.push_back(*text);
  // Guarantees at least one row after a success, also when "removed" is missing, empty or holds no
  // strings.
  if (rows.empty()) rows.emplace_back("Account and profile");
  return rows;
}

// An invitation needs its id, to be answered, and its room code. Without either it is dropped,
// while a missing room name or sender leaves that field at its default.
std::optional<InvitationRecord> invitation_from_json(const JsonValue& value) {
  auto id = json_integer(value, "id");
  auto room_code = json_text(value, "room_code");
  if (!id || !room_code) return std::nullopt;
  InvitationRecord record;
  record.id = static_cast<std::uint64_t>(*id);
  record.room_code = std::string(*room_code);
  // An empty name is treated like a missing one, so a room_name that was set is never blank by
  // being empty.
  if (auto name = json_text(value, "room_name"); name && !name->empty()) record.room_name = std::string(*name);
  if (auto from = json_text(value, "from")) record.from = std::string(*from);
  return record;
}

// One malformed entry does not spoil the list: it is skipped and the others are kept. A reply
// without "invitations" gives an empty list, but a body that does not decode is an error.
Result<std::vector<InvitationRecord>, std::string> fetch_invitations(HttpTransport& transport,
                                                                     std::string_view base_url,
                                                                     std::string_view token) {
  auto answer = transport.send(authorised("GET", base_url, "/api/invitations", token));
  if (!answer) return tl::unexpected(service_unreachable("Tolvarine", answer.error()));
  if (!is_success_status(answer->status))
    return tl::unexpected("invitations: HTTP " + status_with_reason(answer->status));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  std::vector<InvitationRecord> list;
  if (const auto* items = json_array(*reply, "invitations"))
    for (const auto& item : *items)
      if (auto record = invitation_from_json(item)) list.push_back(std::move(*record));
  return list;
}

// Returns the code of the room to enter. A refusing status and a reply without a code both end in
// the same text, since neither leaves a room to go to.
Result<std::string, std::string> accept_invitation(HttpTransport& transport, std::string_view base_url,
                                                   std::string_view token, std::uint64_t id) {
  auto answer = transport.send(
      authorised("POST", base_url, "/api/invitations/" + std::to_string(id) + "/accept", token));
  if (!answer) return tl::unexpected(service_unreachable("Tolvarine", answer.error()));
  if (!is_success_status(answer->status)) return tl::unexpected(std::string(kInvitationGone));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  if (auto code = json_text(*reply, "room_code")) return std::string(*code);
  return tl::unexpected(std::string(kInvitationGone));
}

Result<void, std::string> decline_invitation(HttpTransport& transport, std::string_view base_url,
                                             std::string_view token, std::uint64_t id) {
  auto answer = transport.send(
      authorised("POST", base_url, "/api/invitations/" + std::to_string(id) + "/decline", token));
  if (!answer) return tl::unexpected(service_unreachable("Tolvarine", answer.error()));
  return {};
}

std::optional<std::string> profile_url_from_json(const JsonValue& reply, bool test_session) {
  auto url = json_text(reply, "profile_url");
  if (!url) return std::nullopt;
  if (url->starts_with("https://")) return std::string(*url);
  // Plain http passes only when both conditions hold: the session is a test session and the
  // address is that of a local test server. Dropping either one would let unencrypted addresses
  // through.
  if (test_session && url->starts_with("http://") && is_local_test_server_url(*url)) return std::string(*url);
  return std::nullopt;
}

// Asks the service for an address that opens the profile. A refusing status gives one fixed text
// whatever the reply says, and an address turned down by profile_url_from_json is reported as if
// none had come.
Result<std::string, std::string> create_profile_handoff(HttpTransport& transport, std::string_view base_url,
                                                        std::string_view token, bool test_session) {
  auto request = authorised("POST", base_url, "/api/auth/handoff/create", token);
  request.json_body = "{}";
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable(kServicePublicHost, answer.error()));
  if (!is_success_status(answer->status))
    return tl::unexpected(std::string("Could not open your profile just now. Try again."));
  auto reply = decode_json_body(answer->body);
  if (!reply) return tl::unexpected(reply.error());
  auto url = profile_url_from_json(*reply, test_session);
  if (!url) return tl::unexpected(std::string("The server returned no profile address."));
  return std::move(*url);
}

// The keys are written by hand in alphabetical order, and each one is present even when its value
// is empty or zero.
std::string join_session_report_body(const JoinSessionReport& report) {
  base::json::Writer w;
  w.begin_object();
  w.key("annotations_count");
  w.unsigned_integer(report.annotations_count);
  w.key("audio_pins_count");
  w.unsigned_integer(report.audio_pins_count);
  w.key("ended");
  w.boolean(report.ended);
  w.key("guest_token");
  w.string(report.guest_token);
  w.key("room_code");
  w.string(report.room_code);
  w.key("score_title");
  w.string(report.score_title);
  w.key("slug");
  w.string(report.slug);
  w.end_object();
  return w.take();
}

// Reads "message" only, unlike refusal_text, and falls back to the bare status number.
std::string response_error_text(const HttpResponse& answer) {
  if (auto reply = base::json::read_document<JsonValue>(answer.body))
    if (auto message = json_text(*reply, "message")) return std::string(*message);
  return "The server answered " + std::to_string(answer.status);
}

// Carries no bearer header: the guest_token inside the body is the only token sent.
Result<void, std::string> report_join_session(HttpTransport& transport, std::string_view base_url,
                                              const JoinSessionReport& report) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::string(base_url) + "/api/join/session";
  request.json_body = join_session_report_body(report);
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(service_unreachable("Tolvarine", answer.error()));
  if (!is_success_status(answer->status)) return tl::unexpected(response_error_text(*answer));
  return {};
}

// Absent optional values are written as null instead of being left out, so the object has the same
// nine keys each time.
std::string write_lesson_recap_body(const LessonRecapBody& body) {
  base::json::Writer w;
  w.begin_object();
  w.key("student_profile_id");
  if (body.student_profile_id) w.signed_integer(*body.student_profile_id);
  else w.null();
  w.key("recipient_email");
  w.string(body.recipient_email);
  w.key("send_to_room");
  w.boolean(body.send_to_room);
  w.key("room_code");
  w.string(body.room_code);
  w.key("score_title");
  w.string(body.score_title);
  w.key("highlights_text");
  w.string(body.highlights_text);
  w.key("weekly_focus");
  w.string(body.weekly_focus);
  w.key("join_url");
  w.string(body.join_url);
  w.key("pdf_snapshot_base64");
  if (body.pdf_snapshot_base64) w.string(*body.pdf_snapshot_base64);
  else w.null();
  w.end_object();
  return w.take();
}

// Says who got the recap. For a room the reply's "recipients" count is used, so 1 gives "1
// musician" and 3 gives "3 musicians"; if the count cannot be read, the label falls back to the
// e-mail address.
std::string recipients_label(std::string_view reply, const LessonRecapBody& body) {
  if (body.send_to_room) {
    if (auto parsed = base::json::read_document<JsonValue>(reply)) {
      const JsonValue* recipients = json_member(*parsed, "recipients");
      if (recipients) {
        if (const auto* n = std::get_if<std::uint64_t>(&recipients->data))
          return *n == 1 ? std::string("1 musician") : std::to_string(*n) + " musicians";
      }
    }
  }
  return body.recipient_email;
}

// Length is counted in Unicode scalars, but the loop then admits ASCII only, so in an accepted
// name characters and bytes are the same. "a_1" passes, while "ab" is too short and "Anna" fails
// on its capital.
bool is_username_text(std::string_view text) {
  std::size_t count = base::count_scalars(text);
  if (count < 3 || count > 32) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Brings typed input to the form is_username_text expects: " @Anna_B " becomes "anna_b". Only A to
// Z are lowered, so any other letter stays and is refused by the check.
std::string trim_username_input(std::string_view text) {
  text = base::trim(text);
  while (text.starts_with("@")) text.remove_prefix(1);
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lowered;
}

// Returns nothing when the name is fine and the rule to show otherwise. It judges the trimmed
// form, so a caller has to send that form and not the raw input.
std::optional<std::string_view> validate_username(std::string_view text) {
  if (is_username_text(trim_username_input(text))) return std::nullopt;
  return kUsernameRule;
}

// Length is judged first, so a short password that also differs from its confirmation is reported
// as too short. Scalars are counted, not bytes: four accented letters are four, however they are
// encoded.
NewPassword check_new_password(std::string_view password, std::string_view confirmation) {
  if (base::count_scalars(password) < 8) return NewPassword::TooShort;
  return password == confirmation ? NewPassword::Ok : NewPassword::Mismatch;
}

// Neither trims nor changes case, so "ABC123" passes and "abc123" does not; callers must prepare
// typed input first.
bool is_room_code_syntax(std::string_view text) {
  if (text.size() < 6 || text.size() > 16) return false;
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Outer blanks are forgiven, as after pasting, but inner ones are not: " 012345 " passes and "123
// 456" has seven characters. The trimmed text is not handed back, so the caller trims again before
// sending.
bool is_six_digit_code(std::string_view text) {
  text = base::trim(text);
  if (text.size() != 6) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace tolvarine::core
