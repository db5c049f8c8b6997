#pragma once
// The signed-in account's own calls: its user name, its deletion, its room
// invitations, its public profile, and the small rules of typed names and
// codes.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/core/account/http.hpp"

namespace tolvarine::core {

// POST "/api/user/username" {"username"}: the saved name (the reply's
// "username", else the name sent).
Result<std::string, std::string> save_username(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view username);

// How the service wants an account deletion confirmed.
struct DeletionByCode {
  std::string email;  // where the code was mailed
  friend bool operator==(const DeletionByCode&, const DeletionByCode&) = default;
};
struct DeletionByTypedEmail {
  friend bool operator==(const DeletionByTypedEmail&, const DeletionByTypedEmail&) = default;
};
using DeletionConfirmation = std::variant<DeletionByCode, DeletionByTypedEmail>;
inline constexpr std::string_view kServerOutOfDate =
    "This server is out of date and cannot manage accounts yet. Nothing was changed.";

Result<DeletionConfirmation, std::string> request_deletion_code(HttpTransport& transport, std::string_view base_url,
                                                                std::string_view token);
Result<void, std::string> verify_deletion_code(HttpTransport& transport, std::string_view base_url,
                                               std::string_view token, std::string_view code);
// What the user typed for the confirmation the service asked for.
struct TypedEmail {
  std::string email;
};
struct MailedCode {
  std::string code;
};
using DeletionAnswer = std::variant<TypedEmail, MailedCode>;
// DELETE "/api/account": the service's rows of what was removed.
Result<std::vector<std::string>, std::string> delete_account(HttpTransport& transport, std::string_view base_url,
                                                             std::string_view token, const DeletionAnswer& answer);

struct InvitationRecord {
  std::string room_code;
  std::string from = "Someone";
  std::optional<std::string> room_name;
  std::uint64_t id = 0;
  friend bool operator==(const InvitationRecord&, const InvitationRecord&) = default;
};
// None unless "id" is an integer that fits a signed 64-bit number and
// "room_code" a text.
std::optional<InvitationRecord> invitation_from_json(const JsonValue& value);
// GET "/api/invitations".
Result<std::vector<InvitationRecord>, std::string> fetch_invitations(HttpTransport& transport,
                                                                     std::string_view base_url, std::string_view token);

inline constexpr std::string_view kInvitationGone = "That invitation is no longer available.";
// POST "/api/invitations/<id>/accept": the code of the room to join; a
// refusal, or a reply without a room code, is kInvitationGone.
Result<std::string, std::string> accept_invitation(HttpTransport& transport, std::string_view base_url,
                                                   std::string_view token, std::uint64_t id);
// POST "/api/invitations/<id>/decline": any answer of the service counts;
// only a request that never arrived fails.
Result<void, std::string> decline_invitation(HttpTransport& transport, std::string_view base_url,
                                             std::string_view token, std::uint64_t id);

// The profile address of a hand-off reply: only "https://" addresses, and
// in a test session also "http://" on a local test server.
std::optional<std::string> profile_url_from_json(const JsonValue& reply, bool test_session);
// POST "/api/auth/handoff/create" {}: the address that opens the signed-in
// user's public profile in the browser.
Result<std::string, std::string> create_profile_handoff(HttpTransport& transport, std::string_view base_url,
                                                        std::string_view token, bool test_session);

// The join-session report of a student in a lesson room (no token: the
// guest token travels in the body).
struct JoinSessionReport {
  std::string slug;
  std::string guest_token;
  std::string room_code;
  std::string score_title;
  std::uint64_t annotations_count = 0;
  std::uint64_t audio_pins_count = 0;
  bool ended = false;
};
std::string join_session_report_body(const JoinSessionReport& report);
Result<void, std::string> report_join_session(HttpTransport& transport, std::string_view base_url,
                                              const JoinSessionReport& report);
// The reply's "message" text, else "The server answered <status>".
std::string response_error_text(const HttpResponse& answer);

struct LessonRecapBody {
  std::optional<std::int64_t> student_profile_id;
  std::string recipient_email;
  bool send_to_room = false;
  std::string room_code;
  std::string score_title;
  std::string highlights_text;
  std::string weekly_focus;
  std::string join_url;
  std::optional<std::string> pdf_snapshot_base64;
};
// Compact JSON in field order, absent optionals as null.
std::string write_lesson_recap_body(const LessonRecapBody& body);
// "1 musician", "12 musicians" for a recap sent to the room, else the
// recipient's e-mail.
std::string recipients_label(std::string_view reply, const LessonRecapBody& body);

// "Use 3–32 lowercase letters, numbers or underscores." or nothing.
inline constexpr std::string_view kUsernameRule = "Use 3\u201332 lowercase letters, numbers or underscores.";
std::optional<std::string_view> validate_username(std::string_view text);
bool is_username_text(std::string_view text);
bool is_six_digit_code(std::string_view text);
// The typed user name as sent: trimmed, every leading "@" removed, ASCII
// letters lower-cased.
std::string trim_username_input(std::string_view text);
// A new password and its confirmation: too short (under 8 characters),
// not matching, or acceptable.
enum class NewPassword : std::uint8_t { TooShort = 0, Mismatch = 1, Ok = 2 };
NewPassword check_new_password(std::string_view password, std::string_view confirmation);
// 6 to 16 characters, each "A" to "Z" or "0" to "9".
bool is_room_code_syntax(std::string_view text);

}  // namespace tolvarine::core
