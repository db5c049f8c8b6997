/*
 * Lets a student without an account open a lesson link and claim a student pass by email. The
 * request functions do the HTTP work and leave StudentAccess alone; the begin and take functions
 * change that state before and after a request. A resolved invitation is stored in access.lesson,
 * which begin_claim needs together with an open prompt. Closing the prompt drops both.
 */
#include "tolvarine/core/account/student_access.hpp"

#include <algorithm>
#include <charconv>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/account_calls.hpp"
#include "tolvarine/core/account/moderation.hpp"

namespace tolvarine::core {

namespace {

// The student has no account: these calls carry no token.
HttpRequest plain_request(std::string method, std::string_view base_url, std::string path) {
  HttpRequest request;
  request.method = std::move(method);
  while (base_url.ends_with('/')) base_url.remove_suffix(1);
  request.url = std::string(base_url) + path;
  return request;
}

Result<JsonValue, std::string> join_call(HttpTransport& transport, const HttpRequest& request) {
  auto answer = transport.send(request);
  if (!answer) return tl::unexpected(std::string(kCannotReachService));
  if (!is_success_status(answer->status)) return tl::unexpected(response_error_text(*answer));
  return decode_json_body(answer->body);
}

std::string text_of(const JsonValue& value, std::string_view key) {
  return std::string(json_text(value, key).value_or(""));
}

}  // namespace

// The guest token decides the kind of outcome: without one the link is just a room code to join,
// with one it is a full invitation. A blank room code is an error in either case.
Result<LessonLinkOutcome, std::string> resolve_lesson_link(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token) {
  auto reply = join_call(transport,
                         plain_request("GET", base_url, "/api/join/resolve/" + percent_encode_segment(token)));
  if (!reply) return tl::unexpected(std::move(reply).error());
  const std::string code = text_of(*reply, "room_code");
  if (base::is_blank(code)) return tl::unexpected(std::string("This lesson link leads to no room."));
  const std::string guest = text_of(*reply, "guest_token");
  if (guest.empty()) return JoinRoomCode{code};
  return LessonInvitation{
      text_of(*reply, "kind"),        text_of(*reply, "student_name"), code, text_of(*reply, "slug"), guest,
      text_of(*reply, "teacher_name")};
}

std::string student_pass_ready_text(std::string_view email) {
  return "Your free student pass is ready. Sign in with " + std::string(email) +
         " at home to find this score and your teacher's audio pins.";
}

Result<std::string, std::string> claim_student_pass(HttpTransport& transport, std::string_view base_url,
                                                    std::string_view email, const LessonInvitation& lesson) {
  HttpRequest request = plain_request("POST", base_url, "/api/join/claim");
  request.json_body = json_text_object(
      {{"email", email}, {"guest_token", lesson.guest_token}, {"room_code", lesson.room_code}, {"slug", lesson.slug}});
  auto reply = join_call(transport, request);
  if (!reply) return tl::unexpected(std::move(reply).error());
  if (auto message = json_text(*reply, "message"); message && !base::is_blank(*message)) return std::string(*message);
  return student_pass_ready_text(email);
}

// Returns the first query value that is wholly an unsigned decimal number, whatever its key. For
// "?a=x&n=42#t" the fragment is cut, "x" fails to parse and 42 is returned. Values such as "42b",
// or ones too large for 64 bits, are passed over.
std::optional<std::uint64_t> link_query_number(std::string_view link) {
  const std::size_t question = link.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = link.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view value = pair.substr(eq + 1);
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (!value.empty() && error == std::errc() && end == value.data() + value.size()) return n;
  }
  return std::nullopt;
}

// False means this same token is already being resolved, so the caller should not send a second
// request. A different token takes its place.
bool begin_lesson_link(StudentAccess& access, std::string_view token) {
  if (access.token_in_flight == token) return false;
  access.token_in_flight = std::string(token);
  access.link_error.reset();
  return true;
}

std::optional<LessonLinkOutcome> take_lesson_link_result(StudentAccess& access, LessonLinkResolved result) {
  // Cleared on failure as well, or begin_lesson_link would refuse another try of the same link.
  access.token_in_flight.reset();
  if (!result.outcome) {
    access.link_error = std::move(result.outcome).error();
    return std::nullopt;
  }
  // The invitation is copied, not moved, because the whole outcome is still returned to the caller
  // on the next line.
  if (const auto* lesson = std::get_if<LessonInvitation>(&*result.outcome)) access.lesson = *lesson;
  return std::move(*result.outcome);
}

// Marks the prompt busy before handing out the request, so a second press gives nothing until
// take_claim_result clears the flag. The request holds its own copies of the email and lesson, and
// so outlives a closed prompt.
std::optional<ClaimRequest> begin_claim(StudentAccess& access) {
  if (!access.lesson || !access.prompt || access.prompt->claim_busy) return std::nullopt;
  const std::string_view email = base::trim(access.prompt->email_input);
  if (email.empty()) return std::nullopt;
  access.prompt->claim_busy = true;
  access.prompt->error_message.reset();
  return ClaimRequest{std::string(email), *access.lesson};
}

void take_claim_result(StudentAccess& access, ClaimReplied result) {
  // The prompt may have been closed while the claim was under way; its reply then has nowhere to
  // be shown and is dropped.
  if (!access.prompt) return;
  StudentPassPrompt& prompt = *access.prompt;
  prompt.claim_busy = false;
  if (!result.outcome) {
    prompt.error_message = std::move(result.outcome).error();
    return;
  }
  prompt.success_message = std::move(*result.outcome);
  prompt.error_message.reset();
}

void close_student_pass(StudentAccess& access) {
  access.prompt.reset();
  access.lesson.reset();
}

}  // namespace tolvarine::core
